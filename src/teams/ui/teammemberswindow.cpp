/*
 * Dialog for putting a show's listed entries into teams. The two top buttons refill the left grid
 * through listMembers, as either unallocated entries or entries by team, and record in m_listed
 * which list is shown. The right grid holds the teams by name, read once on opening. A double
 * click or Enter on a team passes the keys of the selected left rows to assignTeam. When that
 * reports Done, the same list is reloaded, so moved entries show their new place. Nothing can be
 * assigned until a list button has been pressed.
 */
#include "teammemberswindow.h"

#include "datastore.h"
#include "formats.h"
#include "registerrows.h"
#include "teamranking.h"
#include "textgridmodel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {

const QString kStart = QStringLiteral("Click on a button to start");
const QString kSelectHelp = QStringLiteral(
    "Select a record, or multiple records, from the table below. A left mouse click selects the record. Press the "
    "ctrl key and left mouse click to add a record to the selection.");
const QString kTeamHelp =
    QStringLiteral("Double click on a Team Name below to change the records selected in the lefthand table.");

// Grids are read-only and select whole rows. With tab key navigation off, Tab leaves the grid
// instead of moving between cells.
QTableView *makeGrid(TextGridModel *model, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    return view;
}

} // namespace

TeamMembersWindow::TeamMembersWindow(DataStore &store, const ShowRow &show, QWidget *parent)
    : QDialog(parent), m_store(store), m_show(show)
{
    setWindowTitle(teams::kMembersCaption + teams::kForTheShowOn + formats::date(show.startDate));
    auto *layout = new QVBoxLayout(this);
    m_top = new QLabel(kStart, this);
    m_top->setWordWrap(true);
    layout->addWidget(m_top);
    auto *buttons = new QHBoxLayout;
    m_unallocated = new QPushButton(QStringLiteral("List Unallocated"), this);
    m_teamList = new QPushButton(QStringLiteral("List Teams"), this);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    for (QPushButton *b : {m_unallocated, m_teamList, close}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    auto *lists = new QHBoxLayout;
    // The entries grid starts with an empty model, which list() replaces on each button press.
    m_entriesModel = new TextGridModel({}, this);
    m_entries = makeGrid(m_entriesModel, this);
    m_entries->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lists->addWidget(m_entries, 3);
    auto *right = new QVBoxLayout;
    m_teamsText = new QLabel(kTeamHelp, this);
    m_teamsText->setWordWrap(true);
    right->addWidget(m_teamsText);
    m_teamsModel = new TextGridModel({QStringLiteral("Team Name")}, this);
    QList<TextGridModel::Row> names;
    // Each row keeps the team's key, which assignCurrentTeam reads back.
    for (const TeamRow &t : TeamRow::byName(store.db()))
        names.append({t.teamFcc, {t.teamName}});
    m_teamsModel->setRows(names);
    m_teams = makeGrid(m_teamsModel, this);
    m_teams->setSelectionMode(QAbstractItemView::SingleSelection);
    m_teams->horizontalHeader()->setStretchLastSection(true);
    // The filter lets Enter on the teams grid act like a double click.
    m_teams->installEventFilter(this);
    right->addWidget(m_teams);
    lists->addLayout(right, 1);
    layout->addLayout(lists, 1);
    // The grids and their help stay hidden until the first list is shown.
    m_entries->hide();
    m_teams->hide();
    m_teamsText->hide();

    connect(m_unallocated, &QPushButton::clicked, this, [this] { list(teams::MemberList::Unallocated); });
    connect(m_teamList, &QPushButton::clicked, this, [this] { list(teams::MemberList::Teams); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_teams, &QTableView::doubleClicked, this, &TeamMembersWindow::assignCurrentTeam);
    setTabOrder(m_unallocated, m_teamList);
    setTabOrder(m_teamList, close);
    setTabOrder(close, m_entries);
    setTabOrder(m_entries, m_teams);
    resize(1100, 600);
    m_unallocated->setFocus();
}

void TeamMembersWindow::sizeColumns(const teams::MemberListing &listing)
{
    const QFontMetrics metrics(m_entries->horizontalHeader()->font());
    for (int c = 0; c < listing.titles.size(); ++c) {
        // Each column takes the largest of three widths: the title plus 5 pixels, the grid's own
        // fit, and for text columns 7 pixels per character of the longest text, never fewer than
        // the title's length plus 2. A text column titled with 6 characters whose longest entry is
        // 20 gets 140.
        int width = metrics.horizontalAdvance(listing.titles.at(c)) + 5;
        if (listing.textColumns.contains(c)) {
            qsizetype longest = listing.titles.at(c).size() + 2;
            for (const TextGridModel::Row &r : listing.rows)
                longest = std::max(longest, r.texts.value(c).size());
            width = int(7 * longest);
        }
        // Never narrower than the title and the texts as this screen draws them.
        m_entries->resizeColumnToContents(c);
        m_entries->setColumnWidth(c, std::max(width, m_entries->columnWidth(c)));
    }
}

void TeamMembersWindow::list(teams::MemberList which)
{
    // The current key is read from the old model before it is replaced.
    const qint64 current = m_entriesModel->key(m_entries->currentIndex().row());
    const teams::MemberListing listing = teams::listMembers(m_store.db(), m_show.showIndex, which);
    TextGridModel *old = m_entriesModel;
    m_entriesModel = new TextGridModel(listing.titles, this);
    m_entriesModel->setRows(listing.rows);
    m_entries->setModel(m_entriesModel);
    // The old model is released only after the view has the new one.
    old->deleteLater();
    sizeColumns(listing);
    m_top->setText(kSelectHelp);
    m_entries->show();
    m_teams->show();
    m_teamsText->show();
    // The team list comes back on the row it was on; a new list starts at the top.
    int row = 0;
    // Only a repeat of the Teams list goes back to the remembered entry. A key no longer listed
    // falls back to row 0 through the max.
    if (m_listed == which && which == teams::MemberList::Teams && current != 0)
        row = std::max(0, m_entriesModel->rowOfKey(current));
    m_listed = which;
    if (m_entriesModel->rowCount() > 0)
        m_entries->setCurrentIndex(m_entriesModel->index(row, 0));
    // The cursor is left on the row with nothing selected, so entries must be picked afresh before
    // a team is given.
    m_entries->clearSelection();
    if (m_entriesModel->rowCount() > 0)
        m_entries->selectionModel()->setCurrentIndex(m_entriesModel->index(row, 0), QItemSelectionModel::NoUpdate);
    (which == teams::MemberList::Teams ? m_teamList : m_unallocated)->setFocus();
}

void TeamMembersWindow::assignCurrentTeam()
{
    // Before either list has been shown there are no entries to assign.
    if (!m_listed)
        return;
    const qint64 team = m_teamsModel->key(m_teams->currentIndex().row());
    // A key of 0 is taken as no team under the cursor.
    if (team == 0)
        return;
    QList<qint64> selected;
    for (const QModelIndex &i : m_entries->selectionModel()->selectedRows())
        selected << m_entriesModel->key(i.row());
    // On any outcome but Done, the grid is left as it was.
    if (teams::assignTeam(m_store, selected, team) != Outcome::Done)
        return;
    list(*m_listed);
}

bool TeamMembersWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a team name does what a double click does.
    if (watched == m_teams && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            assignCurrentTeam();
            // Enter is consumed so it goes no further than this.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void openTeamMembers(DataStore &store, qint64 showIndex, QWidget *parent)
{
    const std::optional<ShowRow> show = ShowRow::read(store.db(), showIndex);
    // An unreadable show opens no window.
    if (!show)
        return;
    TeamMembersWindow w(store, *show, parent);
    w.exec();
}

} // namespace rw
