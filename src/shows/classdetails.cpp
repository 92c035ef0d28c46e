/*
 * Converts classes between their stored rows and the editors' text boxes, and holds the editors'
 * key, leave and accept rules. load turns a ClassRow into ClassDetails strings, and showFrame
 * supplies the show's date range and group settings. accept runs its checks in a fixed order and
 * stops at the first failure, reporting it through the store's prompts and setting the box to
 * focus. It then writes the class and marks register judges as used inside one
 * rowrules::inTransaction call, whose return value becomes the outcome.
 */
#include "classdetails.h"

#include "classcolours.h"
#include "classdescription.h"
#include "classrow.h"
#include "classwrite.h"
#include "datastore.h"
#include "formats.h"
#include "registerrules.h"
#include "showrow.h"
#include "sql.h"
#include "validation.h"

namespace rw::classdetails {

namespace {

// Index 0 is empty, so the first judge's columns carry no suffix (JudgeFCC), and judges 2 to 5
// carry their number (JudgeFCC2 to JudgeFCC5).
const QStringList kJudgeSuffixes = {QString(), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                    QStringLiteral("5")};

QString fccField(int row)
{
    return QStringLiteral("JudgeFCC") + kJudgeSuffixes.at(row);
}

// A register key box: empty is no judge of the register.
QVariant keyOrNull(const QString &text)
{
    // The text is trimmed and then parsed: " 42 " gives 42, while empty or non-numeric text gives
    // a null value, which is stored as no register judge.
    bool ok = false;
    const qint64 key = text.trimmed().toLongLong(&ok);
    return ok ? QVariant(key) : QVariant();
}


QString internalName(ClassField field)
{
    // These names appear in the error messages of leaving().
    return field == ClassField::TestLength ? QStringLiteral("DBEditTestLength") : QStringLiteral("DBEditJudgeTime");
}

} // namespace

std::optional<ClassDetails> load(DataStore &store, qint64 classFcc)
{
    const std::optional<ClassRow> row = ClassRow::read(store.db(), classFcc);
    if (!row)
        return std::nullopt;
    const ClassRow &c = *row;
    ClassDetails d;
    d.classFcc = classFcc;
    d.showIndex = c.show;
    d.identifier = c.identifier;
    d.description = c.description;
    d.testNumber = QString::number(c.testNumber); // an empty test number shows as 0
    d.sponsor = c.sponsor;
    d.code = c.code;
    d.sectionDefault = c.sectionDefault;
    // The stored count is clamped into 1 to judgerows::kMaxJudges, so a stored 0 shows as "1".
    d.numberOfJudges = QString::number(qBound(1, c.numberOfJudges, judgerows::kMaxJudges));
    d.arena = c.arenaName;
    d.date = formats::date(c.date);
    // An invalid stored time shows as an empty box, which accept writes back as null.
    d.startTime = c.startTime.isValid() ? formats::time(c.startTime) : QString();
    d.colour = classcolours::storedName(c.colour);
    d.testLength = QString::number(c.testLength);
    d.judgingTime = QString::number(c.judgingTime);
    // An empty group id shows as "00", the first entry of groupIds(), meaning no group.
    d.groupId = c.quillbrookeGroupId.isEmpty() ? QStringLiteral("00") : c.quillbrookeGroupId;
    d.quillbrookeGroup = c.isGrouping() ? QStringLiteral("Y") : QStringLiteral("N");
    for (int k = 0; k < judgerows::kMaxJudges; ++k) {
        const ClassJudge &j = c.judges[size_t(k)];
        judgerows::JudgeRow &r = d.judges[k];
        r.surname = j.surname;
        r.firstName = j.firstName;
        r.position = j.position;
        r.registerKey = j.registerKey ? QString::number(*j.registerKey) : QString();
    }
    return d;
}

std::optional<ShowFrame> showFrame(DataStore &store, qint64 showIndex)
{
    const std::optional<ShowRow> row = ShowRow::read(store.db(), showIndex);
    if (!row)
        return std::nullopt;
    ShowFrame s;
    s.showIndex = showIndex;
    s.startDate = row->startDate;
    // Days is at least 1, so lastDay() never falls before startDate.
    s.days = qMax(row->days, 1);
    s.quillbrookeFormat = row->quillbrookeFormat;
    s.quillbrookeGroups = row->quillbrookeGroups;
    return s;
}

QString caption(const ClassDetails &details)
{
    return QStringLiteral("Edit Details for Class ") + details.identifier + QStringLiteral(" dated ") + details.date;
}

void tellGroupingClass(Prompts &prompts)
{
    prompts.information(kGroupingClassMessage, kGroupingClassHelpTopic);
}

bool showsGroupFields(const ShowFrame &show, const ClassDetails &details)
{
    return show.quillbrookeFormat == QLatin1String("Y") && !details.isGroupingClass();
}

QStringList groupIds(const ShowFrame &show)
{
    // With 3 groups the list is 00, H1, H2, H3; with 0 or fewer groups it is just 00.
    QStringList ids{QStringLiteral("00")};
    for (int k = 1; k <= show.quillbrookeGroups; ++k)
        ids << QStringLiteral("H") + QString::number(k);
    return ids;
}

keyrules::KeyResult keyTyped(ClassField field, const QString &key, Prompts &prompts)
{
    switch (field) {
    case ClassField::Date:
        // Date boxes accept digits and the slash separator, time boxes accept digits, and the
        // minute boxes accept digits with the must-be-numeric message.
        return keyrules::digitsOnly(key, prompts, {}, QStringLiteral("/"));
    case ClassField::StartTime:
        return keyrules::digitsOnly(key, prompts);
    case ClassField::TestLength:
    case ClassField::JudgingTime:
        return keyrules::digitsOnly(key, prompts, keyrules::kMustBeNumeric);
    case ClassField::GroupId:
        // The group id may only be chosen from the list: control keys pass, and any other key is
        // dropped with an error.
        if (keyrules::isControlKey(key))
            return {};
        prompts.error(QStringLiteral("Please select Quillbrooke Group Id from the drop down list"));
        return {keyrules::KeyAction::Drop, {}};
    // Every other box accepts any key.
    default:
        return {};
    }
}

bool leaving(ClassField field, const QString &text, Prompts &prompts)
{
    if (field != ClassField::TestLength && field != ClassField::JudgingTime)
        return true;
    // Text that is not a whole number is refused. Otherwise 59 passes and 60 is refused.
    const auto v = validation::typedWholeNumber(text);
    if (!v) {
        prompts.error(internalName(field) + QStringLiteral(" must contain a numeric value less than 60"));
        return false;
    }
    if (*v >= 60) {
        prompts.error(internalName(field) + QStringLiteral(" must be less than 60"));
        return false;
    }
    return true;
}

bool applyTest(ClassDetails &details, const TestSelection &test)
{
    // If no test was chosen, or the test has 0 minutes, the details are left unchanged.
    if (!test.chosen() || test.minutes == 0)
        return false;
    // The class's current default section decides whether the description gets the " (Q)" ending.
    details.description =
        classdescription::fromTest(test.standard, test.testIdentifier, test.testNumber, details.sectionDefault);
    details.testLength = QString::number(test.minutes);
    details.testNumber = QString::number(test.testNumber);
    details.code = test.code;
    return true;
}

AcceptResult accept(DataStore &store, const ClassDetails &details, ClassEditorKind kind, bool judgesChanged)
{
    AcceptResult result;
    Prompts &prompts = store.prompts();
    // refuse shows the message, sets the focus and returns the result, whose outcome is still the
    // default Refused.
    auto refuse = [&](ClassField field, const QString &message) {
        prompts.error(message);
        result.focus = field;
        return result;
    };

    // 1. A qualifier class: is the description as it should be?
    if (details.sectionDefault == QLatin1String("Q")) {
        const Answer a = prompts.ask({MessageKind::Information, {},
                                      QStringLiteral("The default section for this class is \"Q\" and the Description is:")
                                          + QStringLiteral("\n\r") + details.description + QStringLiteral("\n\r")
                                          + QStringLiteral("Do you want to change this?"),
                                      Button::Yes | Button::No});
        // Yes abandons the accept and sends the cursor to the description; No goes on to the next
        // checks.
        if (a == Button::Yes) {
            result.outcome = Outcome::Abandoned;
            result.focus = ClassField::Description;
            return result;
        }
    }

    // 2. Arena.
    if (details.arena.trimmed().isEmpty())
        return refuse(ClassField::Arena, QStringLiteral("Arena must contain a value"));

    // If the show cannot be read, the date is only checked for format, not for the show's range.
    const auto show = showFrame(store, details.showIndex);
    // 3. A day of the show.
    const auto date = formats::parseDate(details.date);
    if (!date)
        return refuse(ClassField::Date, kind == ClassEditorKind::NewShowClass
                                            ? QStringLiteral("Date entered is not valid")
                                            : QStringLiteral("Show date is not a valid format"));
    if (show && *date < show->startDate)
        return refuse(ClassField::Date, QStringLiteral("Date entered is earlier than Show date"));
    // lastDay() is the start date plus days minus 1: a show starting on the 10th with 3 days
    // accepts dates up to the 12th.
    if (show && *date > show->lastDay())
        return refuse(ClassField::Date, QStringLiteral("Date entered is later than Show date plus number of show days"));

    // 4. Start time: empty, or a time.
    std::optional<QTime> startTime;
    // A blank masked time is written as null; any other text must parse as a time.
    if (!formats::isBlankMasked(details.startTime)) {
        startTime = formats::parseTime(details.startTime);
        if (!startTime)
            return refuse(ClassField::StartTime, QStringLiteral("Time entered is not valid"));
    }

    // The minute boxes, as on leaving them.
    for (ClassField f : {ClassField::TestLength, ClassField::JudgingTime}) {
        // leaving() already shows its own error, so only the focus is set here.
        if (!leaving(f, f == ClassField::TestLength ? details.testLength : details.judgingTime, prompts)) {
            result.focus = f;
            return result;
        }
    }

    // 5. No test is test 0.
    const int testNumber = details.testNumber.trimmed().isEmpty() ? 0 : details.testNumber.trimmed().toInt();

    // 6. Judges.
    const QString judgesText = details.numberOfJudges.trimmed();
    // Only a one-character text counts: "3" gives 3, while "" or "10" gives 0 and is refused.
    const int judges = judgesText.size() == 1 ? judgesText.toInt() : 0;
    if (judges < 1 || judges > judgerows::kMaxJudges)
        return refuse(ClassField::NumberOfJudges, QStringLiteral("Number of Judges must between 1 and 5"));
    // The rows are copied, so the caller's details stay as they were, and set up for the chosen
    // judge count.
    judgerows::JudgeRows rows = details.judges;
    judgerows::setUp(rows, judges);

    // 7. Judges of the same name.
    if (!judgerows::checkSameNames(rows, prompts)) {
        // A failed same-name check cancels the accept without moving the cursor.
        result.outcome = Outcome::Cancelled;
        return result;
    }

    const QSqlDatabase db = store.db();
    result.outcome = rowrules::inTransaction(store, [&] {

        // 8. The group the class belongs to.
        qint64 groupFcc = 0;
        const QString groupId = details.groupId.trimmed().isEmpty() ? QStringLiteral("00") : details.groupId.trimmed();
        // A group id other than "00" must match the identifier of a class in the same show; the
        // first match gives the group's ClassFCC.
        if (groupId != QLatin1String("00")) {
            const QVariant fcc = sql::scalar(
                db, QStringLiteral("SELECT ClassFCC FROM Classes WHERE Show = ? AND Identifier = ? LIMIT 1"),
                {details.showIndex, groupId});
            if (!fcc.isValid()) {
                // Only refuse's message and focus are used here; the lambda returns Refused
                // itself.
                refuse(ClassField::GroupId, QStringLiteral("Quillbrooke Group not found"));
                return Outcome::Refused;
            }
            groupFcc = fcc.toLongLong();
        }

        // 9 and 10. The class itself.
        QVariantMap row = {
            {QStringLiteral("Description"), details.description},
            {QStringLiteral("TestNumber"), testNumber},
            {QStringLiteral("Sponser"), details.sponsor},
            {QStringLiteral("Code"), details.code},
            {QStringLiteral("SectionDefault"), details.sectionDefault},
            {QStringLiteral("NumberofJudges"), judges},
            {QStringLiteral("ArenaName"), details.arena.trimmed()},
            {QStringLiteral("Date"), formats::isoDate(*date)},
            {QStringLiteral("StartTime"), startTime ? QVariant(formats::isoTime(*startTime)) : QVariant()},
            {QStringLiteral("Colour"), classcolours::storedName(details.colour)},
            {QStringLiteral("TestLength"), validation::typedWholeNumber(details.testLength).value_or(0)},
            {QStringLiteral("JudgingTime"), validation::typedWholeNumber(details.judgingTime).value_or(0)},
            {QStringLiteral("QuillbrookeGroupID"), groupId},
            {QStringLiteral("QuillbrookeGroupFCC"), groupFcc},
        };
        // All kMaxJudges judge slots are written, each with its suffix, including slots beyond the
        // chosen count.
        for (int k = 0; k < judgerows::kMaxJudges; ++k) {
            const QString n = kJudgeSuffixes.at(k);
            row.insert(QStringLiteral("JudgeSurname") + n, rows[k].surname);
            row.insert(QStringLiteral("JudgeFirstName") + n, rows[k].firstName);
            row.insert(QStringLiteral("JudgePosition") + n, rows[k].position);
            row.insert(fccField(k), keyOrNull(rows[k].registerKey));
        }
        const Outcome written = classwrite::writeClass(store, details.classFcc, row);
        if (written != Outcome::Done) {
            // A vanished class closes the editor; a clash keeps it open.
            const bool vanished = !sql::scalar(db, QStringLiteral("SELECT 1 FROM Classes WHERE ClassFCC = ?"),
                                               {details.classFcc})
                                       .isValid();
            // A class that no longer exists closes the editor. Otherwise the cursor goes to the
            // date box and the editor stays open.
            result.closeEditor = vanished;
            if (!vanished)
                result.focus = ClassField::Date;
            // The writer's outcome, not Done, becomes the result.
            return written;
        }

        // 11. Judges picked from the register were used on the class's date.
        if (judgesChanged) {
            for (const judgerows::JudgeRow &r : rows) {
                if (r.registerKey.trimmed().isEmpty())
                    continue;
                // A judge who cannot be marked is reported, but the class stays written and the
                // outcome is still Done.
                if (!registerrules::markJudgeUsed(store, r.registerKey.trimmed().toLongLong(), *date))
                    prompts.error(QStringLiteral("No record found for Judge Index") + r.registerKey.trimmed());
            }
        }
        // After a successful write the editor closes.
        result.closeEditor = true;
        return Outcome::Done;
    });
    return result;
}

} // namespace rw::classdetails
