/*
 * Builds the entries or results publishing dialog for one show. Its grid previews the workbook
 * that the web page and spreadsheet are made from, read from the store by showRows. For results,
 * publishing stays disabled until a ranking order is chosen. If any result carries an invalid
 * e-mail, the window lists the addresses instead and disables publishing. A short e-mail route
 * uploads the table, shows it, then sends it as batch 1 after the signature step, and
 * setTransferring locks the controls during each transfer.
 */
#include "publishwindow.h"

#include "accountsettings.h"
#include "datastore.h"
#include "emailmailing.h"
#include "enternavigation.h"
#include "entriespage.h"
#include "exportfiledialog.h"
#include "exportfilenames.h"
#include "formats.h"
#include "htmltable.h"
#include "pagefiles.h"
#include "prompts.h"
#include "showrow.h"
#include "showsummary.h"
#include "transferpanel.h"
#include "xlsxfile.h"

#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace rw::publishing {

namespace {

// Shows is not handled here and gets the results caption, but the constructor asserts it never
// comes in.
QString captionOf(PageKind kind)
{
    return kind == PageKind::Entries ? QStringLiteral("Create an Entries List for Publishing")
                                     : QStringLiteral("Create a Results List for Publishing");
}

// The sheet's visible columns from `titleRow` on into the grid (titles as
// the header when titleRow > 0); a row merged across (a group title) spans
// the grid.
void fillFromSheet(QTableView &view, QStandardItemModel &model, const workbooks::Sheet &sheet, int titleRow)
{
    // Spans are cleared first, so group rows from an earlier fill cannot span the new rows.
    view.clearSpans();
    int lastRow = 0;
    int lastColumn = 0;
    // The bounds come from the cells present; sheet rows and columns are numbered from 1.
    for (const auto &[at, cell] : sheet.cells()) {
        lastRow = std::max(lastRow, at.first);
        lastColumn = std::max(lastColumn, at.second);
    }
    QList<int> columns;
    // Hidden sheet columns are dropped, so grid column i is columns[i], not sheet column i + 1.
    for (int c = 1; c <= lastColumn; ++c)
        if (!sheet.hiddenColumns().count(c))
            columns << c;
    model.clear();
    model.setColumnCount(int(columns.size()));
    QStringList titles;
    for (int c : columns) {
        // A titleRow of 0 gives empty headers.
        const workbooks::Cell *cell = titleRow > 0 ? sheet.find(titleRow, c) : nullptr;
        titles << (cell ? cellText(*cell) : QString());
    }
    model.setHorizontalHeaderLabels(titles);
    // Sheet row r becomes model row r - titleRow - 1; with titleRow 4, sheet row 5 is model row 0.
    for (int r = titleRow + 1; r <= lastRow; ++r) {
        QList<QStandardItem *> items;
        for (int c : columns) {
            const workbooks::Cell *cell = sheet.find(r, c);
            auto *item = new QStandardItem(cell ? cellText(*cell) : QString());
            // A cell's fill colour carries over as the item background.
            if (cell && !cell->style.fill.isEmpty())
                item->setBackground(QColor(cell->style.fill));
            item->setEditable(false);
            items << item;
        }
        model.appendRow(items);
    }
    // Only merges below the title row that start at column 1 and reach at least the visible column
    // count become full-width spans, and only when there is more than one column. A merge at sheet
    // row 7 with titleRow 4 spans model row 2.
    for (const workbooks::CellRange &m : sheet.merges())
        if (m.firstRow > titleRow && m.firstColumn == 1 && m.lastColumn >= int(columns.size()) && columns.size() > 1)
            view.setSpan(m.firstRow - titleRow - 1, 0, 1, int(columns.size()));
}

} // namespace

PublishWindow::PublishWindow(DataStore &store, PageKind kind, qint64 show, QWidget *parent)
    : QDialog(parent), m_store(store), m_kind(kind), m_show(show)
{
    Q_ASSERT(kind != PageKind::Shows); // ShowsPublishWindow
    setWindowTitle(captionOf(kind));
    auto *layout = new QVBoxLayout(this);

    // An entries window shows the show summary on top when the show row can be read.
    if (kind == PageKind::Entries) {
        if (const std::optional<ShowRow> row = ShowRow::read(store.db(), show))
            layout->addWidget(new workbooks::ShowSummary(*row, this));
    }

    if (kind == PageKind::Results) {
        auto *group = new QGroupBox(QStringLiteral("Choose Ranking Sequence"), this);
        auto *row = new QHBoxLayout(group);
        m_byClass = new QRadioButton(QStringLiteral("By &Class"), group);
        m_bySection = new QRadioButton(QStringLiteral("By &Section"), group);
        row->addWidget(m_byClass);
        row->addWidget(m_bySection);
        row->addStretch();
        layout->addWidget(group);
        // Reacts only to the button being turned on, so each order change calls chooseOrder once.
        connect(m_byClass, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                chooseOrder(ResultsOrder::ByClass);
        });
        connect(m_bySection, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                chooseOrder(ResultsOrder::BySection);
        });
    }

    m_model = new QStandardItemModel(this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid, 1);

    m_transfer = new TransferPanel(this);
    layout->addWidget(m_transfer);
    connect(m_transfer, &TransferPanel::transferring, this, &PublishWindow::setTransferring);

    // The short route of a small show's e-mails.
    auto *mail = new QHBoxLayout;
    // The same button starts the short e-mail route for either kind; only its text differs.
    m_emails = new QPushButton(kind == PageKind::Entries ? QStringLiteral("&Upload Emails")
                                                         : QStringLiteral("Create &TableOfEmails"),
                               this);
    m_sendEmails = new QPushButton(QStringLiteral("Send &Emails"), this);
    m_signatureLabel = new QLabel(QStringLiteral("This is how your emails will be signed"), this);
    m_signature = new QLineEdit(this);
    // Read-only until Change is pressed.
    m_signature->setReadOnly(true);
    m_signatureLabel->setBuddy(m_signature);
    m_change = new QPushButton(tr("C&hange"), this);
    m_ok = new QPushButton(tr("O&K"), this);
    for (QPushButton *b : {m_emails, m_sendEmails, m_change, m_ok})
        b->setAutoDefault(false);
    mail->addWidget(m_emails);
    mail->addWidget(m_sendEmails);
    mail->addWidget(m_signatureLabel);
    mail->addWidget(m_signature, 1);
    mail->addWidget(m_change);
    mail->addWidget(m_ok);
    layout->addLayout(mail);
    // Send Emails is disabled until uploadEmails reports the table ready; the signature controls
    // stay hidden until showSignature.
    m_sendEmails->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{m_signatureLabel, m_signature, m_change, m_ok})
        w->setVisible(false);
    connect(m_emails, &QPushButton::clicked, this, &PublishWindow::uploadEmails);
    connect(m_sendEmails, &QPushButton::clicked, this, &PublishWindow::showSignature);
    connect(m_change, &QPushButton::clicked, this, [this] {
        m_signature->setReadOnly(false);
        m_signature->setFocus();
    });
    connect(m_ok, &QPushButton::clicked, this, &PublishWindow::sendEmails);

    auto *buttons = new QHBoxLayout;
    m_webPage = new QPushButton(kind == PageKind::Entries ? QStringLiteral("Create Entries &Web Page")
                                                          : QStringLiteral("Create &Webpage"),
                                this);
    m_spreadsheet = new QPushButton(kind == PageKind::Entries ? QStringLiteral("Create Entries S&preadsheet")
                                                              : QStringLiteral("Create S&preadsheet"),
                                    this);
    m_abort = new QPushButton(QStringLiteral("&Abort Upload"), this);
    m_close = new QPushButton(tr("Cl&ose"), this);
    m_abort->setEnabled(false);
    for (QPushButton *b : {m_webPage, m_spreadsheet, m_abort, m_close}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // The stretch goes between Abort Upload and Close.
    buttons->insertStretch(3);
    layout->addLayout(buttons);
    connect(m_webPage, &QPushButton::clicked, this, &PublishWindow::createWebPage);
    connect(m_spreadsheet, &QPushButton::clicked, this, &PublishWindow::createSpreadsheet);
    connect(m_abort, &QPushButton::clicked, m_transfer, &TransferPanel::requestAbort);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    // Tests can replace this; by default it asks for a file name with the workbook defaults in the
    // output folder.
    askFileName = [this](const QString &proposed) {
        return askExportFileName(this, exportfiles::workbookDefaults(m_store.paths().output, proposed));
    };

    openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };

    // Sets m_hasRows, which the command uses to decide whether to run the dialog.
    showRows();
    // Enter on a focused button presses it; in a box it moves on.
    EnterNavigation::install(this);
    resize(1000, 600);
}

// Needs a usable account; the show's start date, or empty text when the show cannot be read, goes
// into the mailing, and the callback puts the e-mail table in the grid.
void PublishWindow::uploadEmails()
{
    const std::optional<FtpAccount> account = accountsettings::readUsable(m_store.paths(), m_store.prompts());
    if (!account)
        return;
    const std::optional<ShowRow> show = ShowRow::read(m_store.db(), m_show);
    const QString dates = show ? formats::date(show->startDate) : QString();
    const emails::EmailType type = m_kind == PageKind::Entries ? emails::EmailType::Times : emails::EmailType::Results;
    setTransferring(true);
    const bool ready =
        emails::shortRoute(m_store, *account, type, m_show, dates, m_transfer, [this, type] { showEmailTable(type); });
    setTransferring(false);
    // Send Emails is enabled only when the route reports the table ready.
    m_sendEmails->setEnabled(ready);
}

void PublishWindow::showEmailTable(emails::EmailType type)
{
    // Replaces the page preview; batch 0 with WholeTable takes every row of the table.
    m_grid->clearSpans();
    m_model->clear();
    const QStringList titles = emails::batchColumnTitles();
    m_model->setHorizontalHeaderLabels(titles);
    for (const emails::BatchRow &row : emails::batchRows(m_store, 0, emails::BatchRows::WholeTable)) {
        QList<QStandardItem *> items;
        for (const QString &text : emails::batchRowTexts(row)) {
            auto *item = new QStandardItem(text);
            item->setEditable(false);
            items << item;
        }
        m_model->appendRow(items);
    }
    for (int c = 0; c < titles.size(); ++c)
        m_grid->setColumnHidden(c, !emails::batchColumnShown(type, c));
    m_grid->resizeColumnsToContents();
}

void PublishWindow::showSignature()
{
    // Reloaded from the store each time the row is shown.
    m_signature->setText(emails::signatureOf(m_store));
    for (QWidget *w : std::initializer_list<QWidget *>{m_signatureLabel, m_signature, m_change, m_ok})
        w->setVisible(true);
    m_ok->setFocus();
}

void PublishWindow::sendEmails()
{
    const std::optional<FtpAccount> account = accountsettings::readUsable(m_store.paths(), m_store.prompts());
    if (!account)
        return;
    setTransferring(true);
    // The short route sends everything as batch 1.
    const bool sent = emails::sendBatch(m_store, *account,
                                        m_kind == PageKind::Entries ? emails::EmailType::Times
                                                                    : emails::EmailType::Results,
                                        1, m_signature->text(), openUrl, emails::BatchRows::All, m_transfer);
    setTransferring(false);
    // After a successful send, both buttons are disabled, so the same table is not sent again from
    // here.
    if (sent) {
        m_ok->setEnabled(false);
        m_sendEmails->setEnabled(false);
    }
}

void PublishWindow::showRows()
{
    switch (m_kind) {
    // Never reached, as the constructor asserts.
    case PageKind::Shows:
        break;
    case PageKind::Entries: {
        const std::optional<QList<EntryLine>> lines = readEntryLines(m_store, m_show);
        // With no entry lines, m_hasRows stays false.
        if (!lines || lines->isEmpty())
            return;
        const std::optional<ShowRow> show = ShowRow::read(m_store.db(), m_show);
        // Row 4 of the first sheet holds the titles, and the rows after it fill the grid.
        fillFromSheet(*m_grid, *m_model, entriesWorkbook(show ? show->location : QString(), *lines, {}).sheets().first(), 4);
        m_hasRows = true;
        break;
    }
    case PageKind::Results: {
        QString statusText;
        m_results = readShowResults(m_store, m_show, &statusText);
        if (!m_results)
            return;
        m_hasRows = true;
        status(statusText);
        // An invalid e-mail switches the grid to the address check and stops there.
        if (m_results->hasInvalidEmail) {
            showInvalidAddresses();
            return;
        }
        // Nothing is published until an order is chosen.
        m_webPage->setEnabled(false);
        m_spreadsheet->setEnabled(false);
        m_byClass->setFocus();
        break;
    }
    }
}

void PublishWindow::showInvalidAddresses()
{
    // The flag keeps setTransferring from enabling the publishing controls again.
    m_invalidAddresses = true;
    m_model->clear();
    m_grid->clearSpans();
    m_model->setHorizontalHeaderLabels({tr("Name"), tr("Email"), tr("Valid")});
    for (const ResultLine &line : m_results->lines) {
        // Rows without an e-mail are skipped, and invalid addresses are drawn in red.
        if (line.email.isEmpty())
            continue;
        QList<QStandardItem *> items{
            new QStandardItem((line.result.riderFirstName + QLatin1Char(' ') + line.result.riderSurname).trimmed()),
            new QStandardItem(line.email), new QStandardItem(line.emailValid ? tr("Yes") : tr("No"))};
        for (QStandardItem *item : items) {
            if (!line.emailValid)
                item->setForeground(Qt::red);
            item->setEditable(false);
        }
        m_model->appendRow(items);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{m_webPage, m_spreadsheet, m_byClass, m_bySection, m_emails})
        w->setEnabled(false);
}

void PublishWindow::chooseOrder(ResultsOrder order)
{
    // m_orderChosen lets setTransferring enable publishing after a transfer.
    m_order = order;
    m_orderChosen = true;
    status(orderStatus(order));
    // The grid is rebuilt from the results workbook in the new order.
    fillFromSheet(*m_grid, *m_model, resultsWorkbook(*m_results, order).sheets().first(), 4);
    m_webPage->setEnabled(true);
    m_spreadsheet->setEnabled(true);
}

QString PublishWindow::statusText() const
{
    return m_transfer->statusText();
}

void PublishWindow::setTransferring(bool on)
{
    // The order buttons exist only for results, so the null check skips them for entries.
    for (QWidget *w : std::initializer_list<QWidget *>{m_webPage, m_spreadsheet, m_close, m_byClass, m_bySection,
                                                       m_emails, m_ok})
        if (w)
            w->setEnabled(!on && !m_invalidAddresses);
    // Results without a chosen order keep publishing disabled even when idle.
    if (m_kind == PageKind::Results && !m_orderChosen) {
        m_webPage->setEnabled(false);
        m_spreadsheet->setEnabled(false);
    }
    // Close follows only the transfer, so it is enabled again even when the e-mail addresses are
    // invalid.
    m_close->setEnabled(!on);
    m_abort->setEnabled(on);
    if (on)
        m_abort->setFocus();
}

void PublishWindow::createWebPage()
{
    if (m_kind == PageKind::Results)
        status(QStringLiteral("Creating file to be transfered"));
    PageRequest request;
    request.kind = m_kind;
    request.show = m_show;
    request.order = m_order;
    // An empty path means no page was built, and nothing is published.
    const QString path = buildPage(m_store, request);
    if (path.isEmpty())
        return;
    Prompts &prompts = m_store.prompts();
    // Results ask before publishing, while entries are published at once.
    if (m_kind == PageKind::Results) {
        status(QStringLiteral("Webpage") + QStringLiteral(" Created"));
        prompts.information(QStringLiteral("Webpage") + QStringLiteral(" Created"));
        if (prompts.confirm(tr("Do you want to publish these results on the Ringwell website?"), Button::Yes | Button::No)
            != Button::Yes)
            return;
    }
    m_transfer->publishPage(m_store, path, m_kind);
}

void PublishWindow::createSpreadsheet()
{
    Prompts &prompts = m_store.prompts();
    // The show row is needed for the proposed file name; without it nothing is written.
    const std::optional<ShowRow> show = ShowRow::read(m_store.db(), m_show);
    if (!show)
        return;
    workbooks::Workbook book;
    if (m_kind == PageKind::Entries) {
        status(QStringLiteral("Create spreadsheet of all entries"));
        EntriesPageOptions options;
        options.forWebPage = false;
        // Contact columns are included only when the user answers Yes.
        options.showContactColumns =
            prompts.confirm(QStringLiteral("Do you want to include email address, phone and mobile numbers?"),
                            Button::Yes | Button::No)
            == Button::Yes;
        const std::optional<QList<EntryLine>> lines = readEntryLines(m_store, m_show);
        if (!lines || lines->isEmpty())
            return;
        book = entriesWorkbook(show->location, *lines, options);
    } else {
        status(QStringLiteral("Create spreadsheet of all entries"));
        book = resultsWorkbook(*m_results, m_order);
    }
    // The proposed name is made from the page name and the show's start date, in the output
    // folder.
    const QString proposed = QDir(m_store.paths().output)
                                 .filePath(proposedCopyName(pageNameOf(m_kind), show->startDate) + kCopyExtension);
    // nullopt from askFileName means the user cancelled the save.
    const std::optional<QString> path = askFileName(proposed);
    if (!path) {
        status(QStringLiteral("Save Cancelled"));
        return;
    }
    QString error;
    // Success is reported in the status line and failure in an error prompt.
    const bool written = workbooks::writeXlsx(book, *path, &error);
    if (written)
        status(QStringLiteral("Spreadsheet Created"));
    else
        prompts.error(m_kind == PageKind::Entries ? QStringLiteral("Module Publish Entries - \n\rSpreadsheet not created")
                                                  : QStringLiteral("Module Publish Results - \n\rSpreadsheet not created"));
}

void PublishWindow::status(const QString &text)
{
    m_transfer->showStatus(text);
}

} // namespace rw::publishing
