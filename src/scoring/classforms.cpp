/*
 * Moves one class row between the database and the editable ClassForm used by the "Class Data" and
 * "Create a New Class" forms. load() and newClass() fill a form, and judgeCountKey() and
 * setJudgeCount() keep the judge-count box and the judge rows in step. Both saves turn the form
 * into a column map through classFields() and write it inside one transaction. Judges picked from
 * the register are marked used on the class's date only after a write returns Done. Deletion is
 * refused for a class that belongs to a show.
 */
#include "classforms.h"

#include "classcolours.h"
#include "classrow.h"
#include "classwrite.h"
#include "datastore.h"
#include "deletions.h"
#include "formats.h"
#include "prompts.h"
#include "registerrules.h"
#include "sql.h"

namespace rw::classforms {

namespace {

// Column suffix for judge k: the first judge's columns have none, so k=0 gives "" and k=2 gives
// "3" (as in JudgeSurname3).
QString judgeSuffix(int k)
{
    return k == 0 ? QString() : QString::number(k + 1);
}

QString defaultSection(DataStore &store)
{
    return store.state().preferences.defaultSectionText();
}

// Builds the columns both saves share. It sets up a copy of the judges for judgeCount(), so the
// form's own rows stay as they are. Every one of the kMaxJudges column groups is written on each
// save.
QVariantMap classFields(const ClassForm &form)
{
    judgerows::JudgeRows rows = form.judges;
    judgerows::setUp(rows, form.judgeCount());
    QVariantMap row{
        {QStringLiteral("Description"), form.description},
        {QStringLiteral("NumberofJudges"), form.judgeCount()},
        {QStringLiteral("Colour"), classcolours::storedName(form.colour)},
        {QStringLiteral("SectionDefault"), form.sectionDefault.trimmed()},
    };
    for (int k = 0; k < judgerows::kMaxJudges; ++k) {
        const QString n = judgeSuffix(k);
        row.insert(QStringLiteral("JudgeSurname") + n, rows[k].surname);
        row.insert(QStringLiteral("JudgeFirstName") + n, rows[k].firstName);
        row.insert(QStringLiteral("JudgePosition") + n, rows[k].position);
        const QString key = rows[k].registerKey.trimmed();
        // A register key such as " 42 " is trimmed and stored as the number 42; an empty key is
        // stored as a null column rather than 0.
        row.insert(QStringLiteral("JudgeFCC") + n, key.isEmpty() ? QVariant() : QVariant(key.toLongLong()));
    }
    return row;
}

// Judges picked from the register were used on the class's date.
void markJudgesUsed(DataStore &store, const ClassForm &form, const QDate &date)
{
    // Only judges picked since the last post are marked, and any row whose trimmed key is blank is
    // skipped.
    if (!form.judgesPicked)
        return;
    for (const judgerows::JudgeRow &r : form.judges) {
        if (!r.registerKey.trimmed().isEmpty())
            registerrules::markJudgeUsed(store, r.registerKey.trimmed().toLongLong(), date);
    }
}

} // namespace

int ClassForm::judgeCount() const
{
    // Text that is not a whole number from 1 to kMaxJudges counts as one judge: "3" gives 3, but
    // "", "0" or "abc" all give 1, because toInt() yields 0 for them.
    const int n = numberOfJudges.trimmed().toInt();
    return n >= 1 && n <= judgerows::kMaxJudges ? n : 1;
}

std::optional<ClassForm> load(DataStore &store, qint64 classFcc)
{
    const auto row = ClassRow::read(store.db(), classFcc);
    if (!row)
        return std::nullopt;
    ClassForm f;
    f.classFcc = row->classFcc;
    f.show = row->show;
    f.date = formats::date(row->date);
    f.identifier = row->identifier;
    f.description = row->description;
    f.testNumber = row->testNumber;
    // A stored count of 0 or less shows as 1, so the form always starts with at least one judge.
    f.numberOfJudges = QString::number(qMax(row->numberOfJudges, 1));
    for (int k = 0; k < judgerows::kMaxJudges; ++k) {
        const ClassJudge &j = row->judges[size_t(k)];
        // Register keys are held as text in the form; a judge with no key gets an empty string.
        f.judges[size_t(k)] = {j.surname, j.firstName, j.position,
                               j.registerKey ? QString::number(*j.registerKey) : QString()};
    }
    f.colour = row->colour;
    // A blank or space-only stored section shows the preferences' default; any other stored text
    // is kept as it is.
    f.sectionDefault = row->sectionDefault.trimmed().isEmpty() ? defaultSection(store) : row->sectionDefault;
    return f;
}

ClassForm newClass(DataStore &store, const QDate &date)
{
    ClassForm f;
    f.date = formats::date(date);
    f.colour = classcolours::kDefaultName;
    f.sectionDefault = defaultSection(store);
    return f;
}

forms::KeyResult judgeCountKey(Kind kind, const QString &key, Prompts &prompts)
{
    // An empty key, Backspace and Tab are left to the box.
    if (key.isEmpty() || key == QLatin1String("\b") || key == QLatin1String("\t"))
        return {};
    if (key.size() == 1 && key.at(0) >= QLatin1Char('1') && key.at(0) <= QLatin1Char('5'))
        return {};
    // Enter moves to the next box only in Class Data; in a new class it falls to the next test and
    // is left alone.
    if (key == QLatin1String("\r") && kind == Kind::ClassData)
        return {forms::KeyAction::MoveNext, {}};
    if (key == QLatin1String("\r"))
        return {};
    // Any other key, such as "7" or "a", is reported. A new class then gets "1" in place of the
    // key, while Class Data drops the key.
    prompts.error(forms::invalidInput(key, QStringLiteral(" enter a number from 1 to 5")));
    if (kind == Kind::NewClass)
        return {forms::KeyAction::Accept, QStringLiteral("1")}; // typed instead of the key
    return {forms::KeyAction::Drop, {}};
}

void setJudgeCount(ClassForm &form, int count)
{
    form.numberOfJudges = QString::number(count);
    judgerows::setUp(form.judges, count);
}

// For example, "Test - Prelim 7 Release Year ..." becomes "Prelim 7"; a caption without either
// part comes back unchanged.
QString descriptionFromCaption(const QString &sheetCaption)
{
    QString d = sheetCaption;
    const QString front = QStringLiteral("Test - ");
    if (d.startsWith(front))
        d = d.mid(front.size());
    const int cut = d.indexOf(QStringLiteral(" Release Year "));
    if (cut >= 0)
        d = d.left(cut);
    return d;
}

Outcome saveNewClass(DataStore &store, ClassForm &form, const std::optional<SheetOrigin> &origin)
{
    Prompts &prompts = store.prompts();
    // The checks run in this order: identifier, then date, then same names. The first two refuse
    // the post, and a false from the same-name check cancels it.
    if (form.identifier.trimmed().isEmpty()) {
        prompts.error(kIdentifierRequired);
        return Outcome::Refused;
    }
    const auto date = formats::parseDate(form.date);
    if (!date) {
        prompts.error(QStringLiteral("Date entered is not valid"));
        return Outcome::Refused;
    }
    if (!judgerows::checkSameNames(form.judges, prompts))
        return Outcome::Cancelled;
    // When a score sheet opened the form, its caption and test number replace what the form held
    // before the columns are built.
    if (origin) {
        form.description = descriptionFromCaption(origin->caption);
        form.testNumber = origin->testNumber;
    }
    QVariantMap row = classFields(form);
    row.insert(QStringLiteral("Date"), formats::isoDate(*date));
    row.insert(QStringLiteral("Identifier"), form.identifier.trimmed());
    row.insert(QStringLiteral("TestNumber"), form.testNumber);
    // Show 0 marks a class outside any show schedule.
    row.insert(QStringLiteral("Show"), 0);
    // The key is copied so the transaction can set it on insert; the form takes it only once the
    // transaction returns Done.
    qint64 key = form.classFcc;
    const Outcome outcome = rowrules::inTransaction(store, [&] {
        // A non-zero key means the form was already posted once, so later posts update that row
        // instead of inserting a second one.
        if (key != 0) {
            const Outcome written = classwrite::writeClass(store, key, row);
            if (written == Outcome::Done)
                markJudgesUsed(store, form, *date);
            return written;
        }
        // A new class may not share its date and trimmed identifier with an existing class.
        if (ClassRow::readByDateIdentifier(store.db(), *date, form.identifier.trimmed())) {
            prompts.error(classwrite::clashMessage(form.identifier.trimmed(), *date));
            return Outcome::Refused;
        }
        key = classwrite::insertClass(store, row);
        markJudgesUsed(store, form, *date);
        return Outcome::Done;
    });
    if (outcome == Outcome::Done) {
        form.classFcc = key;
        // judgesPicked is reset so a later post does not mark the same judges again.
        form.judgesPicked = false;
    }
    return outcome;
}

Outcome saveClassData(DataStore &store, const ClassForm &form)
{
    if (!judgerows::checkSameNames(form.judges, store.prompts()))
        return Outcome::Cancelled;
    // Date, identifier and show are not in classFields(), so they are not written here. The date
    // is parsed only to mark judges, and the marking is skipped when it does not parse.
    const auto date = formats::parseDate(form.date);
    return rowrules::inTransaction(store, [&] {
        const Outcome written = classwrite::writeClass(store, form.classFcc, classFields(form));
        if (written == Outcome::Done && date)
            markJudgesUsed(store, form, *date);
        return written;
    });
}

Outcome deleteClass(DataStore &store, qint64 classFcc)
{
    // A missing row is refused with no message. A show's class is refused with an explanation, and
    // any other class is passed to deletions::deleteClass.
    const auto row = ClassRow::read(store.db(), classFcc);
    if (!row)
        return Outcome::Refused;
    if (row->show != 0) {
        store.prompts().error(QStringLiteral("Class ") + row->identifier + QStringLiteral(" dated ")
                              + formats::date(row->date)
                              + QStringLiteral(" is allocated to a Show. Show classes can only be deleted by "
                                               "deleting the whole Show."));
        return Outcome::Refused;
    }
    return deletions::deleteClass(store, classFcc);
}

} // namespace rw::classforms
