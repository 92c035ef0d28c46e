#pragma once

#include "scoresheet.h"

#include <QWidget>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace rw {

class FieldFilter;
class JudgeGridModel;
class MarkDelegate;
class SheetGridModel;

// The score sheet: a child window of the main window in which one judge's
// marks for one ride are keyed movement by movement (Enter moves down; past
// the last movement to the penalty, or to "Validate Score" while the
// penalty is the president's), displayed and posted. The rules are the
// ScoreSheet's; this window shows them and passes on what the user does.
class ScoreSheetWindow : public QWidget {
    Q_OBJECT
public:
    ScoreSheetWindow(SheetSetup setup, Prompts &prompts, SheetDialogs &dialogs, ScoringWindows &windows,
                     QWidget *parent = nullptr);
    ~ScoreSheetWindow() override;

    ScoreSheet &sheet() { return m_sheet; }
    QTableView *grid() const { return m_grid; }
    QTableView *judgeGrid() const { return m_judgeGrid; }
    QLineEdit *penaltyField() const { return m_penalty; }
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *validateButton() const { return m_validate; }
    QPushButton *displayButton() const { return m_display; }
    QPushButton *postButton() const { return m_post; }
    QPushButton *rankButton() const { return m_rank; }
    QPushButton *previewButton() const { return m_preview; }
    QPushButton *statusButton(ScoreSheet::Status status) const;
    QLabel *percentageLabel() const { return m_percentage; }
    QLabel *totalLabel() const { return m_total; }
    QLabel *instructionLabel() const { return m_instruction; }
    // The class facts, on the class's colour once the class is known.
    QFrame *classPanel() const { return m_classPanel; }
    // The result lines as shown, top to bottom (empty while hidden).
    QStringList resultTexts() const;

    // Puts the cursor on the first movement of the column being keyed.
    void enterGrid();
    // Enter on the current movement: the next one, or past the last.
    void moveToNextMovement();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void run(const std::function<void()> &command, QWidget *focusAfter);
    void refresh();
    int keyedColumn() const;

    ScoreSheet m_sheet;
    Prompts &m_prompts;
    SheetGridModel *m_model = nullptr;
    JudgeGridModel *m_judgeModel = nullptr;
    MarkDelegate *m_delegate = nullptr;
    FieldFilter *m_penaltyFilter = nullptr;

    QLabel *m_instruction = nullptr;
    QFrame *m_classPanel = nullptr;
    QLineEdit *m_classDate = nullptr;
    QLineEdit *m_classNumber = nullptr;
    QLineEdit *m_judgeCount = nullptr;
    QTableView *m_grid = nullptr;
    QTableView *m_judgeGrid = nullptr;
    QLineEdit *m_penalty = nullptr;
    QLabel *m_bhdtaNote = nullptr;
    QWidget *m_results = nullptr;
    QLabel *m_collective = nullptr;
    QLabel *m_movements = nullptr;
    QLabel *m_pointsBefore = nullptr;
    QLabel *m_deduct = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_percentage = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_validate = nullptr;
    QPushButton *m_display = nullptr;
    QPushButton *m_post = nullptr;
    QPushButton *m_eliminated = nullptr;
    QPushButton *m_withdrawn = nullptr;
    QPushButton *m_retired = nullptr;
    QPushButton *m_rank = nullptr;
    QPushButton *m_preview = nullptr;
};

} // namespace rw
