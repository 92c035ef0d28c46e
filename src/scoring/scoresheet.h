#pragma once

#include "forms/keyrule.h"
#include "judgecollection.h"
#include "scorehandover.h"
#include "sheetsetup.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace rw {

class Prompts;
class ScoringWindows;
class SheetDialogs;

// One movement of the sheet's working copy: the test library's row with the
// two marks keyed for it. Marks are never written back to the library.
struct SheetRow {
    LibraryMovement movement;
    double judgeScore = 0;
    double validateScore = 0;
};

// The figures of the ride on the sheet.
struct SheetFigures {
    double movementPoints = 0;
    double collectivePoints = 0;
    QString collectiveFlag = QStringLiteral("N"); // of the last collective row met
    double penalty = 0;
    double total = 0;
    double pointsBeforePenalties = 0;
    double percentage = 0;
    double sortPoints = 0;
};

// The texts of a displayed result.
struct ResultLines {
    QString collective; // "Collective Marks: 16", or the artistic marks
    QString percentage; // "68.00%"
    QString total;
    QString pointsBeforePenaltiesLabel = QStringLiteral("Points before penalties:");
    QString pointsBeforePenalties;
    QString deduct;    // "Deduct 2 penalty points to give a final score of:"
    QString movements; // "Movement Marks: 20", or the technical marks
};

// Which of the sheet's commands and parts can be used.
struct SheetCommands {
    bool grid = true;
    bool penalty = true;
    bool validate = true;
    bool display = true;
    bool post = false;
    bool rank = true;
    bool preview = true;
    bool judgeColumn = true;
    bool validateColumn = false;
    bool results = false;
};

// The score sheet without its window: one judge's marks for one ride keyed
// movement by movement, checked, totalled into a percentage and a ranking
// key, and posted into the class's results; with several judges, each
// judge's sheet collected until the class's judges are all in.
//
// Keying -> (validation pass) -> displayed -> posted -> "Clear Judge Score".
class ScoreSheet {
public:
    enum class Phase { Keying, Validating, Displayed, Posted };
    enum class Column { JudgeScore, ValidateScore };

    ScoreSheet(SheetSetup setup, Prompts &prompts, SheetDialogs &dialogs, ScoringWindows &windows);

    // How many results the sheet's class has, asked before the results are
    // previewed; unset: the preview is always opened.
    void setResultCounter(std::function<int(qint64 classFcc)> counter) { m_countResults = std::move(counter); }

    // ---- What the sheet shows ------------------------------------------
    const SheetSetup &setup() const { return m_setup; }
    QString caption() const { return m_setup.caption; }
    const std::optional<SheetClass> &sheetClass() const { return m_setup.sheetClass; }
    int numberOfJudges() const;
    bool bhdta() const;
    static QString bhdtaNote();
    QString movementsText() const; // "10 Movements"
    QString instruction() const { return m_instruction; }
    Phase phase() const { return m_phase; }
    const SheetCommands &commands() const { return m_commands; }

    // ---- The movement grid ------------------------------------------------
    const QList<SheetRow> &rows() const { return m_rows; }
    double mark(int row, Column column) const;
    // False (with the reason) for a mark outside 0 .. the row's MaxMarks.
    bool setMark(int row, Column column, double value);
    bool setMarkText(int row, Column column, const QString &text);
    QString markText(int row, double value) const; // "7", or "6.5" on rows with decimals
    // The current row changes: its display format applies.
    void visitRow(int row);
    int displayDecimals() const { return m_displayDecimals; }

    // ---- The penalty field ----------------------------------------------------
    QString penaltyText() const { return m_penaltyText; }
    void setPenaltyText(const QString &text) { m_penaltyText = text; }
    // Digits, ".", Backspace; Enter moves on; any other key is refused.
    static forms::KeyResult penaltyKey(const QString &key, Prompts &prompts);
    // Leaving the field: false (the user told) when it is not a number; in a
    // validation pass a changed penalty is settled with the user.
    bool leavePenalty(const QString &text);
    static std::optional<double> penaltyValue(const QString &text); // empty = 0
    static QString notANumberMessage();

    // ---- The commands ------------------------------------------------------
    void clearJudgeScore();
    void startValidation();
    void displayFinalScore();
    void post();
    enum class Status { Eliminated, Withdrawn, Retired };
    static QString statusWord(Status status);
    void postStatus(Status status);
    void rankResults();
    void previewResults();

    // ---- The result ----------------------------------------------------------
    const SheetFigures &figures() const { return m_figures; }
    ResultLines resultLines() const;
    const JudgeCollection &judges() const { return m_judges; }
    bool judgeGridShown() const { return m_judgeGridShown; }
    QString judgeNumber(double value) const; // the judge grid's numbers, 2 decimals
    // The last ride handed to the result record.
    const std::optional<ScoreHandover> &lastHandover() const { return m_lastHandover; }

    // Rules of one mark, shared with the re-entry dialog.
    static bool passesDecimalRule(int decimalPlaces, double value);
    static QString outOfRangeMessage(const QString &text, int maxMarks);

private:
    enum class Posting { Stopped, Inserted, NotInserted };

    bool ensureClass();
    double checkedMark(const SheetRow &row, double value);
    void checkValidation(SheetRow &row);
    void calculateDisplay(bool combinedJudges);
    void postOneJudge();
    void postSeveralJudges();
    Posting postClassEntryRecord();
    ScoreHandover handover(const std::optional<bridlelookup::Competitor> &competitor) const;
    void setInstruction(bool validation);
    QString number(double value) const;

    SheetSetup m_setup;
    Prompts &m_prompts;
    SheetDialogs &m_dialogs;
    ScoringWindows &m_windows;
    std::function<int(qint64)> m_countResults;

    QList<SheetRow> m_rows;
    Phase m_phase = Phase::Keying;
    SheetCommands m_commands;
    QString m_instruction;
    QString m_penaltyText = QStringLiteral("0");
    double m_rememberedPenalty = 0;
    bool m_penaltyChecked = false;
    int m_displayDecimals = 0;
    SheetFigures m_figures;
    QString m_statusWord;
    JudgeCollection m_judges;
    bool m_judgeGridShown = false;
    bool m_combinedPosted = false;
    std::optional<ScoreHandover> m_lastHandover;
};

} // namespace rw
