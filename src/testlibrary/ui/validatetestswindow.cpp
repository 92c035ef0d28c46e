/*
 * Runs the library validator's checks and shows their outcome in one dialog. A proxy model colours
 * the validator's grid, a list shows one line per check, and a status bar carries a progress bar.
 * Each check button goes through run(), which hides the legends, calls the validator and then
 * refresh(). refresh() copies the validator's status, button captions, grid visibility, shown
 * columns and legend back into the widgets. "Validate All" instead fills m_lines from
 * validateAll(), and activating one of its lines reruns only that check and rewrites the line.
 */
#include "validatetestswindow.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

// The legends index this by position (BlankKind(0) to BlankKind(3)), so the enumerators' order
// must match the order of the four legend texts.
QColor blankColour(BlankKind kind)
{
    switch (kind) {
    case BlankKind::Organisation:
        return QColor(0xa6, 0xca, 0xf0); // sky blue
    case BlankKind::Standard:
        return QColor(Qt::cyan); // aqua
    case BlankKind::TestIdentifier:
        return QColor(Qt::blue);
    case BlankKind::Movement:
        return QColor(Qt::darkCyan); // teal
    }
    // An invalid QColor for any value outside the four kinds.
    return {};
}

// Colours and the bold title over the rules' grid.
class ValidationGridColours : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // The static_cast relies on the source model being a ValidationGridModel, which the dialog's
    // constructor sets.
    ValidationGridModel *grid() const { return static_cast<ValidationGridModel *>(sourceModel()); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // A blank cell's kind colour is checked before the row's red, so the blank still stands
        // out inside a row in error.
        if (role == Qt::BackgroundRole) {
            if (const std::optional<BlankKind> kind = grid()->blankKindAt(index.row(), index.column()))
                return blankColour(*kind);
            if (grid()->rowInError(index.row()))
                return QColor(Qt::red);
        }
        // White text covers every cell of a row in error, including its blank cells that keep
        // their kind colour.
        if (role == Qt::ForegroundRole && grid()->rowInError(index.row()))
            return QColor(Qt::white);
        return QIdentityProxyModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Only the horizontal header's title of the column the grid reports as sorted turns bold;
        // every other header role passes through unchanged.
        if (role == Qt::FontRole && orientation == Qt::Horizontal && section == grid()->sortedColumn()) {
            QFont bold = QApplication::font();
            bold.setBold(true);
            return bold;
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

ValidateTestsWindow::ValidateTestsWindow(const TestLibrary &library, Prompts &prompts, QWidget *parent)
    : QDialog(parent)
    , m_validator(library, prompts)
{
    setWindowTitle(QStringLiteral("Validate Tests"));
    // With auto-default off, a button does not become the dialog's default when it takes focus, so
    // Enter does not press the check button that was last focused.
    const auto button = [this](const QString &caption, const QString &hint) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        b->setAutoDefault(false);
        return b;
    };
    m_all = button(QStringLiteral("Validate All (No Display)"),
                   QStringLiteral("Run total validation with only displaying problems"));
    m_organisations =
        button(QStringLiteral("Validate Organisations"), QStringLiteral("Check that each organisation has a standard"));
    m_standards =
        button(QStringLiteral("Validate Standards"), QStringLiteral("Checks that each Standard has a valid organisation"));
    m_tests = button(QStringLiteral("Validate Tests"), QStringLiteral("Check that each Test has a valid Standard"));
    m_movements = button(QStringLiteral("Validate Movements"), QStringLiteral("Check that each Movement has a test"));
    m_logic = button(QStringLiteral("Validate Test Logic"), {});
    m_close = button(QStringLiteral("Close"), {});

    // Row 0 holds "Validate All" and three checks; row 1 fills columns 1 to 3 only, leaving column
    // 0 under "Validate All" empty.
    auto *buttons = new QGridLayout;
    buttons->addWidget(m_all, 0, 0);
    buttons->addWidget(m_organisations, 0, 1);
    buttons->addWidget(m_standards, 0, 2);
    buttons->addWidget(m_tests, 0, 3);
    buttons->addWidget(m_movements, 1, 1);
    buttons->addWidget(m_logic, 1, 2);
    buttons->addWidget(m_close, 1, 3);

    auto *legends = new QHBoxLayout;
    const QStringList legendTexts = {QStringLiteral("Colour of blank Organisation"),
                                     QStringLiteral("Colour of blank Standard"),
                                     QStringLiteral("Colour of blank Test Id."),
                                     QStringLiteral("Colour of blank Movement")};
    // The labels start hidden; refresh() shows only the one whose kind the validator names.
    for (int k = 0; k < legendTexts.size(); ++k) {
        auto *label = new QLabel(legendTexts.at(k), this);
        label->setAutoFillBackground(true);
        QPalette p = label->palette();
        p.setColor(QPalette::Window, blankColour(BlankKind(k)));
        // White text on the two darker colours (blue and dark cyan), black on sky blue and cyan.
        p.setColor(QPalette::WindowText, BlankKind(k) == BlankKind::TestIdentifier || BlankKind(k) == BlankKind::Movement
                                             ? QColor(Qt::white)
                                             : QColor(Qt::black));
        label->setPalette(p);
        label->setMargin(3);
        label->hide();
        legends->addWidget(label);
        m_legends << label;
    }
    legends->addStretch();

    m_colours = new ValidationGridColours(this);
    m_colours->setSourceModel(&m_validator.grid());
    m_grid = new QTableView(this);
    m_grid->setModel(m_colours);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    m_grid->hide();
    // A title click asks the grid model to sort; the bold title then follows the model's sorted
    // column.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { m_validator.grid().sortByTitle(column); });

    m_results = new QListWidget(this);
    m_results->hide();
    // Reruns only the activated check, then takes its new count and text from the validator and
    // rebuilds the whole list. A row outside m_lines is ignored, which includes -1 for an item not
    // in the list.
    const auto rerunLine = [this](QListWidgetItem *item) {
        const int line = m_results->row(item);
        if (line < 0 || line >= m_lines.size())
            return;
        run([this, line] { m_validator.rerun(m_lines.at(line).check); });
        m_lines[line].count = m_validator.count(m_lines.at(line).check);
        m_lines[line].text = LibraryValidator::lineText(m_lines.at(line).check, m_lines.at(line).count);
        showResults(m_lines);
    };
    // Enter on a line, or a click; styles that activate on one click would
    // otherwise run it twice.
    connect(m_results, &QListWidget::itemActivated, this, rerunLine);
    if (!style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, m_results))
        connect(m_results, &QListWidget::itemClicked, this, rerunLine);

    auto *statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    m_status = new QLabel(this);
    m_progress = new QProgressBar(this);
    // A range of 0 to 1 shows an empty bar; a 0 to 0 range would turn it into a busy indicator,
    // which is also why the callback below keeps the maximum at least 1.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    statusBar->addWidget(m_status, 1);
    statusBar->addWidget(m_progress, 1);
    m_validator.setProgress([this](int value, int maximum) {
        m_progress->setRange(0, qMax(1, maximum));
        m_progress->setValue(value);
        // Lets the window repaint during a long check while clicks and keys wait until the check
        // is over.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(legends);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_results);
    layout->addStretch();
    layout->addWidget(statusBar);

    // The list starts one line high; showResults() then sets its height to the number of lines
    // returned.
    connect(m_all, &QPushButton::clicked, this, [this] {
        m_results->clear();
        m_results->setFixedHeight(m_results->fontMetrics().height() + 8); // starts small
        m_results->show();
        m_grid->hide();
        m_lines = m_validator.validateAll();
        showResults(m_lines);
        refresh();
    });
    connect(m_organisations, &QPushButton::clicked, this, [this] { run([this] { m_validator.validateOrganisations(); }); });
    connect(m_standards, &QPushButton::clicked, this, [this] { run([this] { m_validator.validateStandards(); }); });
    connect(m_tests, &QPushButton::clicked, this, [this] { run([this] { m_validator.validateTests(); }); });
    connect(m_movements, &QPushButton::clicked, this, [this] { run([this] { m_validator.validateMovements(); }); });
    connect(m_logic, &QPushButton::clicked, this, [this] { run([this] { m_validator.validateLogic(); }); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    // Applies the validator's starting status, captions and grid visibility before the dialog is
    // first shown.
    refresh();
    resize(1000, 600);
    m_all->setFocus();
}

// Legends are hidden before the check so that afterwards only the one refresh() picks is visible.
void ValidateTestsWindow::run(const std::function<void()> &check)
{
    for (QLabel *l : std::as_const(m_legends))
        l->hide();
    check();
    refresh();
}

// Rebuilds the list from `lines`, marking lines in error in red.
void ValidateTestsWindow::showResults(const QList<ValidationLine> &lines)
{
    m_results->clear();
    for (const ValidationLine &line : lines) {
        auto *item = new QListWidgetItem(line.text, m_results);
        if (line.inError())
            item->setForeground(QColor(Qt::red));
    }
    // The list grows by one line with each check.
    const int rowHeight = m_results->sizeHintForRow(0) > 0 ? m_results->sizeHintForRow(0) : m_results->fontMetrics().height();
    // Height is rows times row height plus both frames and 4 pixels. Example: 20-pixel rows, 5
    // lines, a 1-pixel frame give 20*5+2+4 = 106; an empty list still gets one row, 26.
    m_results->setFixedHeight(rowHeight * int(qMax<qsizetype>(1, lines.size())) + 2 * m_results->frameWidth() + 4);
}

// Every caption and visibility here comes from the validator's state, so calling it after any
// check brings the window in line with that check.
void ValidateTestsWindow::refresh()
{
    m_status->setText(m_validator.status());
    m_standards->setText(m_validator.standardsCaption());
    m_tests->setText(m_validator.testsCaption());
    m_logic->setText(m_validator.logicCaption());
    const ValidationGridModel &g = m_validator.grid();
    m_grid->setVisible(m_validator.gridShown());
    for (int c = 0; c < kValidationColumnCount; ++c)
        m_grid->setColumnHidden(c, !g.isShown(ValidationColumn(c)));
    // Columns are measured only when the grid is visible.
    if (m_validator.gridShown())
        m_grid->resizeColumnsToContents();
    for (int k = 0; k < m_legends.size(); ++k)
        m_legends.at(k)->setVisible(m_validator.legend() == std::optional<BlankKind>(BlankKind(k)));
}

} // namespace rw
