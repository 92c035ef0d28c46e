/*
 * Builds and stores class entries from show entries. newRow fills every field but the section from
 * the show entry and the class. create adds the section and hands the row to
 * entryrules::addClassEntry. chooseRiderTest gets the rider's own test for choose-your-own
 * classes. Placeholder start times order entries by timing letter and lorry until real times are
 * set.
 */
#include "classentrycreation.h"

#include "datastore.h"
#include "entryrules.h"
#include "formats.h"
#include "pyotests.h"
#include "schema.h"

namespace rw::classentrycreation {

namespace {

// A text cut to what its ShowClassEntries column holds (the entry's lorry
// may be longer than a class entry's).
QString fitted(const QString &field, const QString &value)
{
    // Without a ShowClassEntries definition, or with a width of 0, the value is kept whole.
    const schema::TableDef *t = schema::table(QStringLiteral("ShowClassEntries"));
    const int width = t ? t->width(field) : 0;
    return width > 0 ? value.left(width) : value;
}

} // namespace

QTime placeholderStartTime(const QString &timing, const QString &lorry)
{
    const bool lorrySet = !lorry.trimmed().isEmpty();
    if (timing == QLatin1String("E"))
        return lorrySet ? QTime(0, 15) : QTime(0, 0);
    if (timing == QLatin1String("I"))
        return lorrySet ? QTime(22, 45) : QTime(23, 0);
    if (timing == QLatin1String("L"))
        return lorrySet ? QTime(23, 15) : QTime(23, 30);
    return QTime(23, 0);
}

bool isChooseYourOwn(const ClassRow &cls)
{
    return cls.testNumber == kChooseYourOwnTestNumber;
}

QVariantMap newRow(const ShowEntry &entry, const ClassRow &cls, const std::optional<TestSelection> &riderTest)
{
    // A chosen rider test replaces the class test length with its own minutes; judging time is
    // added either way.
    int duration = cls.testLength + cls.judgingTime;
    QString timing = entry.entry.timing;
    QString lorry = entry.entry.lorry;
    QString info;
    QTime start = QTime(23, 0);
    if (isChooseYourOwn(cls)) {
        if (riderTest) {
            duration = riderTest->minutes + cls.judgingTime;
            info = riderTest->code;
            lorry = QString::number(riderTest->testNumber); // riders of one test are grouped
            timing = QStringLiteral("I");
        }
    } else {
        start = placeholderStartTime(timing, lorry);
    }
    const int bridle = entry.bridleNumber();
    // StartTime is stored as ISO time text, RunningSeq is the bridle number times 100 (bridle 7
    // gives 700), and a togetherness of 0 is stored as null.
    return {{QStringLiteral("Show"), cls.show},
            {QStringLiteral("ClassFCC"), cls.classFcc},
            {QStringLiteral("Duration"), duration},
            {QStringLiteral("Timing"), timing},
            {QStringLiteral("Lorry"), fitted(QStringLiteral("Lorry"), lorry)},
            {QStringLiteral("Info"), fitted(QStringLiteral("Info"), info)},
            {QStringLiteral("BridleNumber"), bridle},
            {QStringLiteral("HorseName"), entry.horseName},
            {QStringLiteral("RiderSurname"), entry.riderSurname},
            {QStringLiteral("RiderFirstName"), entry.riderFirstName},
            {QStringLiteral("RiderBDNumber"), entry.riderBDNumber},
            {QStringLiteral("HorseBDNumber"), entry.horseBDNumber},
            {QStringLiteral("TBNumber"), entry.tbNumber},
            {QStringLiteral("BaseClass"), 0},
            {QStringLiteral("BaseBridleNumber"), 0},
            {QStringLiteral("StartTime"), formats::isoTime(start)},
            {QStringLiteral("RunningSeq"), qint64(bridle) * 100},
            {QStringLiteral("HorseIndex"), entry.entry.horse},
            {QStringLiteral("RiderIndex"), entry.entry.rider},
            {QStringLiteral("Togetherness"), entry.entry.togetherness == 0 ? QVariant() : QVariant(entry.entry.togetherness)}};
}

std::optional<qint64> create(DataStore &store, const ShowEntry &entry, const ClassRow &cls, const QString &section,
                             const std::optional<TestSelection> &riderTest, Outcome *outcome)
{
    QVariantMap row = newRow(entry, cls, riderTest);
    row.insert(QStringLiteral("Section"), section);
    // Whether the row is stored is decided by addClassEntry; its result and outcome are passed
    // straight back.
    return entryrules::addClassEntry(store, row, outcome);
}

QString riderTestCaption(const ClassRow &cls)
{
    return QStringLiteral("Select Test For Class ") + cls.identifier;
}

std::optional<TestSelection> chooseRiderTest(DataStore &store, TestChooser &chooser, const ClassRow &cls,
                                             bool checkAllowed)
{
    // Repeats only while the user, told a test is not allowed, answers Yes to choosing again.
    for (;;) {
        const TestSelection test = chooser.chooseTest(riderTestCaption(cls), TestSelectorMode::Scoring, cls.testLength);
        if (!test.chosen())
            return std::nullopt;
        // Without checkAllowed, or with an allowed code, the first chosen test is returned.
        if (!checkAllowed || pyotests::allows(store.preferences().pickYourOwnTestCodes, test.code))
            return test;
        const Answer again = store.prompts().confirm(pyotests::notAllowedQuestion(test.code), Button::Yes | Button::No);
        // Any answer but Yes keeps the disallowed test and returns it.
        if (again != Button::Yes)
            return test;
    }
}

} // namespace rw::classentrycreation
