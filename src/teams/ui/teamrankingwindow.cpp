/*
 * Shows a show's ranked teams in a read-only grid and writes them to a spreadsheet workbook when
 * asked. The constructor fills a TextGridModel with teams::gridLines, sizes the columns and wires
 * three buttons; the save, font and starters prompts sit behind the public function members so
 * they can be swapped. exportWorkbook reads the show's class results, builds the workbook with the
 * chosen font and writes it, asking for section starters as it goes. openTeamRanking reads the
 * show and runs teams::openRanking first, and opens the window only when both succeed.
 */
#include "teamrankingwindow.h"

#include "datastore.h"
#include "exportfiledialog.h"
#include "exportfilenames.h"
#include "outputfont.h"
#include "sectionstarters.h"
#include "sectionstartersdialog.h"
#include "sheettexts.h"
#include "teamworkbook.h"
#include "textgridmodel.h"
#include "xlsxfile.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {
// Point size used both for choosing the output font and for the workbook's font factor, so the two
// always agree.
constexpr int kPointSize = 10;
// Team, Rider, Membership No., Horse and Registration No. fit their texts.
const QList<int> kTextColumns{2, 3, 4, 5, 6};
} // namespace

// The teams are moved into the window and kept as given; the grid, the workbook and its sizing all
// read this one list.
TeamRankingWindow::TeamRankingWindow(DataStore &store, const ShowRow &show, QList<teams::Team> teams, bool unranked,
                                     QWidget *parent)
    : QDialog(parent), m_store(store), m_show(show), m_teams(std::move(teams)),
      m_fontName(workbooks::kDefaultFontName)
{
    // The unranked flag only changes the caption; the grid is built the same either way.
    setWindowTitle(teams::rankingCaption(unranked, show.startDate));
    auto *layout = new QVBoxLayout(this);

    m_model = new TextGridModel(teams::kGridTitles, this);
    QList<TextGridModel::Row> rows;
    // Every grid line gets 0 as its row key; the grid here is only read, never edited.
    for (const QStringList &line : teams::gridLines(m_teams))
        rows.append({0, line});
    m_model->setRows(rows);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    // With Tab navigation off, Tab leaves the grid for the buttons instead of moving between
    // cells, which is why the tab order below starts at the grid.
    m_grid->setTabKeyNavigation(false); // Tab goes on to the buttons
    m_grid->setWordWrap(false);
    layout->addWidget(m_grid);
    sizeColumns();

    auto *buttons = new QHBoxLayout;
    m_export = new QPushButton(QStringLiteral("Export to Spreadsheet"), this);
    m_font = new QPushButton(QStringLiteral("Change Output Font"), this);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    for (QPushButton *b : {m_export, m_font, close}) {
        // No button is auto-default, so Enter in the grid does not trigger an export or close the
        // window.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(m_export, &QPushButton::clicked, this, &TeamRankingWindow::exportWorkbook);
    connect(m_font, &QPushButton::clicked, this, &TeamRankingWindow::changeOutputFont);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(m_grid, m_export);
    setTabOrder(m_export, m_font);
    setTabOrder(m_font, close);

    // The default prompts; a replacement assigned after construction takes their place for later
    // clicks.
    askFileName = [this](const QString &proposed) {
        return askExportFileName(this, exportfiles::workbookDefaults(m_store.paths().output, proposed));
    };
    chooseFont = [this](const QString &current) { return workbooks::chooseOutputFont(this, current, kPointSize); };
    askStarters = [this](const QString &classText, const QString &sectionText) {
        StartersDialogPrompts startersPrompts(m_store.prompts(), this);
        return exports::askSectionStarters(startersPrompts, classText, sectionText);
    };
    // The window fits the columns plus a 40-pixel margin, up to 1300 pixels wide: columns
    // totalling 900 pixels give a 940-pixel window, and 1500 pixels gives 1300.
    resize(qMin(1300, m_grid->horizontalHeader()->length() + 40), 560);
    m_grid->setFocus();
    // Selecting the first row, when there is one, gives the keyboard a starting point; an empty
    // ranking leaves nothing selected.
    if (m_model->rowCount() > 0)
        m_grid->selectRow(0);
}

void TeamRankingWindow::sizeColumns()
{
    QHeaderView *header = m_grid->horizontalHeader();
    const QFontMetrics metrics(header->font());
    for (int c = 0; c < m_model->columnCount(); ++c) {
        // Non-text columns start from the header title's pixel width plus 5.
        int width = metrics.horizontalAdvance(teams::kGridTitles.at(c)) + 5;
        // Text columns are sized by character count instead, at 7 pixels a character, replacing
        // the title width: a longest text of 12 characters gives 84 pixels. The title counts as
        // two characters longer than it is.
        if (kTextColumns.contains(c)) {
            qsizetype longest = teams::kGridTitles.at(c).size() + 2;
            for (int r = 0; r < m_model->rowCount(); ++r)
                longest = std::max(longest, m_model->text(r, c).size());
            width = int(7 * longest);
        }
        // Never narrower than the title and the texts as this screen draws them.
        m_grid->resizeColumnToContents(c);
        m_grid->setColumnWidth(c, std::max(width, m_grid->columnWidth(c)));
    }
}

void TeamRankingWindow::changeOutputFont()
{
    // An empty answer from the font prompt, such as a cancel, keeps the current font.
    const QString chosen = chooseFont(m_fontName);
    if (!chosen.isEmpty())
        m_fontName = chosen;
}

void TeamRankingWindow::exportWorkbook()
{
    const QString venue = workbooks::showText(m_show.name, m_show.location);
    const QString stem = teams::proposedFileStem(m_show.startDate, venue);
    // The proposed name is built from the show's start date and venue text and placed in the
    // output folder; a cancelled save dialog returns nothing and no export happens.
    const std::optional<QString> path =
        askFileName(QDir(m_store.paths().output).filePath(stem + QStringLiteral(".xlsx")));
    if (!path)
        return;
    // The export button stays disabled until building and writing finish, so a second click cannot
    // start another export meanwhile.
    m_export->setEnabled(false);
    teams::TeamWorkbookOptions o;
    o.showText = venue;
    o.fontName = m_fontName;
    o.fontFactor = workbooks::fontFactor(m_fontName, kPointSize);
    // The first argument is not used; the section is turned into its display text before the
    // starters prompt sees it.
    o.starters = [this](qint64, const QString &classText, const QString &section) {
        return askStarters(classText, teams::sectionText(section));
    };
    Prompts &prompts = m_store.prompts();
    QString error;
    bool written = false;
    rowrules::guarded(m_store, [&] {
        const workbooks::Workbook book =
            teams::buildTeamWorkbook(teams::readClassResults(m_store.db(), m_show.showIndex), m_teams, o, prompts);
        // written is only set when the builder returns, so an exception in the builder or the
        // reader leaves it false.
        written = workbooks::writeXlsx(book, *path, &error);
        return Outcome::Done;
    });
    m_export->setEnabled(true);
    if (!written) {
        // An empty error text shows no message here, and the method returns quietly.
        if (!error.isEmpty())
            prompts.error(error);
        return;
    }
    prompts.information(QFileInfo(*path).fileName() + workbooks::kCreatedSuffix);
}

// Called from the Team Rank and Export command with the show already chosen.
void openTeamRanking(DataStore &store, qint64 showIndex, QWidget *parent)
{
    const std::optional<ShowRow> show = ShowRow::read(store.db(), showIndex);
    // A show that cannot be read opens nothing and shows nothing here.
    if (!show)
        return;
    bool unranked = false;
    // openRanking also reports whether the result is unranked, through the out parameter; an empty
    // result means no window.
    std::optional<QList<teams::Team>> ranked = teams::openRanking(store, showIndex, show->startDate, &unranked);
    if (!ranked)
        return;
    TeamRankingWindow w(store, *show, std::move(*ranked), unranked, parent);
    w.exec();
}

} // namespace rw
