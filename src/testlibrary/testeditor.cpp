/*
 * Carries out the checks and writes behind the Test Maintenance screen on a TestLibrary, with
 * every message shown through Prompts. Each accept method runs the shared check helper on every
 * box, so all failing boxes are collected in order. It stops before writing when any box failed;
 * otherwise it fills the changed row or a library-made new one from the box texts and then updates
 * or inserts it. guard and deleteRow confirm the chosen key before any deletion. validate compares
 * a test's movement records with its declared movement count and maximum score, and the static
 * functions supply key filtering, box widths and fixed help texts.
 */
#include "testeditor.h"

#include "prompts.h"
#include "testlibrary.h"
#include "testlibraryrules.h"
#include "testlibraryschema.h"
#include "validation.h"

#include <QCoreApplication>

namespace rw {

namespace {

// Translates in the "TestEditor" context; only the messages passed through here are translated,
// the rest are used as written.
QString tr(const char *text)
{
    return QCoreApplication::translate("TestEditor", text);
}

// Looks the field's width up in the library schema; a table or field the schema lacks gives 0.
int widthOf(const char *table, const char *field)
{
    const schema::FieldDef *f = testlibraryschema::table(QLatin1String(table)).field(QLatin1String(field));
    return f ? f->width : 0;
}

// The word starts guard's messages and keeps a trailing space so it joins the text after it. Only
// the Test level depends on the action: "Test " for a delete and "Test Identifier " for a change.
QString levelWord(EditorLevel level, TestEditor::GuardAction action)
{
    switch (level) {
    case EditorLevel::Organisation:
        return QStringLiteral("Organisation ");
    case EditorLevel::Standard:
        return QStringLiteral("Standard ");
    case EditorLevel::Test:
        break;
    }
    return action == TestEditor::GuardAction::Delete ? QStringLiteral("Test ") : QStringLiteral("Test Identifier ");
}

} // namespace

TestEditor::TestEditor(TestLibrary &library, Prompts &prompts)
    : m_library(library)
    , m_prompts(prompts)
{
}

// An empty result lets the key through: empty text, Backspace, Tab and a single digit. The
// unicode() < 128 test keeps only ASCII 0-9, since isDigit also accepts digits of other scripts.
// Enter is dropped with a hint to use Tab, and any other key is dropped after an invalid-input
// error.
forms::KeyResult TestEditor::numberKey(const QString &key, Prompts &prompts)
{
    if (key.isEmpty() || key == QLatin1String("\b") || key == QLatin1String("\t"))
        return {};
    if (key.size() == 1 && key.at(0).isDigit() && key.at(0).unicode() < 128)
        return {};
    if (key == QLatin1String("\r")) {
        prompts.information(QStringLiteral("Use Tab key instead of Enter"));
        return {forms::KeyAction::Drop, {}};
    }
    prompts.error(forms::invalidInput(key));
    return {forms::KeyAction::Drop, {}};
}

// Keeps the ASCII digits in their order, e.g. " 1,2a3" gives "123"; text without digits gives an
// empty string.
QString TestEditor::digitsOnly(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
    }
    return digits;
}

// Name boxes take their width from the schema, while number boxes have fixed widths matched to
// their limits, e.g. 4 characters for a year up to 3000. Boxes not listed, such as the key and
// decimal places boxes, give 0.
int TestEditor::maximumLength(EditorBox box)
{
    switch (box) {
    case EditorBox::OrganisationName:
        return widthOf("RingwellOrganisations", "Organisation");
    case EditorBox::StandardName:
        return widthOf("RingwellStandards", "Standard");
    case EditorBox::TestIdentifier:
        return widthOf("RingwellTests", "TestIdentifier");
    case EditorBox::OrganisationSequence:
    case EditorBox::StandardSequence:
        return 6; // up to 100000
    case EditorBox::MaxScore:
    case EditorBox::Year:
        return 4;
    case EditorBox::Length:
        return 3;
    case EditorBox::Movements:
    case EditorBox::PriceBand:
        return 2;
    default:
        return 0;
    }
}

// The generic non-blank, maximum and length check runs first, and the whole-number parse runs only
// when that passes. Either way a failing box is added to failed once, so failed lists each bad box
// in the order checked. The result is true when the box passed.
bool TestEditor::check(EditorBox box, const QString &text, qint64 maximumValue, int maximumLength,
                       const QString &label, int &errors, QList<EditorBox> &failed, bool wholeNumber,
                       bool aboveZero)
{
    bool bad = validation::validateEditField(text, validation::FieldMode::NonBlank, errors, maximumValue,
                                             maximumLength, label, m_prompts);
    if (!bad && wholeNumber) {
        const std::optional<int> value = validation::typedWholeNumber(text);
        if (!value) {
            m_prompts.error(label + tr(" must be a whole number"));
            ++errors;
            bad = true;
        } else if (aboveZero && *value <= 0) {
            // A test without movements or with no maximum cannot be scored.
            m_prompts.error(label + tr(" must be greater than 0"));
            ++errors;
            bad = true;
        }
    }
    if (bad)
        failed << box;
    return !bad;
}

EditorAccept TestEditor::acceptOrganisation(const std::optional<LibraryOrganisation> &changing,
                                            const OrganisationBoxes &boxes)
{
    EditorAccept result;
    int errors = 0;
    // Both boxes are checked even when the first fails, so every bad box is reported in one
    // Accept.
    check(EditorBox::OrganisationName, boxes.name, 0, maximumLength(EditorBox::OrganisationName),
          QStringLiteral("Organisation"), errors, result.failed, false);
    check(EditorBox::OrganisationSequence, boxes.sequence, 100000, 0, QStringLiteral("Organisation Sequence"), errors,
          result.failed, true);
    if (errors > 0)
        return result;
    // A change keeps the existing row's key and other fields, while a new row starts from the
    // library's defaults.
    LibraryOrganisation row = changing.value_or(TestLibrary::newOrganisation());
    row.organisation = boxes.name;
    row.seq = boxes.sequence.trimmed().toInt();
    // An update reports its own success and keeps the existing key. An insert counts as stored
    // only when it returns a key; otherwise stored stays false and key stays 0.
    if (changing) {
        result.stored = m_library.updateOrganisation(row);
        result.key = row.fcc;
    } else if (const std::optional<int> key = m_library.insertOrganisation(row)) {
        result.stored = true;
        result.key = *key;
    }
    return result;
}

EditorAccept TestEditor::acceptStandard(const std::optional<LibraryStandard> &changing, const StandardBoxes &boxes)
{
    EditorAccept result;
    int errors = 0;
    check(EditorBox::StandardName, boxes.name, 0, maximumLength(EditorBox::StandardName), QStringLiteral("Standard"),
          errors, result.failed, false);
    check(EditorBox::StandardSequence, boxes.sequence, 100000, 0, QStringLiteral("Standard Sequence"), errors,
          result.failed, true);
    check(EditorBox::StandardOrganisation, boxes.organisationKey, 0, 0, QStringLiteral("Organisation Key"), errors,
          result.failed, true);
    if (errors > 0)
        return result;
    // The organisation key box is used only for a new standard. A changed standard keeps its own
    // organisation, because only the name and sequence are copied in below.
    LibraryStandard row = changing.value_or(TestLibrary::newStandard(boxes.organisationKey.trimmed().toInt()));
    row.standard = boxes.name;
    row.seq = boxes.sequence.trimmed().toInt();
    if (changing) {
        result.stored = m_library.updateStandard(row);
        result.key = row.standardFcc;
    } else if (const std::optional<int> key = m_library.insertStandard(row)) {
        result.stored = true;
        result.key = *key;
    }
    return result;
}

EditorAccept TestEditor::acceptTest(const LibraryTest &row, bool isNew, const TestBoxes &boxes)
{
    EditorAccept result;
    int errors = 0;
    QList<EditorBox> &failed = result.failed;
    check(EditorBox::TestIdentifier, boxes.identifier, 0, maximumLength(EditorBox::TestIdentifier),
          QStringLiteral("Testidentifier"), errors, failed, false);
    // Maximum score (up to 1000) and number of movements (up to 99) must also be above zero.
    check(EditorBox::MaxScore, boxes.maxScore, 1000, 0, QStringLiteral("Maximum Score"), errors, failed, true, true);
    check(EditorBox::Length, boxes.length, 0, 0, QStringLiteral("Test Length"), errors, failed, true);
    check(EditorBox::Movements, boxes.movements, 99, 0, QStringLiteral("Number of Movements"), errors, failed, true,
          true);
    check(EditorBox::Year, boxes.year, 3000, 0, QStringLiteral("Release Year"), errors, failed, true);
    check(EditorBox::StandardFcc, boxes.standardKey, 0, 0, QStringLiteral("Standard FCC"), errors, failed, true);
    check(EditorBox::PriceBand, boxes.price, 10, 0, QStringLiteral("Price Band"), errors, failed, true);
    // Decimal places is not run through check. After trimming only the codes 0, 1 and 3 are
    // accepted, with no message of its own; a bad value only counts as an error and marks its box.
    const QString dp = boxes.decimalPlaces.trimmed();
    if (dp != QLatin1String("0") && dp != QLatin1String("1") && dp != QLatin1String("3")) {
        ++errors;
        failed << EditorBox::DecimalPlaces;
    }
    if (errors > 0)
        return result;

    LibraryTest t = row;
    t.testIdentifier = boxes.identifier;
    t.maxScore = boxes.maxScore.trimmed().toInt();
    t.minutes = boxes.length.trimmed().toInt();
    if (isNew)
        t.numberMovements = boxes.movements.trimmed().toInt(); // fixed once the test exists
    t.releaseYear = boxes.year.trimmed().toInt();
    t.standardFcc = boxes.standardKey.trimmed().toInt();
    t.priceBand = boxes.price.trimmed().toInt();
    t.code = boxes.code;
    // A changed test is written back under its own test number, and no next-step information is
    // shown.
    if (!isNew) {
        result.stored = m_library.updateTest(t);
        result.key = t.testNumber;
        return result;
    }
    // The decimal places code reaches only createTest, e.g. "1" becomes 1 for the new test's
    // movements. The next-step message appears only when creation returned a key.
    if (const std::optional<int> key = m_library.createTest(t, dp.toInt())) {
        result.stored = true;
        result.key = *key;
        m_prompts.information(newTestInformation());
    }
    return result;
}

// Example: at the Standard level with chosenKey 12 and no current list row, nullopt differs from
// 12, so "Standard Key Value 12 not Found" is shown and false returned. With no choice at all, a
// change at the Test level shows "Please select Test Identifier first".
bool TestEditor::guard(EditorLevel level, GuardAction action, std::optional<int> chosenKey,
                       std::optional<int> listKey)
{
    const QString word = levelWord(level, action);
    if (!chosenKey) {
        m_prompts.error(QStringLiteral("Please select ") + word + QStringLiteral("first"));
        return false;
    }
    if (chosenKey != listKey) {
        m_prompts.error(word + QStringLiteral("Key Value ") + QString::number(*chosenKey) + QStringLiteral(" not Found"));
        return false;
    }
    return true;
}

// The row is looked up first, and only an existing row goes to the library's delete, whose outcome
// is returned. A missing key shows "… not found" and returns Refused without any delete.
Outcome TestEditor::deleteRow(EditorLevel level, int key)
{
    QString missing;
    switch (level) {
    case EditorLevel::Organisation:
        if (m_library.organisation(key))
            return m_library.deleteOrganisation(key);
        missing = QStringLiteral("Organisation Key Value ");
        break;
    case EditorLevel::Standard:
        if (m_library.standard(key))
            return m_library.deleteStandard(key);
        missing = QStringLiteral("Standard Key Value ");
        break;
    case EditorLevel::Test:
        if (m_library.test(key))
            return m_library.deleteTest(key);
        missing = QStringLiteral("Test Key Value ");
        break;
    }
    m_prompts.error(missing + QString::number(key) + QStringLiteral(" not found"));
    return Outcome::Refused;
}

// Two faults stop validation at once with one error: no movement records, or a record count
// different from the test's number of movements. A test row that is not found expects 0. Example:
// 10 declared and 9 found shows "Should be 10 Only 9 found", and calculatedMaxScore stays 0.
TestValidation TestEditor::validate(int testNumber)
{
    TestValidation v;
    const QList<LibraryMovement> movements = m_library.movementsOf(testNumber);
    if (movements.isEmpty()) {
        m_prompts.error(QStringLiteral("No Test records Found"));
        v.errors = 1;
        return v;
    }
    const std::optional<LibraryTest> test = m_library.test(testNumber);
    const int expected = test ? test->numberMovements : 0;
    if (movements.size() != expected) {
        m_prompts.error(QStringLiteral("Number of Movement records for this test  is wrong\r\n Should be ")
                        + QString::number(expected) + QStringLiteral(" Only ") + QString::number(movements.size())
                        + QStringLiteral(" found"));
        v.errors = 1;
        return v;
    }
    // Reaching here means the count matched a non-empty list, so the test row exists (a missing
    // one would have expected 0) and test-> below is valid.
    v.calculatedMaxScore = testlibraryrules::calculatedMaxScore(movements);
    // Each movement is compared with the first, so decimal places of 0, 0, 1 set the flag and give
    // the warning.
    bool mixedDecimals = false;
    for (const LibraryMovement &m : movements)
        mixedDecimals = mixedDecimals || m.decimalPlaces != movements.first().decimalPlaces;
    if (!testlibraryrules::maxScoreMatches(v.calculatedMaxScore, test->maxScore)) {
        m_prompts.error(QStringLiteral("The calculated max score of ") + testlibraryrules::maxScoreText(v.calculatedMaxScore)
                        + kCrLf + QStringLiteral("is not equal to max score of ") + QString::number(test->maxScore)
                        + QStringLiteral(" entered for this test above"));
        v.errors = 1;
    }
    if (mixedDecimals) {
        m_prompts.warning(QStringLiteral(
            "These test movements contain more than one Decimal Places value.\r\nThis is not an necessarily an error "
            "but each movement should be checked to ensure that this is what is wanted."));
        v.warnings = 1;
    }
    // The summary is shown as an error when there is any error or warning, and as information
    // otherwise; each count here is 0 or 1.
    if (v.errors > 0 || v.warnings > 0) {
        m_prompts.error(QStringLiteral("Validation completed with:\r\n") + QString::number(v.errors)
                        + QStringLiteral(" error(s) that need correcting and ") + kCrLf + QString::number(v.warnings)
                        + QStringLiteral(" warning(s) that may need checking and/or correcting"));
    } else {
        m_prompts.information(QStringLiteral("Validation completed without any errors or warnings"));
    }
    return v;
}

QString TestEditor::newTestInformation()
{
    return QStringLiteral("Now select the test to insert the correct collective values,\r\nany movement multipliers and "
                          "movement decimal places.\r\nThen validate and where necessary change test movement records");
}

// Columns 0 to 4 follow the movements grid's order; any other column gives an empty hint.
QString TestEditor::columnHint(int column)
{
    switch (column) {
    case 0:
        return QStringLiteral("Movement Number") + kCrLf + QStringLiteral("This field cannot be changed");
    case 1:
        return QStringLiteral("Movement Max Marks") + kCrLf
            + QStringLiteral("Enter the maximum Judge score for this movement");
    case 2:
        return QStringLiteral("Multiplier") + kCrLf + QStringLiteral("Enter any multiplier for this movement");
    case 3:
        return QStringLiteral("Collective") + kCrLf + QStringLiteral("See side panel for description of options");
    case 4:
        return QStringLiteral("Decimal Places") + kCrLf + QStringLiteral("0 - No decimal places allowed") + kCrLf
            + QStringLiteral("1 - Half points are allowed ie .0 or .5") + kCrLf
            + QStringLiteral("3 - One decimal place is allowed ie .1 through .9");
    default:
        return {};
    }
}

QString TestEditor::collectiveExplanation()
{
    return tr("Every technical movement has N. All the collective marks of a test carry the same one of Y, A or F.\n\n"
              "Y: the movement counts in the collective score. Penalties come off the total including the "
              "collectives; of two equal totals the higher collective score places better.\n\n"
              "A: separate totals for technical execution and artistic interpretation, and a grand total with "
              "penalties deducted; of two equal final scores the higher artistic mark places better.\n\n"
              "F: as A, except that penalties are deducted from the artistic interpretation.");
}

QString TestEditor::movementsPanelText()
{
    return QStringLiteral("Changes made  below will be instantly changed on the database of movements. Click on the "
                          "button to enable changes:");
}

} // namespace rw
