/*
 * Shows read-only search criteria, notes and a grid of candidates from the caller's model, from
 * which one row is picked to hand back its key. The model sits behind MatchColours, a proxy that
 * paints the cells the model flags under the match role. MatchStaysPainted keeps those cells
 * painted when their row is selected. A double click or Enter calls pick, which stores the row's
 * key and accepts, while Close rejects with the result left at 0. An event filter on the grid's
 * areas also writes the column and row under the pointer into the window title.
 */
#include "riderhorsefinderwindow.h"

#include "boxlook.h"
#include "classcolourui.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {

// The colour of a cell that holds the value sought.
const QString kMatchColour = QStringLiteral("clLime");

// Paints the cells the finder's model marks as agreeing with the values
// sought.
class MatchColours : public QIdentityProxyModel {
public:
    MatchColours(int matchRole, QObject *parent) : QIdentityProxyModel(parent), m_matchRole(matchRole) {}

    // Only the background and foreground roles of flagged cells are replaced. Every other role,
    // and unflagged cells, pass through unchanged.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole)
            && QIdentityProxyModel::data(index, m_matchRole).toBool())
            return classcolourui::forRole(kMatchColour, role);
        return QIdentityProxyModel::data(index, role);
    }

private:
    int m_matchRole;
};

// A selected candidate keeps the colour of its agreeing cells, so that the
// row the cursor is on still shows which values agree.
class MatchStaysPainted : public QStyledItemDelegate {
public:
    MatchStaysPainted(int matchRole, QObject *parent) : QStyledItemDelegate(parent), m_matchRole(matchRole) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Clearing the selected state on flagged cells only lets the style paint the proxy's match
        // colours there, while the other cells of the row still look selected.
        QStyleOptionViewItem o(option);
        if (index.data(m_matchRole).toBool())
            o.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(painter, o, index);
    }

private:
    int m_matchRole;
};

} // namespace

// The criteria keep this order, surname, first name, BD, RC then TB, and each value comes straight
// from the given row. The notes appear as labels in list order.
FinderTexts riderFinderTexts(const RiderRow &given)
{
    FinderTexts texts;
    texts.caption = QStringLiteral("Find Rider Details");
    texts.criteria = {{RiderHorseFinderWindow::tr("Surname"), given.surname},
                      {RiderHorseFinderWindow::tr("First Name"), given.firstName},
                      {RiderHorseFinderWindow::tr("BD Number"), given.bdNumber},
                      {RiderHorseFinderWindow::tr("RC Number"), given.rcNumber},
                      {RiderHorseFinderWindow::tr("TB Number"), given.tbNumber}};
    texts.notes = {QStringLiteral("No rider found with the exact search criteria. Please select one of the riders "
                                  "below. by double clicking on the appropriate row."),
                   QStringLiteral("If this is a new rider please close this screen, right click on the rider and "
                                  "select \"Insert into Rider Database\""),
                   QStringLiteral("Alternatively double click on a rider below and \"Change Rider Details\" in the "
                                  "next screen.")};
    return texts;
}

// The horse criteria follow the same pattern: name, BD number, then passport number.
FinderTexts horseFinderTexts(const HorseRow &given)
{
    FinderTexts texts;
    texts.caption = QStringLiteral("Find Horse Details");
    texts.criteria = {{RiderHorseFinderWindow::tr("Horse Name"), given.horseName},
                      {RiderHorseFinderWindow::tr("BD Number"), given.horseBDNumber},
                      {RiderHorseFinderWindow::tr("Passport Number"), given.horsePassportNumber}};
    texts.notes = {QStringLiteral("No horse found with the exact search criteria. Please select one of the horses "
                                  "below by double clicking on the appropriate row."),
                   QStringLiteral("If this is a new horse please close this screen, right click on the horse and "
                                  "select \"Insert into Horse Database\""),
                   QStringLiteral("Alternatively double click on a horse below and \"Change Horse Details\" in the "
                                  "next screen.")};
    return texts;
}

RiderHorseFinderWindow::RiderHorseFinderWindow(QAbstractItemModel *model, int keyRole, int matchRole,
                                               const FinderTexts &texts, QWidget *parent)
    : QDialog(parent), m_keyRole(keyRole)
{
    setWindowTitle(texts.caption);
    // The dialog becomes the model's parent, so the model is deleted with the window.
    model->setParent(this);
    auto *colours = new MatchColours(matchRole, this);
    colours->setSourceModel(model);

    auto *criteria = new QGroupBox(QStringLiteral("Search Criteria:"), this);
    auto *criteriaLayout = new QFormLayout(criteria);
    for (const auto &[label, value] : texts.criteria) {
        auto *box = new QLineEdit(value, criteria);
        boxlook::showReadOnly(box, true);
        // Click focus keeps the criteria boxes out of the Tab chain, so the keyboard stays with
        // the grid.
        box->setFocusPolicy(Qt::ClickFocus);
        boxlook::fitText(box);
        auto *l = new QLabel(label, criteria);
        l->setBuddy(box);
        criteriaLayout->addRow(l, box);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    for (const QString &note : texts.notes) {
        auto *l = new QLabel(note, this);
        l->setWordWrap(true);
        layout->addWidget(l);
    }

    m_grid = new QTableView(this);
    m_grid->setModel(colours);
    m_grid->setItemDelegate(new MatchStaysPainted(matchRole, m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of moving between cells.
    m_grid->setTabKeyNavigation(false);
    m_grid->resizeColumnsToContents();
    // The title row picks nothing: its pointer says so.
    m_grid->horizontalHeader()->setCursor(Qt::ForbiddenCursor);
    // Mouse tracking makes MouseMove arrive with no button held, and the filters on the three
    // viewports feed showPosition.
    for (QWidget *area : {m_grid->viewport(), m_grid->horizontalHeader()->viewport(),
                          m_grid->verticalHeader()->viewport()}) {
        area->setMouseTracking(true);
        area->installEventFilter(this);
    }
    // The grid itself is watched only for Enter.
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::doubleClicked, this, &RiderHorseFinderWindow::pick);
    // The first row is made current so that Enter works at once. An empty model leaves no current
    // index, and pick then ignores Enter.
    if (colours->rowCount() > 0)
        m_grid->setCurrentIndex(colours->index(0, 0));
    layout->addWidget(m_grid, 1);

    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    m_grid->setFocus();
    // As wide as the candidates' columns, within a 1366x768 screen.
    int columns = m_grid->verticalHeader()->sizeHint().width() + 2 * m_grid->frameWidth() + 40;
    for (int c = 0; c < colours->columnCount(); ++c)
        columns += m_grid->columnWidth(c);
    resize(qBound(720, columns, 1300), 540);
}

void RiderHorseFinderWindow::pick(const QModelIndex &index)
{
    // An invalid index keeps the window open with no result.
    if (!index.isValid())
        return;
    m_result = index.data(m_keyRole).toLongLong();
    accept();
}

void RiderHorseFinderWindow::showPosition(QObject *over, const QPoint &pos)
{
    // Counted as the grid counts them: the indicator column and the title
    // row are 0.
    if (over == m_grid->verticalHeader()->viewport()) {
        // Over the row header the column is 0, and below the last row rowAt gives -1, so the row
        // shows 0.
        setWindowTitle(QStringLiteral("col: %1, row: %2").arg(0).arg(m_grid->rowAt(pos.y()) + 1));
        return;
    }
    const bool titleRow = over == m_grid->horizontalHeader()->viewport();
    const int column = m_grid->columnAt(pos.x());
    // Over the title row the row is 0. The column is columnAt plus one, so past the last column it
    // shows 0.
    const int row = titleRow ? 0 : m_grid->rowAt(pos.y()) + 1;
    const QString title = m_grid->model()->headerData(column, Qt::Horizontal).toString();
    setWindowTitle(QStringLiteral("col: %1, row: %2, title: %3").arg(column + 1).arg(row).arg(title));
}

bool RiderHorseFinderWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Pointer moves come only from the three viewports, because the grid itself is filtered for
    // keys.
    if (event->type() == QEvent::MouseMove && watched != m_grid)
        showPosition(watched, static_cast<QMouseEvent *>(event)->position().toPoint());
    // Enter takes the current candidate, as a double click does.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pick(m_grid->currentIndex());
            // Returning true consumes Enter so it reaches nothing else.
            return true;
        }
    }
    // Every other event goes on to QDialog's own handling.
    return QDialog::eventFilter(watched, event);
}

} // namespace rw
