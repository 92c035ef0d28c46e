/*
 * Builds the One Day Event export dialog for one show. Picking Start Times or Blank for Results
 * counts the show's event entries, and Export and the font button are enabled only when there is
 * at least one. Export proposes a file name from the show's start date and the format's title, and
 * asks for the path through askFileName. It then builds the workbook with the chosen font and a
 * progress callback, and writes it as xlsx. m_format and m_fontName carry the user's choices from
 * the radio buttons and the font dialog into exportWorkbook.
 */
#include "eventsheetwindow.h"

#include "datastore.h"
#include "exportfiledialog.h"
#include "exportfilenames.h"
#include "outputfont.h"
#include "sheettexts.h"
#include "showsummary.h"
#include "xlsxfile.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rw::workbooks {

namespace {
// The sheet's point size, used both for the font dialog's starting size and for the width factor.
constexpr int kPointSize = 12;
} // namespace

EventSheetWindow::EventSheetWindow(DataStore &store, const ShowRow &show, QWidget *parent)
    : QDialog(parent), m_store(store), m_show(show), m_fontName(kDefaultFontName)
{
    setWindowTitle(QStringLiteral("One Day Event Export"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ShowSummary(show, this));
    auto *formatBox = new QGroupBox(QStringLiteral("Select Export Format"), this);
    auto *formatLayout = new QVBoxLayout(formatBox);
    m_startTimes = new QRadioButton(QStringLiteral("Start Times"), formatBox);
    m_blank = new QRadioButton(QStringLiteral("Blank for Results"), formatBox);
    formatLayout->addWidget(m_startTimes);
    formatLayout->addWidget(m_blank);
    layout->addWidget(formatBox);
    connect(m_startTimes, &QRadioButton::clicked, this, [this] { chooseFormat(EventFormat::StartTimes); });
    connect(m_blank, &QRadioButton::clicked, this, [this] { chooseFormat(EventFormat::BlankForResults); });

    auto *buttons = new QHBoxLayout;
    m_export = new QPushButton(QStringLiteral("Export"), this);
    m_font = new QPushButton(QStringLiteral("Change Output Font"), this);
    auto *close = new QPushButton(tr("Close"), this);
    // Both stay off until a format is chosen, because chooseFormat is what checks that the show
    // has entries.
    m_export->setEnabled(false);
    m_font->setEnabled(false);
    m_export->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(m_export);
    buttons->addWidget(m_font);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    auto *status = new QHBoxLayout;
    m_status = new QLabel(QStringLiteral("Select Export Format"), this);
    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    status->addWidget(m_status, 1);
    status->addWidget(m_progress, 1);
    layout->addLayout(status);

    connect(m_export, &QPushButton::clicked, this, &EventSheetWindow::exportWorkbook);
    connect(m_font, &QPushButton::clicked, this, [this] {
        const QString chosen = chooseOutputFont(this, m_fontName, kPointSize);
        if (!chosen.isEmpty())
            m_fontName = chosen;
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The default asks through the export save dialog, starting in the store's output folder.
    askFileName = [this](const QString &proposed) {
        return askExportFileName(this, exportfiles::workbookDefaults(m_store.paths().output, proposed));
    };
    m_startTimes->setFocus();
}

QString EventSheetWindow::statusText() const
{
    return m_status->text();
}

void EventSheetWindow::chooseFormat(EventFormat format)
{
    m_format = format;
    m_status->setText(eventStatusText(format));
    const int count = eventEntryCount(m_store, m_show.showIndex);
    // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator, so the maximum
    // is at least 1. With no entries, count is 0, the maximum becomes 1, both buttons are disabled
    // and the error is shown.
    m_progress->setMaximum(std::max(1, count));
    m_progress->setValue(0);
    m_export->setEnabled(count > 0);
    m_font->setEnabled(count > 0);
    if (count == 0)
        m_store.prompts().error(kNoEventEntries);
}

void EventSheetWindow::exportWorkbook()
{
    const QString stem = proposedStem(m_show.startDate, eventSheetTitle(m_format));
    const std::optional<QString> path =
        askFileName(QDir(m_store.paths().output).filePath(stem + QStringLiteral(".xlsx")));
    if (!path)
        return;
    // The buttons are disabled while the workbook is built and written, so a second export cannot
    // start; they are enabled again whatever the outcome.
    m_export->setEnabled(false);
    m_font->setEnabled(false);
    EventSheetOptions o;
    o.format = m_format;
    o.fontName = m_fontName;
    o.fontFactor = fontFactor(m_fontName, kPointSize);
    o.progress = [this](int n) { m_progress->setValue(n); };
    // If this returns nothing, written is false and error stays empty, so the method returns
    // without a message.
    const std::optional<Workbook> book = buildEventWorkbook(m_store, m_show.showIndex, o);
    QString error;
    const bool written = book && writeXlsx(*book, *path, &error);
    m_export->setEnabled(true);
    m_font->setEnabled(true);
    if (!written) {
        if (!error.isEmpty())
            m_store.prompts().error(error);
        return;
    }
    m_store.prompts().information(stem + kCreatedSuffix);
    m_status->setText(QStringLiteral("Export Completed"));
}

} // namespace rw::workbooks
