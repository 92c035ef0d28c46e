#pragma once

#include "prompts.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

namespace rw {

class TestLibrary;

// The columns of the "Validate Tests" grid; each check shows only some.
enum class ValidationColumn {
    Organisation,
    Standard,
    TestIdentifier,
    Year,
    Moves,
    Score,
    MoveFcc,
    Movement,
    Marks,
    Mult,
    Collective,
    TestNo,
};
inline constexpr int kValidationColumnCount = 12;

// The kinds of blank the grid colours and the legend names.
enum class BlankKind { Organisation, Standard, TestIdentifier, Movement };

// The rows a check shows, read-only. A blank (NULL or empty) value is a
// fault; sorting ascending puts blanks first.
class ValidationGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Row = std::array<QVariant, kValidationColumnCount>;

    explicit ValidationGridModel(QObject *parent = nullptr);

    void setRows(const QList<Row> &rows, const QList<ValidationColumn> &shown);
    void clear();
    const QList<ValidationColumn> &shownColumns() const { return m_shown; }
    bool isShown(ValidationColumn column) const { return m_shown.contains(column); }

    static bool isBlank(const QVariant &value);
    bool isBlank(int row, ValidationColumn column) const;
    // The blank kind of a cell when its column is shown and it is blank.
    std::optional<BlankKind> blankKindAt(int row, int column) const;
    // Whether any shown coloured column of the row is blank: the row is red.
    bool rowInError(int row) const;

    // Clicking a title: ascending, or descending when already ascending.
    void sortByTitle(int column);
    int sortedColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QList<Row> m_rows;
    QList<ValidationColumn> m_shown;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

// The seven counters of the checks, in the order of the summary lines.
enum class LibraryCheck {
    OrganisationsWithoutStandard,
    StandardsWithoutOrganisation,
    StandardsWithoutTest,
    TestsWithoutStandard,
    TestsWithoutMovement,
    MovementsWithoutTest,
    Logic,
};
inline constexpr int kLibraryCheckCount = 7;

// One line of "Validate All (No Display)"; drawn red when its count is above 0.
struct ValidationLine {
    LibraryCheck check;
    int count = 0;
    QString text;
    bool inError() const { return count > 0; }
};

// "Validate Tests": checks the library for rows whose parent or child is
// missing and tests whose movements are miscounted, misnumbered, in the
// wrong collective order or do not add up to the maximum score. It only
// reads. Counters, the two-stage progress and the logic check's stopping
// point live as long as the validator.
class LibraryValidator {
public:
    LibraryValidator(const TestLibrary &library, Prompts &prompts);

    ValidationGridModel &grid() { return m_grid; }
    bool gridShown() const { return m_gridShown; }
    std::optional<BlankKind> legend() const { return m_legend; }
    QString status() const { return m_status; }
    int count(LibraryCheck check) const { return m_counts[size_t(check)]; }
    int blanksFound() const { return m_blanks; }

    // Progress over the rows or tests of the running check.
    void setProgress(std::function<void(int value, int maximum)> progress) { m_progress = std::move(progress); }

    // The buttons. Captions change while a two-stage check waits between its
    // stages and while the logic check waits to continue.
    void validateOrganisations();
    void validateStandards();
    void validateTests();
    void validateMovements();
    void validateLogic();
    QString standardsCaption() const;
    QString testsCaption() const;
    QString logicCaption() const;

    // Every check silently, both stages; one line per counter.
    QList<ValidationLine> validateAll();
    // A click on a line of the list: its count is cleared and its check run
    // again with messages and display.
    void rerun(LibraryCheck check);

    static QString lineText(LibraryCheck check, int count);

private:
    enum class Query { Organisations, Standards, Tests, TestsWithMovements, Movements };
    void blankCheck(Query query, ValidationColumn column, const QList<ValidationColumn> &shown, LibraryCheck counter,
                    const QString &status);
    bool standardsStage(int stage);
    bool testsStage(int stage);
    void logicCheck();
    Answer logicError(const QString &text, int testNumber, bool showMovements);
    void showTest(int testNumber, bool movements);
    void resetDisplay();

    const TestLibrary &m_library;
    Prompts &m_prompts;
    ValidationGridModel m_grid;
    std::function<void(int, int)> m_progress;
    std::array<int, kLibraryCheckCount> m_counts{};
    int m_blanks = 0;
    bool m_silent = false;
    bool m_gridShown = false;
    std::optional<BlankKind> m_legend;
    QString m_status;
    bool m_standardsWaiting = false; // stage 1 found faults; the next press runs stage 2
    bool m_testsWaiting = false;
    std::optional<int> m_logicResume; // the position in the tests after which a stopped run goes on
};

} // namespace rw
