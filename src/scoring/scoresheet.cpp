/*
 * Drives one score sheet from keyed marks to a posted class result. Marks go into the judge or
 * validate column of each movement row through setMark. startValidation switches to the second
 * column, and displayFinalScore checks every mark, settles differences between the two keyings and
 * totals the figures that calculateDisplay turns into a percentage and sort points. post then
 * either hands one judge's result to the result window, or files the sheet under a judge in
 * m_judges until every judge is in and a combined result goes out. The m_commands flags and
 * m_phase record which step may come next; post, startValidation and displayFinalScore return at
 * once when their flag is off.
 */
#include "scoresheet.h"

#include "prompts.h"
#include "scorearithmetic.h"
#include "scoringwindows.h"
#include "sheetdialogs.h"

#include <cmath>

namespace rw {

namespace {

// A movement whose collective column holds N (trimmed, any case) scores as a technical movement.
// Any other value makes it a collective mark, and A or F also change how the penalty is taken and
// how the lines are labelled.
const QString kNoMark = QStringLiteral("N");
const QString kFaultedArtistic = QStringLiteral("F");
const QString kArtistic = QStringLiteral("A");

// Values from parsed text or sums are compared with a tolerance of 1e-9 rather than exactly.
bool same(double a, double b)
{
    return std::fabs(a - b) < 1e-9;
}

bool whole(double v)
{
    return same(v, std::round(v));
}

// The two decimals every figure of a result is stored with.
double twoDecimals(double v)
{
    return QString::number(v, 'f', 2).toDouble();
}

// A mark or penalty as the messages quote it: "7", "6.5".
QString plain(double v)
{
    return QString::number(v, 'g', 15);
}

bool isTechnical(const LibraryMovement &m)
{
    return m.collective.trimmed().compare(kNoMark, Qt::CaseInsensitive) == 0;
}

} // namespace

ScoreSheet::ScoreSheet(SheetSetup setup, Prompts &prompts, SheetDialogs &dialogs, ScoringWindows &windows)
    : m_setup(std::move(setup)), m_prompts(prompts), m_dialogs(dialogs), m_windows(windows)
{
    // Every movement of the test gets a row with both columns at 0.
    for (const LibraryMovement &m : m_setup.movements)
        m_rows << SheetRow{m, 0, 0};
    if (m_setup.sheetClass)
        m_judges.setClass(m_setup.sheetClass->numberOfJudges, m_setup.sheetClass->judges);
    // BHDTA tests keep the penalty field shut; their penalty is asked for at posting.
    m_commands.penalty = !bhdta();
    m_instruction = QStringLiteral("Enter movement marks in Judge Score Column use arrow down key for next line");
}

int ScoreSheet::numberOfJudges() const
{
    // No class, or a class of 0 or 1 judges, counts as one judge for the percentage and for
    // posting.
    return m_setup.sheetClass && m_setup.sheetClass->numberOfJudges > 1 ? m_setup.sheetClass->numberOfJudges : 1;
}

bool ScoreSheet::bhdta() const
{
    return m_setup.test.standard.trimmed().compare(QLatin1String("BHDTA"), Qt::CaseInsensitive) == 0;
}

QString ScoreSheet::bhdtaNote()
{
    return QStringLiteral("(In BHDTA tests penalty points are only found on the President's sheet so they  are input "
                          "during the Post Score into Class process)");
}

QString ScoreSheet::movementsText() const
{
    return QString::number(m_setup.test.numberOfMovements) + QStringLiteral(" Movements");
}

// ---- The movement grid -----------------------------------------------------

double ScoreSheet::mark(int row, Column column) const
{
    const SheetRow &r = m_rows.at(row);
    return column == Column::JudgeScore ? r.judgeScore : r.validateScore;
}

QString ScoreSheet::outOfRangeMessage(const QString &text, int maxMarks)
{
    // For example "11" with a maximum of 10 gives "Invalid input 11. Valid values are 0 thru 10".
    return QStringLiteral("Invalid input ") + text + QStringLiteral(". Valid values are 0 thru ")
           + QString::number(maxMarks);
}

bool ScoreSheet::setMark(int row, Column column, double value)
{
    // A row outside the grid is refused without a message.
    if (row < 0 || row >= m_rows.size())
        return false;
    SheetRow &r = m_rows[row];
    // Only the range is checked here; the decimal rules wait until the score is displayed, and a
    // refused value leaves the old mark in place.
    if (value < 0 || value > r.movement.maxMarks) {
        m_prompts.error(outOfRangeMessage(plain(value), r.movement.maxMarks));
        return false;
    }
    (column == Column::JudgeScore ? r.judgeScore : r.validateScore) = value;
    return true;
}

bool ScoreSheet::setMarkText(int row, Column column, const QString &text)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    const QString t = text.trimmed();
    bool ok = true;
    // An empty cell means 0; text that is not a number gets the same range message, quoting the
    // text.
    const double value = t.isEmpty() ? 0 : t.toDouble(&ok);
    if (!ok) {
        m_prompts.error(outOfRangeMessage(t, m_rows.at(row).movement.maxMarks));
        return false;
    }
    return setMark(row, column, value);
}

QString ScoreSheet::markText(int row, double value) const
{
    // Rows that allow decimals show one decimal (6.5) and the others none (7).
    return QString::number(value, 'f', m_rows.at(row).movement.decimalPlaces > 0 ? 1 : 0);
}

void ScoreSheet::visitRow(int row)
{
    // Once any row that allows decimals is visited, figures show two decimals; nothing here sets
    // that back.
    if (row >= 0 && row < m_rows.size() && m_rows.at(row).movement.decimalPlaces > 0)
        m_displayDecimals = 2;
}

// ---- Checks of one mark ------------------------------------------------------

bool ScoreSheet::passesDecimalRule(int decimalPlaces, double value)
{
    // Whole marks pass every rule. Otherwise 0 decimal places refuses any fraction, 3 accepts any,
    // and every other setting accepts only a half, so 6.5 passes and 6.3 fails.
    if (whole(value))
        return true;
    if (decimalPlaces == 0)
        return false;
    if (decimalPlaces == 3)
        return true;
    return same(value - std::floor(value), 0.5);
}

double ScoreSheet::checkedMark(const SheetRow &row, double value)
{
    const LibraryMovement &m = row.movement;
    const auto decimalRule = [&](double v) {
        // The loop repeats until a re-keyed mark passes, so the lambda always returns a mark that
        // satisfies the row's rule.
        while (!passesDecimalRule(m.decimalPlaces, v)) {
            // A half mark where only whole marks are given is simply keyed
            // again; elsewhere the scorer is told why.
            if (m.decimalPlaces != 0)
                m_prompts.error(QStringLiteral("Invalid input - only 0 or 5 allowed after decimal point"));
            v = m_dialogs.reenterMark(m);
        }
        return v;
    };
    double v = decimalRule(value);
    // A zero is asked about after the decimal rule, and only once: a replacement keyed after No
    // passes the decimal rule but is not questioned even if it is 0.
    if (v == 0) {
        const Answer answer = m_prompts.ask(
            {MessageKind::Confirmation, {},
             QStringLiteral("Zero score found in movement: ") + QString::number(m.movementNumber)
                 + QStringLiteral(" Click Yes button to accept. However it is possible")
                 + QStringLiteral(" that a Judge, writer or scorer has missed a movement")
                 + QStringLiteral(" Click No button to reject the zero score"),
             Button::Yes | Button::No});
        if (answer == Button::No) {
            v = decimalRule(m_dialogs.reenterMark(m));
            m_prompts.warning(QStringLiteral("You have just changed a zero score, although this is probably correct "
                                             "you are strongly advised to either Clear the Judge Score and start "
                                             "again or to Validate the Judges score"));
        }
    }
    return v;
}

void ScoreSheet::checkValidation(SheetRow &row)
{
    if (same(row.validateScore, row.judgeScore))
        return;
    const Answer answer = m_prompts.ask(
        {MessageKind::Confirmation, {},
         QStringLiteral("Validation failed for movement: ") + QString::number(row.movement.movementNumber) + kLfCr
             + QStringLiteral(" Click Yes button to accept score of: ") + plain(row.validateScore) + kLfCr
             + QStringLiteral(" Click No button to accept score of: ") + plain(row.judgeScore) + kLfCr
             + QStringLiteral(" Click Cancel to re-enter correct score"),
         Button::Yes | Button::No | Button::Cancel});
    if (answer == Button::Yes) {
        // Yes takes the validation keying and No keeps the judge's. Any other answer re-keys one
        // mark for both columns, so after this call the two always agree.
        row.judgeScore = row.validateScore;
    } else if (answer == Button::No) {
        row.validateScore = row.judgeScore;
    } else {
        const double v = m_dialogs.reenterMark(row.movement);
        row.judgeScore = row.validateScore = v;
    }
}

// ---- The penalty field ---------------------------------------------------------

forms::KeyResult ScoreSheet::penaltyKey(const QString &key, Prompts &prompts)
{
    // An empty result leaves the key to the field, so Backspace, digits and the decimal point are
    // typed as usual.
    if (key.isEmpty() || key == QLatin1String("\b"))
        return {};
    // Enter moves to the next box instead of being typed.
    if (key == QLatin1String("\r"))
        return {forms::KeyAction::MoveNext, {}};
    // Only single characters are judged here; a minus sign or a letter gets a message and is
    // dropped.
    if (key.size() == 1 && (key.at(0).isDigit() || key.at(0) == QLatin1Char('.')))
        return {};
    prompts.error(forms::invalidInput(key));
    return {forms::KeyAction::Drop, {}};
}

std::optional<double> ScoreSheet::penaltyValue(const QString &text)
{
    const QString t = text.trimmed();
    // An empty field is a penalty of 0; a negative value or text that is not a number gives
    // nothing.
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || v < 0)
        return std::nullopt;
    return v;
}

QString ScoreSheet::notANumberMessage()
{
    return QStringLiteral("Validation failed for Penalty Points") + kCrLf
           + QStringLiteral("Penalty Points is not a valid number");
}

bool ScoreSheet::leavePenalty(const QString &text)
{
    const std::optional<double> v = penaltyValue(text);
    // False refuses leaving the field while the text is not a valid penalty.
    if (!v) {
        m_prompts.error(notANumberMessage());
        return false;
    }
    m_penaltyText = text;
    // During the first keying the penalty is taken as typed.
    if (m_phase != Phase::Validating) {
        m_figures.penalty = *v;
        return true;
    }
    // This is marked before any question, so displayFinalScore does not settle the same penalty a
    // second time.
    m_penaltyChecked = true;
    // A second keying that matches the first needs no question; the figure is set from the text
    // when the score is displayed.
    if (same(*v, m_rememberedPenalty))
        return true;
    const Answer answer = m_prompts.ask(
        {MessageKind::Confirmation, {},
         QStringLiteral("Validation failed for Penalty Points") + kCrLf
             + QStringLiteral(" Click Yes button to accept penalty of: ") + plain(*v) + kCrLf
             + QStringLiteral(" Click No button to accept penalty of: ") + plain(m_rememberedPenalty) + kCrLf
             + QStringLiteral(" Click Cancel to re-enter correct penalty points"),
         Button::Yes | Button::No | Button::Cancel});
    double chosen = *v;
    if (answer == Button::No)
        chosen = m_rememberedPenalty;
    else if (answer != Button::Yes)
        chosen = m_dialogs.reenterPenalty();
    // The chosen value becomes the remembered one and the field shows it, so leaving the field
    // again unchanged asks nothing.
    m_rememberedPenalty = chosen;
    m_figures.penalty = chosen;
    m_penaltyText = plain(chosen);
    return true;
}

// ---- The commands ------------------------------------------------------------------

void ScoreSheet::setInstruction(bool validation)
{
    m_instruction = validation
                        ? QStringLiteral("Enter movement marks in Validate Score Column use arrow down key for next line")
                        : QStringLiteral("Enter movement marks in Judges Score Column use arrow down key for next line");
}

void ScoreSheet::clearJudgeScore()
{
    // Both columns, the penalty and every figure except the collective flag start again; display
    // sets the flag only from collective rows.
    for (SheetRow &r : m_rows)
        r.judgeScore = r.validateScore = 0;
    m_penaltyText = QStringLiteral("0");
    m_rememberedPenalty = 0;
    const QString flag = m_figures.collectiveFlag;
    m_figures = SheetFigures{};
    m_figures.collectiveFlag = flag;
    m_statusWord.clear();
    m_commands.results = false;
    m_commands.grid = true;
    m_commands.penalty = !bhdta();
    m_commands.judgeColumn = true;
    m_commands.validateColumn = false;
    m_commands.post = false;
    m_commands.validate = true;
    m_commands.display = true;
    setInstruction(false);
    m_phase = Phase::Keying;
    // After a combined result has gone out, the judges' stored sheets are emptied so the next
    // result starts with no judge entered; while judges are still being collected they are kept.
    if (m_combinedPosted) {
        m_judges.clearFigures();
        m_judgeGridShown = false;
        m_combinedPosted = false;
    }
}

void ScoreSheet::startValidation()
{
    if (!m_commands.validate)
        return;
    // The first keying's penalty is remembered: the field text if it parses, else the figure. The
    // field is then reset to 0 so the second keying starts afresh.
    m_rememberedPenalty = penaltyValue(m_penaltyText).value_or(m_figures.penalty);
    m_penaltyChecked = false;
    m_penaltyText = QStringLiteral("0");
    m_commands.judgeColumn = false;
    m_commands.validateColumn = true;
    m_commands.penalty = !bhdta();
    // A validation pass may follow a display: the marks are walked again.
    m_commands.grid = true;
    m_commands.display = true;
    m_commands.post = false;
    m_commands.results = false;
    setInstruction(true);
    m_phase = Phase::Validating;
}

void ScoreSheet::displayFinalScore()
{
    if (!m_commands.display)
        return;
    // A penalty field that does not parse stops the display before anything is disabled.
    if (!penaltyValue(m_penaltyText)) {
        m_prompts.error(notANumberMessage());
        return;
    }
    // Pressing the button without leaving the penalty field still settles a
    // penalty that differs from the first keying.
    if (m_phase == Phase::Validating && !bhdta() && !m_penaltyChecked && !leavePenalty(m_penaltyText))
        return;
    // From here the grid and the penalty stay closed until clearJudgeScore or startValidation
    // opens them again.
    m_commands.grid = false;
    m_commands.penalty = false;

    // In a validation pass each validate mark is checked and then compared with the judge mark, so
    // the totals below use marks that both keyings agree on.
    if (m_commands.validateColumn) {
        for (int i = 0; i < m_rows.size(); ++i) {
            visitRow(i);
            SheetRow &r = m_rows[i];
            r.validateScore = checkedMark(r, r.validateScore);
            checkValidation(r);
        }
    }

    SheetFigures &f = m_figures;
    f.penalty = penaltyValue(m_penaltyText).value_or(0);
    f.movementPoints = 0;
    f.collectivePoints = 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        visitRow(i);
        SheetRow &r = m_rows[i];
        r.judgeScore = checkedMark(r, r.judgeScore);
        // Each mark counts times its movement's multiplier: 7 with multiplier 2 gives 14.
        const double points = r.judgeScore * r.movement.multiplier;
        if (isTechnical(r.movement)) {
            f.movementPoints += points;
        } else {
            // Each collective row overwrites the flag, so the last collective row's letter decides
            // how the penalty is taken.
            f.collectiveFlag = r.movement.collective.trimmed().toUpper();
            f.collectivePoints += points;
        }
    }
    f.total = f.movementPoints;
    // With F the penalty comes off the artistic marks, otherwise off the movement marks, and the
    // total is the same either way. Movement 200, collective 40 and penalty 2 give a total of 238;
    // under F the artistic line shows 38.
    if (f.collectiveFlag == kFaultedArtistic)
        f.collectivePoints -= f.penalty;
    else
        f.total -= f.penalty;
    f.total += f.collectivePoints;
    calculateDisplay(false);
}

void ScoreSheet::calculateDisplay(bool combinedJudges)
{
    SheetFigures &f = m_figures;
    // Adding the penalty back gives the points before penalties, 238 + 2 = 240, whichever side it
    // was taken from.
    f.pointsBeforePenalties = f.total + f.penalty;
    f.percentage = scorearithmetic::percentage(f.total, m_setup.test.maxScore, numberOfJudges());
    // sortPoints rounds the percentage through percentHundredths itself, so the key matches the
    // percentage as stored.
    f.sortPoints = scorearithmetic::sortPoints(f.percentage, f.collectivePoints);
    // A combined result of several judges is always shown with two decimals.
    if (combinedJudges)
        m_displayDecimals = 2;
    m_commands.results = true;
    m_commands.display = false;
    m_commands.post = true;
    m_phase = Phase::Displayed;
}

QString ScoreSheet::number(double value) const
{
    return QString::number(value, 'f', m_displayDecimals);
}

ResultLines ScoreSheet::resultLines() const
{
    const SheetFigures &f = m_figures;
    ResultLines lines;
    // The line is built from percentHundredths rather than by formatting f.percentage directly, so
    // it matches the stored value: 68.75 gives "68.75%".
    lines.percentage =
        QString::number(double(scorearithmetic::percentHundredths(f.percentage)) / 100.0, 'f', 2) + QLatin1Char('%');
    lines.total = number(f.total);
    lines.pointsBeforePenalties = number(f.pointsBeforePenalties);
    lines.deduct = QStringLiteral("Deduct ") + number(f.penalty)
                   + QStringLiteral(" penalty points to give a final score of:");
    // A labels the collectives as artistic and F as artistic less penalties; any other flag, empty
    // included, uses the movement and collective labels.
    if (f.collectiveFlag == kArtistic) {
        lines.collective = QStringLiteral("Artistic Marks: ") + number(f.collectivePoints);
        lines.movements = QStringLiteral("Technical Marks: ") + number(f.movementPoints);
    } else if (f.collectiveFlag == kFaultedArtistic) {
        lines.collective = QStringLiteral("Artistic Marks less penalties: ") + number(f.collectivePoints);
        lines.movements = QStringLiteral("Technical Marks: ") + number(f.movementPoints);
    } else {
        lines.collective = QStringLiteral("Collective Marks: ") + number(f.collectivePoints);
        lines.movements = QStringLiteral("Movement Marks: ") + number(f.movementPoints);
    }
    return lines;
}

QString ScoreSheet::judgeNumber(double value) const
{
    // Judges' figures always show two decimals, whatever the grid uses.
    return QString::number(value, 'f', 2);
}

bool ScoreSheet::ensureClass()
{
    if (m_setup.sheetClass)
        return true;
    // Without a class the user picks one for this test; declining returns false, and every caller
    // then stops.
    const std::optional<ChosenClass> chosen = m_windows.chooseClass(m_setup.test.testNumber, m_setup.caption);
    if (!chosen)
        return false;
    m_setup.sheetClass = SheetClass::from(*chosen);
    // The judge slots are set up for the chosen class, and no combined result is pending for it.
    m_judges.setClass(m_setup.sheetClass->numberOfJudges, m_setup.sheetClass->judges);
    m_judgeGridShown = false;
    m_combinedPosted = false;
    return true;
}

void ScoreSheet::post()
{
    if (!m_commands.post)
        return;
    // A status word left from earlier is cleared, so this ride is posted with its figures only.
    m_statusWord.clear();
    if (!ensureClass())
        return;
    if (numberOfJudges() > 1)
        postSeveralJudges();
    else
        postOneJudge();
}

void ScoreSheet::postOneJudge()
{
    if (bhdta()) {
        // The president's penalty comes off the points before penalties, so
        // posting again never takes it off twice.
        const double penalty = m_dialogs.reenterPenalty();
        m_figures.penalty = penalty;
        m_penaltyText = plain(penalty);
        m_figures.total = m_figures.pointsBeforePenalties - penalty;
        // The display is worked out again so that the percentage and sort key reflect the
        // president's penalty before posting.
        calculateDisplay(false);
    }
    // Stopped leaves every command as it was so posting can be tried again; a result the window
    // did not insert still closes posting.
    if (postClassEntryRecord() == Posting::Stopped)
        return;
    m_commands.rank = true;
    m_commands.preview = true;
    m_commands.post = false;
    m_commands.validate = false;
    m_commands.display = false;
    m_phase = Phase::Posted;
}

void ScoreSheet::postSeveralJudges()
{
    // Ranking and preview wait until the combined result has been posted.
    m_commands.rank = false;
    m_commands.preview = false;
    if (numberOfJudges() > JudgeCollection::kMaxJudges) {
        m_prompts.error(JudgeCollection::tooManyJudgesMessage());
        return;
    }
    if (m_combinedPosted) {
        // The judges of the last combined result are done with.
        m_judges.clearFigures();
        m_combinedPosted = false;
    }
    // The user picks which judge this sheet belongs to; declining returns with posting still
    // enabled and nothing stored.
    const std::optional<int> judge = m_dialogs.locateJudge(m_judges);
    if (!judge)
        return;
    m_judges.store(*judge, m_figures.total, m_figures.collectivePoints, m_figures.penalty);
    m_judgeGridShown = true;
    m_commands.post = false;
    m_commands.validate = false;
    m_commands.display = false;
    m_phase = Phase::Posted;
    // The phase is already Posted, so the next judge's sheet can be keyed after clearing while
    // m_judges keeps this one.
    if (!m_judges.complete()) {
        m_prompts.information(QStringLiteral("Score is not saved until all Judges have been entered"));
        return;
    }

    SheetFigures &f = m_figures;
    // The combined figures are the judges' sums: totals of 238 and 230 give 468.
    f.total = m_judges.sumTotal();
    f.collectivePoints = m_judges.sumCollective();
    f.penalty = m_judges.sumPenalty();
    double presidentsPenalty = 0;
    if (bhdta()) {
        presidentsPenalty = m_dialogs.reenterPenalty();
        // The president's penalty is added to the penalties and taken off the total once, on the
        // combined result only.
        f.penalty += presidentsPenalty;
        f.total -= presidentsPenalty;
    }
    // Movement marks are recovered from the sums. Under F the judges' penalties already sit inside
    // the collective points, so only the president's penalty is added back; otherwise all of them
    // are, and a total of 468 with penalty 4 and collective 80 gives 392.
    f.movementPoints = f.collectiveFlag == kFaultedArtistic ? f.total + presidentsPenalty - f.collectivePoints
                                                            : f.total + f.penalty - f.collectivePoints;
    calculateDisplay(true);
    const Posting posting = postClassEntryRecord();
    // A result that did not reach the class keeps the judges' sheets, so a
    // corrected sheet can complete it again.
    m_combinedPosted = posting == Posting::Inserted;
    m_commands.post = false;
    m_commands.validate = false;
    m_commands.display = false;
    m_commands.rank = true;
    m_commands.preview = true;
    m_phase = Phase::Posted;
}

ScoreSheet::Posting ScoreSheet::postClassEntryRecord()
{
    // Without a class nothing is posted and the result counts as stopped.
    if (!m_setup.sheetClass)
        return Posting::Stopped;
    const SheetClass &c = *m_setup.sheetClass;
    std::optional<bridlelookup::Competitor> competitor;
    // The competitor is looked up only for a class with a show, and one not found is posted as no
    // competitor.
    if (c.show != 0) {
        const bridlelookup::Competitor found = m_dialogs.lookUpCompetitor(c.show, c.classFcc);
        if (found.found())
            competitor = found;
    }
    // In a choose-your-own class each rider's extra info names the test they
    // asked for; a ride scored on another test is not posted.
    if (c.chooseYourOwn && m_statusWord.isEmpty() && competitor
        && competitor->info.trimmed() != m_setup.test.code.trimmed()) {
        m_prompts.error(QStringLiteral("This is a Choose Your Own Test Class") + kCrLf
                        + QStringLiteral("This Rider requested test code: ") + competitor->info + kCrLf
                        + QStringLiteral("The Test just scored was: ") + m_setup.test.code);
        return Posting::Stopped;
    }
    m_lastHandover = handover(competitor);
    // Inserted when insertResult returns true and NotInserted otherwise; Stopped is kept for
    // refusals before the window is asked.
    return m_windows.insertResult(*m_lastHandover) ? Posting::Inserted : Posting::NotInserted;
}

ScoreHandover ScoreSheet::handover(const std::optional<bridlelookup::Competitor> &competitor) const
{
    // Callers reach this only after a class has been set.
    const SheetClass &c = *m_setup.sheetClass;
    const SheetFigures &f = m_figures;
    ScoreHandover h;
    h.classDate = c.date;
    h.classDateText = c.dateText;
    h.classIdentifier = c.identifier;
    h.show = c.show;
    h.classFcc = c.classFcc;
    h.colour = c.colour;
    h.testNumber = m_setup.test.testNumber;
    h.standard = m_setup.test.standard;
    h.testIdentifier = m_setup.test.testIdentifier;
    h.releaseYear = m_setup.test.releaseYear;
    // Every figure leaves with two decimals, and the percentage with the same half-away rounding
    // as the display.
    h.percentage = scorearithmetic::roundedPercentage(f.percentage);
    h.sortPoints = twoDecimals(f.sortPoints);
    h.total = twoDecimals(f.total);
    h.collective = twoDecimals(f.collectivePoints);
    h.penalty = twoDecimals(f.penalty);
    h.statusWord = m_statusWord;
    h.competitor = competitor;
    if (numberOfJudges() <= 1) {
        // One judge is recorded at C whatever the class's position.
        h.judges[0] = {QStringLiteral("C"), h.total, h.collective, h.penalty};
    } else {
        // Slots are copied in order up to both the class's number of judges and the collection's
        // maximum; the remaining entries keep empty positions and zeros.
        for (int k = 0; k < numberOfJudges() && k < JudgeCollection::kMaxJudges; ++k) {
            const JudgeSlot &s = m_judges.slot(k);
            h.judges[size_t(k)] = {s.position, twoDecimals(s.total), twoDecimals(s.collective),
                                   twoDecimals(s.penalty)};
        }
    }
    return h;
}

QString ScoreSheet::statusWord(Status status)
{
    switch (status) {
    case Status::Eliminated:
        return QStringLiteral("Eliminated");
    case Status::Withdrawn:
        return QStringLiteral("Withdrawn");
    case Status::Retired:
        return QStringLiteral("Retired");
    }
    // An unknown status gives an empty word, which posts as an ordinary result.
    return {};
}

void ScoreSheet::postStatus(Status status)
{
    m_statusWord = statusWord(status);
    // When no class is chosen the word is cleared again, so a later post does not carry it.
    if (!ensureClass()) {
        m_statusWord.clear();
        return;
    }
    const QString flag = m_figures.collectiveFlag;
    // A status result carries zero figures; only the collective flag is kept.
    m_figures = SheetFigures{};
    m_figures.collectiveFlag = flag;
    m_penaltyText = QStringLiteral("0");
    m_judges.setClass(m_setup.sheetClass->numberOfJudges, m_setup.sheetClass->judges);
    m_judgeGridShown = numberOfJudges() > 1;
    // The posting outcome is not examined: the sheet is cleared and ranking enabled whether or not
    // the row was written.
    postClassEntryRecord();
    m_combinedPosted = false;
    m_commands.rank = true;
    m_commands.preview = true;
    m_commands.post = false;
    // clearJudgeScore also clears the status word and returns the sheet to keying, while rank and
    // preview stay enabled.
    clearJudgeScore();
}

void ScoreSheet::rankResults()
{
    if (!ensureClass())
        return;
    m_windows.rankClass(m_setup.sheetClass->date, m_setup.sheetClass->identifier);
}

void ScoreSheet::previewResults()
{
    if (!ensureClass())
        return;
    const qint64 classFcc = m_setup.sheetClass->classFcc;
    // The count is optional, and without one the preview opens unchecked; a count of 0 stops it
    // with an explanation.
    if (m_countResults && m_countResults(classFcc) == 0) {
        m_prompts.information(QStringLiteral("No Records to Preview for this Class") + kCrLf
                              + QStringLiteral("Please ensure that entries have been") + kCrLf
                              + QStringLiteral("correctly scored, displayed and posted before attempting to print"));
        return;
    }
    m_windows.previewResults(classFcc);
}

} // namespace rw
