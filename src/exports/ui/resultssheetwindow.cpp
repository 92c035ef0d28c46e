/*
 * Builds the results-sheet export dialog. Section check boxes are laid out in columns of six, and
 * an All Sections box ticks them all. Radio buttons give the sort order within each section. The
 * grid model's columns depend on whether the results are scored. Export checks that at least one
 * section and one order are chosen, reads the rows, and shows them in the grid. It then asks for a
 * file name and writes the workbook with the chosen font, its width factor and the starters
 * source. The mode and the starters source are fixed at construction.
 */
#include "resultssheetwindow.h"

#include "datastore.h"
#include "exportfiledialog.h"
#include "exportfilenames.h"
#include "outputfont.h"
#include "sheettexts.h"
#include "textgridmodel.h"
#include "showsummary.h"
#include "xlsxfile.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rw::workbooks {

namespace {
// The results sheet's point size, used both for the font dialog and for fontFactor.
constexpr int kPointSize = 10;
// Checkbox index i goes to row i % 6 and column i / 6. For example, the eighth section (i = 7)
// lands in row 1, column 1.
constexpr int kSectionsPerColumn = 6;

QStringList gridHeadings(ResultsMode mode)
{
    QStringList h{QObject::tr("Class"), QObject::tr("Section"), QObject::tr("Start"), QObject::tr("Bridle"),
                  QObject::tr("Rider"), QObject::tr("Horse")};
    // Scored mode adds three columns, so the headings match the texts that gridRows appends.
    if (mode == ResultsMode::Scored)
        h << QObject::tr("Place") << QObject::tr("Total") << QObject::tr("%");
    return h;
}

// The rows the workbook is made of, as the grid lists them.
QList<TextGridModel::Row> gridRows(const QList<ResultsRow> &rows, ResultsMode mode)
{
    QList<TextGridModel::Row> out;
    out.reserve(rows.size());
    for (const ResultsRow &r : rows) {
        TextGridModel::Row g;
        g.texts << r.identifier << r.section << clockTime(r.startTime) << QString::number(r.bridleNumber)
                << r.riderFirstName + QLatin1Char(' ') + r.riderSurname << r.horseName;
        if (mode == ResultsMode::Scored) {
            // A rank or total of 0 is shown as an empty cell. A zero total also blanks the
            // percentage, which otherwise has two decimals, for example 67.5 shows as 67.50.
            g.texts << (r.sectionRank > 0 ? QString::number(r.sectionRank) : QString())
                    << (r.totalPoints > 0 ? QString::number(r.totalPoints) : QString())
                    << (r.totalPoints > 0 ? QString::number(r.percentage, 'f', 2) : QString());
        }
        out << g;
    }
    return out;
}
} // namespace

ResultsSheetWindow::ResultsSheetWindow(DataStore &store, const ShowRow &show, ResultsMode mode,
                                       const QStringList &sections, StartersSource starters, QWidget *parent)
    : QDialog(parent), m_store(store), m_show(show), m_mode(mode), m_starters(std::move(starters)),
      m_fontName(kDefaultFontName)
{
    setWindowTitle(QStringLiteral("Excel Format Show Export"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ShowSummary(show, this));

    auto *choices = new QHBoxLayout;
    auto *sectionBox = new QGroupBox(QStringLiteral("Sections"), this);
    auto *grid = new QGridLayout(sectionBox);
    for (int i = 0; i < sections.size(); ++i) {
        auto *box = new QCheckBox(sections.at(i), sectionBox);
        grid->addWidget(box, i % kSectionsPerColumn, i / kSectionsPerColumn);
        m_sections << box;
    }
    m_all = new QCheckBox(QStringLiteral("All Sections"), sectionBox);
    // Placed in the row after the longest column, with a column span of -1 so it stretches across
    // every column.
    grid->addWidget(m_all, kSectionsPerColumn, 0, 1, -1);
    // Acts as a one-shot action rather than a state: ticking it ticks every section and then
    // unticks itself. The untick fires toggled(false), which returns at once.
    connect(m_all, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        for (QCheckBox *b : std::as_const(m_sections))
            b->setChecked(true);
        m_all->setChecked(false);
    });
    choices->addWidget(sectionBox);

    auto *orderBox = new QGroupBox(QStringLiteral("Sequence Options within each Section"), this);
    auto *orderLayout = new QVBoxLayout(orderBox);
    // The buttons are added in allSequences() order. This is what lets sequenceButton index by
    // int(s), and lets exportWorkbook map a button index back with allSequences().at.
    for (ResultsSequence s : allSequences()) {
        auto *b = new QRadioButton(sequenceName(s), orderBox);
        orderLayout->addWidget(b);
        m_sequences << b;
    }
    const bool scored = mode == ResultsMode::Scored;
    // Scored results default to section place order. Entries default to start time, and place
    // order is disabled because entries have no places.
    sequenceButton(scored ? ResultsSequence::SectionPlace : ResultsSequence::StartTime)->setChecked(true);
    sequenceButton(ResultsSequence::SectionPlace)->setEnabled(scored);
    choices->addWidget(orderBox);
    layout->addLayout(choices);

    auto *text = new QLabel(modeText(mode), this);
    text->setWordWrap(true);
    layout->addWidget(text);

    // Export lists here the rows it writes.
    m_rows = new TextGridModel(gridHeadings(mode), this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_rows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumHeight(160);
    layout->addWidget(m_grid, 1);

    auto *buttons = new QHBoxLayout;
    m_export = new QPushButton(QStringLiteral("Export"), this);
    m_export->setDefault(true);
    m_font = new QPushButton(QStringLiteral("Change Output Font"), this);
    auto *close = new QPushButton(tr("Close"), this);
    buttons->addStretch();
    buttons->addWidget(m_export);
    buttons->addWidget(m_font);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(m_export, &QPushButton::clicked, this, &ResultsSheetWindow::exportWorkbook);
    connect(m_font, &QPushButton::clicked, this, [this] {
        const QString chosen = chooseOutputFont(this, m_fontName, kPointSize);
        if (!chosen.isEmpty())
            m_fontName = chosen;
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    askFileName = [this](const QString &proposed) {
        return askExportFileName(this, exportfiles::workbookDefaults(m_store.paths().output, proposed));
    };
    // Wide enough for the grid's columns at once; fits a 1366x768 screen.
    resize(900, 660);
    // With no sections there is no box to focus.
    if (!m_sections.isEmpty())
        m_sections.first()->setFocus();
}

void ResultsSheetWindow::exportWorkbook()
{
    Prompts &prompts = m_store.prompts();
    QStringList ticked;
    for (QCheckBox *b : std::as_const(m_sections))
        if (b->isChecked())
            ticked << b->text();
    // Whitespace is not involved here: ticked holds the check box texts as they stand.
    if (ticked.isEmpty()) {
        prompts.warning(QStringLiteral("Please select at least one Section"));
        if (!m_sections.isEmpty())
            m_sections.first()->setFocus();
        return;
    }
    // Keeps the index of the last checked button, or -1 if none is checked.
    int sequence = -1;
    for (int i = 0; i < m_sequences.size(); ++i)
        if (m_sequences.at(i)->isChecked())
            sequence = i;
    if (sequence < 0) {
        prompts.warning(QStringLiteral("Please select a sort sequence"));
        return;
    }
    // Export is disabled while the rows are read and the file is asked for.
    m_export->setEnabled(false);
    const QList<ResultsRow> rows =
        readResultsRows(m_store, m_show.showIndex, m_mode, ticked, allSequences().at(sequence));
    // The grid is filled before the save dialog opens, so the user sees the rows even if they then
    // cancel.
    m_rows->setRows(gridRows(rows, m_mode));
    m_grid->resizeColumnsToContents();
    const QString stem = proposedStem(m_show.startDate, showText(m_show.name, m_show.location));
    const std::optional<QString> path =
        askFileName(QDir(m_store.paths().output).filePath(stem + QStringLiteral(".xlsx")));
    if (!path) {
        // A cancelled save leaves the window ready for another try.
        m_export->setEnabled(true);
        return;
    }
    // The font button is disabled only once a path is chosen, while the workbook is built and
    // written.
    m_font->setEnabled(false);
    ResultsSheetOptions o;
    o.mode = m_mode;
    o.showText = showText(m_show.name, m_show.location);
    o.showStartDate = m_show.startDate;
    o.fontName = m_fontName;
    o.fontFactor = fontFactor(m_fontName, kPointSize);
    o.starters = m_starters;
    QString error;
    // The prompts are passed into the build, so messages can be shown while the sheet is made.
    const bool written = writeXlsx(buildResultsWorkbook(rows, o, prompts), *path, &error);
    m_export->setEnabled(true);
    m_font->setEnabled(true);
    if (!written) {
        prompts.error(error);
        return;
    }
    prompts.information(stem + kCreatedSuffix);
}

} // namespace rw::workbooks
