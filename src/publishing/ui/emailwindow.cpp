/*
 * Runs the e-mail mailing dialog as a small state machine over a few members: m_batch (0 until a
 * batch is chosen), m_uploaded, m_signing, m_resending and m_transferring. Choosing recipients
 * cuts batches in the store. Activating a list item selects a batch, runs Re-Batch or starts
 * re-sending. Process Selection uploads the batch file, Send Emails shows the signature, and OK
 * sends. Each step that changes state then refreshes the views through showBatchedChoice,
 * fillBatchList and updateButtons, and updateButtons alone decides from that state which controls
 * are enabled or visible. While a transfer runs, Abort Upload is the only button left enabled.
 */
#include "emailwindow.h"

#include "accountsettings.h"
#include "boxlook.h"
#include "datastore.h"
#include "emailmailing.h"
#include "enternavigation.h"
#include "formats.h"
#include "prompts.h"
#include "rowgrid.h"
#include "showselection.h"
#include "transferpanel.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace rw::publishing {

using emails::BatchRows;
using emails::Recipients;

namespace {

// What an item of "Select a Batch To Process" stands for.
constexpr int kReBatchItem = -1;
// Both markers are negative, so activateItem can tell them apart from the batch numbers stored in
// the same Qt::UserRole data of the list items.
constexpr int kResendItem = -2;

// Turns off Tab movement between cells, so Tab leaves the grid and the tab chain set in the
// constructor treats each grid as one stop; the last column takes the spare width.
QTableView *readOnlyGrid(QStandardItemModel *model, QWidget *parent)
{
    QTableView *grid = newRowGrid(model, parent);
    grid->setTabKeyNavigation(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// Makes one non-editable item per text, in order, ready for appendRow.
QList<QStandardItem *> rowItems(const QStringList &texts)
{
    QList<QStandardItem *> items;
    for (const QString &t : texts) {
        auto *item = new QStandardItem(t);
        item->setEditable(false);
        items << item;
    }
    return items;
}

// Joins the formatted date and time with a space; an invalid QDateTime gives an empty string, so
// the cell stays blank.
QString whenText(const QDateTime &when)
{
    return when.isValid() ? formats::date(when.date()) + QLatin1Char(' ') + formats::time(when.time()) : QString();
}

} // namespace

// Builds the header, the recipients choice and batch list on the left, the batch grid or the
// re-sending pane on the right, the transfer panel, the hidden signature row and the button row,
// then wires them and fills the first state from the store.
EmailWindow::EmailWindow(DataStore &store, emails::EmailType type, QWidget *parent)
    : QDialog(parent), m_store(store), m_type(type)
{
    const QString typeText = emails::typeText(type);
    setWindowTitle(QStringLiteral("Email ") + typeText);
    auto *layout = new QVBoxLayout(this);

    // The show and the batch size.
    auto *header = new QGridLayout;
    auto *kind = new QLabel(QStringLiteral("(Email ") + typeText + QStringLiteral(")"), this);
    QFont bold = kind->font();
    bold.setBold(true);
    kind->setFont(bold);
    header->addWidget(kind, 0, 0);
    // The venue and date labels stay empty when the mailing's show cannot be loaded.
    const std::optional<ChosenShow> show = showselection::loadShow(store, emails::mailingShow(store));
    auto *venue = new QLabel(show ? show->location : QString(), this);
    auto *dates = new QLabel(show ? show->datesText : QString(), this);
    header->addWidget(new QLabel(tr("Venue:"), this), 0, 1);
    header->addWidget(venue, 0, 2);
    header->addWidget(new QLabel(tr("Date:"), this), 1, 1);
    header->addWidget(dates, 1, 2);
    // Shown read-only, because the batch size is the constant kRecipientsPerBatch; the width is
    // four digit widths plus a margin.
    auto *perBatch = new QLineEdit(QString::number(emails::kRecipientsPerBatch), this);
    boxlook::showReadOnly(perBatch, true);
    perBatch->setMaxLength(2);
    perBatch->setFixedWidth(perBatch->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    auto *perBatchLabel = new QLabel(QStringLiteral("Emails per Batch"), this);
    perBatchLabel->setBuddy(perBatch);
    header->addWidget(perBatchLabel, 0, 3);
    header->addWidget(perBatch, 0, 4);
    m_nextBatch = new QLineEdit(this);
    boxlook::showReadOnly(m_nextBatch, true);
    m_nextBatch->setMaxLength(14);
    // Sized for text shaped like 00/00/00 00:00, which fillBatchList writes through whenText.
    m_nextBatch->setMinimumWidth(m_nextBatch->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00 00:00")) + 16);
    auto *nextLabel = new QLabel(tr("Next batch time"), this);
    nextLabel->setBuddy(m_nextBatch);
    header->addWidget(nextLabel, 1, 3);
    header->addWidget(m_nextBatch, 1, 4);
    // The venue and date column takes the spare width, so the batch boxes keep their fixed size on
    // the right.
    header->setColumnStretch(2, 1);
    layout->addLayout(header);

    auto *middle = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *group = new QGroupBox(QStringLiteral("Email Recipients"), this);
    auto *groupLayout = new QVBoxLayout(group);
    m_riders = new QRadioButton(group);
    m_owners = new QRadioButton(group);
    m_both = new QRadioButton(group);
    // Not exclusive by themselves: the arrow keys only move between them,
    // as choosing cuts the batches at once. The window keeps one checked.
    for (QRadioButton *b : {m_riders, m_owners, m_both}) {
        b->setAutoExclusive(false);
        groupLayout->addWidget(b);
    }
    left->addWidget(group);
    m_recipientsLabel = new QLabel(this);
    m_recipientsLabel->setWordWrap(true);
    left->addWidget(m_recipientsLabel);
    // Each item carries in Qt::UserRole either a batch number or one of the two negative markers.
    m_batches = new QListWidget(this);
    auto *batchesLabel = new QLabel(QStringLiteral("&Select a Batch To Process"), this);
    batchesLabel->setBuddy(m_batches);
    left->addWidget(batchesLabel);
    left->addWidget(m_batches, 1);
    middle->addLayout(left);

    auto *right = new QVBoxLayout;
    m_batchLabel = new QLabel(this);
    right->addWidget(m_batchLabel);
    m_gridModel = new QStandardItemModel(this);
    m_grid = readOnlyGrid(m_gridModel, this);
    right->addWidget(m_grid, 1);

    // Re-sending: the recipients of the batch not yet chosen, over the rows
    // chosen; Enter or a double click moves a recipient across.
    m_resendPane = new QWidget(this);
    auto *resend = new QVBoxLayout(m_resendPane);
    resend->setContentsMargins(0, 0, 0, 0);
    m_upperModel = new QStandardItemModel(this);
    // The models belong to the window and the grids to the pane, so hiding the pane hides both
    // grids together.
    m_upperGrid = readOnlyGrid(m_upperModel, m_resendPane);
    auto *upperLabel = new QLabel(tr("Recipients not yet selec&ted (Enter or double click selects)"), m_resendPane);
    upperLabel->setBuddy(m_upperGrid);
    m_lowerModel = new QStandardItemModel(this);
    m_lowerGrid = readOnlyGrid(m_lowerModel, m_resendPane);
    auto *lowerLabel = new QLabel(tr("Selected for resen&ding (Enter or double click puts back)"), m_resendPane);
    lowerLabel->setBuddy(m_lowerGrid);
    resend->addWidget(upperLabel);
    resend->addWidget(m_upperGrid, 1);
    resend->addWidget(lowerLabel);
    resend->addWidget(m_lowerGrid, 1);
    // Hidden until startResending swaps it in for the batch grid; both sit in the right column
    // with the same stretch.
    m_resendPane->setVisible(false);
    right->addWidget(m_resendPane, 1);
    middle->addLayout(right, 1);
    layout->addLayout(middle, 1);

    m_transfer = new TransferPanel(this);
    layout->addWidget(m_transfer);

    m_signatureRow = new QWidget(this);
    auto *signing = new QHBoxLayout(m_signatureRow);
    signing->setContentsMargins(0, 0, 0, 0);
    m_signature = new QLineEdit(m_signatureRow);
    boxlook::showReadOnly(m_signature, true);
    m_signature->setMaxLength(200);
    auto *signatureLabel = new QLabel(QStringLiteral("This is how your emails will be signed"), m_signatureRow);
    signatureLabel->setBuddy(m_signature);
    m_change = new QPushButton(tr("C&hange"), m_signatureRow);
    m_ok = new QPushButton(tr("O&K"), m_signatureRow);
    signing->addWidget(signatureLabel);
    signing->addWidget(m_signature, 1);
    signing->addWidget(m_change);
    signing->addWidget(m_ok);
    // Shown only while m_signing is set, which updateButtons applies.
    m_signatureRow->setVisible(false);
    layout->addWidget(m_signatureRow);

    auto *buttons = new QHBoxLayout;
    m_process = new QPushButton(tr("&Process Selection"), this);
    m_sendEmails = new QPushButton(tr("Send &Emails"), this);
    m_allSelected = new QPushButton(tr("&All Selected?"), this);
    m_cancel = new QPushButton(tr("&Cancel"), this);
    m_abort = new QPushButton(tr("Abort &Upload"), this);
    m_close = new QPushButton(tr("C&lose"), this);
    for (QPushButton *b : {m_process, m_sendEmails, m_allSelected, m_cancel, m_abort, m_close})
        buttons->addWidget(b);
    // With the stretch at index 4, after Process, Send Emails, All Selected? and Cancel, Abort
    // Upload and Close sit at the right.
    buttons->insertStretch(4);
    layout->addLayout(buttons);
    // Enter belongs to the list and the grids; no button takes it.
    for (QPushButton *b : {m_process, m_sendEmails, m_allSelected, m_cancel, m_abort, m_close, m_change, m_ok})
        b->setAutoDefault(false);
    // These two are visible only in re-sending mode; updateButtons shows them again.
    m_allSelected->setVisible(false);
    m_cancel->setVisible(false);

    // A single tab chain covers the batch grid and both re-sending grids; Qt skips hidden and
    // disabled widgets, so the chain serves either mode.
    setTabOrder(m_riders, m_owners);
    setTabOrder(m_owners, m_both);
    setTabOrder(m_both, m_batches);
    setTabOrder(m_batches, m_grid);
    setTabOrder(m_grid, m_upperGrid);
    setTabOrder(m_upperGrid, m_lowerGrid);
    setTabOrder(m_lowerGrid, m_process);
    setTabOrder(m_process, m_sendEmails);
    setTabOrder(m_sendEmails, m_signature);
    setTabOrder(m_signature, m_change);
    setTabOrder(m_change, m_ok);
    setTabOrder(m_ok, m_allSelected);
    setTabOrder(m_allSelected, m_cancel);
    setTabOrder(m_cancel, m_abort);
    setTabOrder(m_abort, m_close);

    // The init-capture copies the structured binding into the lambda, so each button calls
    // chooseRecipients with its own Recipients value.
    const std::pair<QRadioButton *, Recipients> choices[] = {
        {m_riders, Recipients::Riders}, {m_owners, Recipients::Owners}, {m_both, Recipients::Both}};
    for (const auto &[button, choice] : choices)
        connect(button, &QRadioButton::clicked, this, [this, choice = choice] { chooseRecipients(choice); });
    // The row goes to activateItem, which decides what the item stands for.
    connect(m_batches, &QListWidget::activated, this, [this](const QModelIndex &index) { activateItem(index.row()); });
    connect(m_upperGrid, &QTableView::activated, this, &EmailWindow::flagFromUpperGrid);
    connect(m_lowerGrid, &QTableView::activated, this, &EmailWindow::unflagFromLowerGrid);
    connect(m_process, &QPushButton::clicked, this, &EmailWindow::processSelection);
    connect(m_sendEmails, &QPushButton::clicked, this, &EmailWindow::showSignature);
    connect(m_change, &QPushButton::clicked, this, [this] {
        boxlook::showReadOnly(m_signature, false);
        m_signature->setFocus();
    });
    connect(m_ok, &QPushButton::clicked, this, &EmailWindow::sendEmails);
    connect(m_allSelected, &QPushButton::clicked, this, &EmailWindow::processFlagged);
    connect(m_cancel, &QPushButton::clicked, this, &EmailWindow::cancelResending);
    // Goes straight to the panel; this is the one button updateButtons enables during a transfer.
    connect(m_abort, &QPushButton::clicked, m_transfer, &TransferPanel::requestAbort);
    connect(m_close, &QPushButton::clicked, this, &EmailWindow::reject);

    // Default browser opener; sendBatch receives it when OK is pressed.
    openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };

    // A selection left from an earlier run means nothing now.
    emails::clearFlags(m_store);
    // The choice texts, the list and the buttons are filled once here and then again after every
    // state change.
    showBatchedChoice();
    fillBatchList();
    updateButtons();
    // The choice buttons are enabled only while nothing is batched, so focus starts there or on
    // the list.
    if (m_riders->isEnabled())
        m_riders->setFocus();
    else
        m_batches->setFocus();
    // Enter on a focused button presses it; in a box it moves on.
    EnterNavigation::install(this);
    resize(1200, 640);
}

// Both, and any value outside the three listed cases, falls through to m_both.
QRadioButton *EmailWindow::recipientsButton(Recipients choice) const
{
    switch (choice) {
    case Recipients::Riders: return m_riders;
    case Recipients::Owners: return m_owners;
    case Recipients::Both: break;
    }
    return m_both;
}

QString EmailWindow::statusText() const
{
    return m_transfer->statusText();
}

void EmailWindow::status(const QString &text)
{
    m_transfer->showStatus(text);
}

// The counts on the three choices; once rows are batched the choice is
// what was batched and cannot change until Re-Batch.
void EmailWindow::showBatchedChoice()
{
    // The leading '&' makes the first letter of each choice text its mnemonic.
    const emails::RecipientCounts counts = emails::recipientCounts(m_store);
    m_riders->setText(QLatin1Char('&') + emails::recipientChoiceText(Recipients::Riders, counts));
    m_owners->setText(QLatin1Char('&') + emails::recipientChoiceText(Recipients::Owners, counts));
    m_both->setText(QLatin1Char('&') + emails::recipientChoiceText(Recipients::Both, counts));
    // Because auto-exclusivity is off, this loop sets the checks itself: exactly one button when a
    // choice is batched, none otherwise.
    const std::optional<Recipients> batched = shownChoice();
    for (QRadioButton *b : {m_riders, m_owners, m_both})
        b->setChecked(batched && b == recipientsButton(*batched));
    // The second argument is true when the choice came from the store rather than from a click in
    // this window.
    m_recipientsLabel->setText(batched ? emails::recipientsLabel(*batched, !m_choiceMadeHere)
                                       : QStringLiteral("Select email recipients above"));
}

// While the store still reports batched recipients, a choice made here wins over the store's
// answer (see m_chosen). Otherwise the store's answer stands, and nullopt means nothing is
// batched.
std::optional<Recipients> EmailWindow::shownChoice() const
{
    if (m_choiceMadeHere && emails::batchedRecipients(m_store))
        return m_chosen;
    return emails::batchedRecipients(m_store);
}

void EmailWindow::fillBatchList()
{
    m_batches->clear();
    for (const emails::BatchItem &batch : emails::batchItems(m_store)) {
        auto *item = new QListWidgetItem(batch.text(), m_batches);
        item->setData(Qt::UserRole, batch.number);
        // A batch handed over is done, unless its failed e-mails are resent.
        if (batch.processed.isValid() && !m_resending)
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    // Counted before the two extra items are added, so it counts real batches only.
    const bool anyBatch = m_batches->count() > 0;
    auto *reBatch = new QListWidgetItem(QStringLiteral("Re-Batch"), m_batches);
    reBatch->setData(Qt::UserRole, kReBatchItem);
    auto *resend = new QListWidgetItem(QStringLiteral("Re-Send Failed Emails"), m_batches);
    resend->setData(Qt::UserRole, kResendItem);
    // Re-Batch and Re-Send are disabled during re-sending and when no batch exists.
    for (QListWidgetItem *item : {reBatch, resend})
        if (m_resending || !anyBatch)
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    // The box is emptied when the store reports no next batch time.
    const std::optional<QDateTime> next = emails::nextBatchOfTable(m_store);
    m_nextBatch->setText(next ? whenText(*next) : QString());
    // The first item that can be chosen is current, so Enter chooses it.
    for (int row = 0; row < m_batches->count(); ++row)
        if (m_batches->item(row)->flags() & Qt::ItemIsEnabled) {
            m_batches->setCurrentRow(row);
            break;
        }
}

void EmailWindow::chooseRecipients(Recipients choice)
{
    // A click on a non-exclusive button toggles its check, so when the choice is fixed
    // showBatchedChoice restores the checks to what is batched.
    if (emails::batchedRecipients(m_store) || m_transferring) {
        showBatchedChoice(); // a click on a fixed choice changes nothing
        return;
    }
    // A negative result means nothing was cut, and the window state is left as it was; zero goes
    // on.
    if (emails::cutBatches(m_store, choice) < 0)
        return;
    // Set after a successful cut, so shownChoice prefers m_chosen from now on.
    m_choiceMadeHere = true;
    m_chosen = choice;
    showBatchedChoice();
    fillBatchList();
    updateButtons();
    m_batches->setFocus();
}

void EmailWindow::activateItem(int row)
{
    QListWidgetItem *item = m_batches->item(row);
    // A missing row, a disabled item or a running transfer makes the activation do nothing.
    if (!item || !(item->flags() & Qt::ItemIsEnabled) || m_transferring)
        return;
    const int batch = item->data(Qt::UserRole).toInt();
    if (batch == kReBatchItem)
        reBatch();
    else if (batch == kResendItem)
        startResending();
    else
        selectBatch(batch);
}

void EmailWindow::selectBatch(int batch)
{
    // When the store refuses, the selection is cleared and the previous m_batch is kept.
    if (!emails::maySelectBatch(m_store)) {
        m_batches->clearSelection();
        return;
    }
    // A new batch starts un-uploaded with the signature hidden, so Process Selection is offered
    // again.
    m_batch = batch;
    m_uploaded = false;
    m_signing = false;
    const QString item = QStringLiteral("No. ") + QString::number(batch);
    // In re-sending mode the label has no recipients text, the two re-sending grids are filled and
    // focus goes to the upper grid.
    if (m_resending) {
        m_batchLabel->setText(QStringLiteral("Batch ") + item);
        fillResendGrids();
        status(QStringLiteral("Table of emails for Batch ") + item + QStringLiteral(" created"));
        updateButtons();
        m_upperGrid->setFocus();
        return;
    }
    const std::optional<Recipients> batched = shownChoice();
    // For example: "Batch No. 3 of " followed by the recipients label.
    m_batchLabel->setText(QStringLiteral("Batch ") + item + QStringLiteral(" of ")
                          + (batched ? emails::recipientsLabel(*batched, !m_choiceMadeHere) : QString()));
    fillBatchGrid();
    status(QStringLiteral("Table of emails for Batch ") + item + QStringLiteral(" created"));
    updateButtons();
    m_process->setFocus();
}

void EmailWindow::fillBatchGrid()
{
    // clear() also drops the headers, so they are set again each time.
    m_gridModel->clear();
    const QStringList titles = emails::batchColumnTitles();
    m_gridModel->setHorizontalHeaderLabels(titles);
    // With m_batch 0, after clearSelection, only the headers remain.
    if (m_batch > 0)
        for (const emails::BatchRow &row : emails::batchRows(m_store, m_batch))
            m_gridModel->appendRow(rowItems(emails::batchRowTexts(row)));
    // The columns are the same for every type, and the type only decides which are hidden.
    for (int c = 0; c < titles.size(); ++c)
        m_grid->setColumnHidden(c, !emails::batchColumnShown(m_type, c));
    m_grid->resizeColumnsToContents();
}

void EmailWindow::fillResendGrids()
{
    m_upperModel->clear();
    // Column 2 (Name) is the key that flagFromUpperGrid sends back to the store.
    m_upperModel->setHorizontalHeaderLabels(
        {tr("Batch"), tr("Processed"), tr("Name"), tr("Email"), tr("Surname"), tr("First Name")});
    for (const emails::BatchRecipient &r : emails::unflaggedRecipients(m_store, m_batch))
        m_upperModel->appendRow(rowItems(
            {QString::number(r.batch), whenText(r.processed), r.fullName, r.email, r.surname, r.firstName}));
    m_upperGrid->resizeColumnsToContents();
    m_lowerModel->clear();
    const QStringList titles = emails::batchColumnTitles();
    m_lowerModel->setHorizontalHeaderLabels(titles);
    // The lower grid lists the flagged rows; unflagFromLowerGrid reads its key from column 0.
    for (const emails::BatchRow &row : emails::batchRows(m_store, m_batch, BatchRows::Flagged))
        m_lowerModel->appendRow(rowItems(emails::batchRowTexts(row)));
    for (int c = 0; c < titles.size(); ++c)
        m_lowerGrid->setColumnHidden(c, !emails::batchColumnShown(m_type, c));
    m_lowerGrid->resizeColumnsToContents();
    // A current cell on the first row lets Enter act at once without a click.
    if (m_upperModel->rowCount() > 0)
        m_upperGrid->setCurrentIndex(m_upperModel->index(0, 0));
    if (m_lowerModel->rowCount() > 0)
        m_lowerGrid->setCurrentIndex(m_lowerModel->index(0, 0));
}

void EmailWindow::flagFromUpperGrid(const QModelIndex &index)
{
    if (!index.isValid() || m_transferring)
        return;
    const int row = index.row();
    // Flags the recipient named in the Name column, then rebuilds both grids from the store.
    emails::flagRecipient(m_store, m_batch, m_upperModel->item(row, 2)->text(), true);
    fillResendGrids();
    // Keeps the cursor on the same row number, or on the new last row. Example: flagging row 4 of
    // 5 leaves 4 rows, and min(4, 3) puts the cursor on row 3. With no rows left the index is
    // invalid.
    m_upperGrid->setCurrentIndex(m_upperModel->index(std::min(row, m_upperModel->rowCount() - 1), 0));
    updateButtons();
}

void EmailWindow::unflagFromLowerGrid(const QModelIndex &index)
{
    if (!index.isValid() || m_transferring)
        return;
    const int row = index.row();
    // Unflags by the column 0 text, the same way the upper grid flags by name.
    emails::flagRecipient(m_store, m_batch, m_lowerModel->item(row, 0)->text(), false);
    fillResendGrids();
    m_lowerGrid->setCurrentIndex(m_lowerModel->index(std::min(row, m_lowerModel->rowCount() - 1), 0));
    updateButtons();
}

void EmailWindow::processSelection()
{
    // Needs a chosen batch and no transfer already running.
    if (m_batch <= 0 || m_transferring)
        return;
    // Without a usable account the step stops with the state unchanged.
    const std::optional<FtpAccount> account = accountsettings::readUsable(m_store.paths(), m_store.prompts());
    if (!account)
        return;
    // The transfer runs inside this call, between the two setTransferring calls. Re-sending
    // uploads only the flagged rows.
    setTransferring(true);
    m_uploaded = emails::processSelection(m_store, *account, m_type, m_batch, m_transfer,
                                          m_resending ? BatchRows::Flagged : BatchRows::All);
    setTransferring(false);
    // On success, focus moves to the next step, Send Emails.
    if (m_uploaded)
        m_sendEmails->setFocus();
}

void EmailWindow::processFlagged()
{
    // Runs only in re-sending mode, where the All Selected? button replaces Process Selection.
    if (!m_resending)
        return;
    processSelection();
    // Re-sending goes straight on to the signature.
    if (m_uploaded)
        showSignature();
}

void EmailWindow::showSignature()
{
    // The signature step only follows an upload of the current batch.
    if (!m_uploaded)
        return;
    m_signing = true;
    // Reloaded from the store and made read-only again each time, so an edit made through Change
    // but not sent is replaced.
    m_signature->setText(emails::signatureOf(m_store));
    boxlook::showReadOnly(m_signature, true);
    updateButtons();
    m_ok->setFocus();
}

void EmailWindow::sendEmails()
{
    // OK only acts while the signature row is up and no transfer is running.
    if (!m_signing || m_transferring)
        return;
    const std::optional<FtpAccount> account = accountsettings::readUsable(m_store.paths(), m_store.prompts());
    if (!account)
        return;
    setTransferring(true);
    // The signature text is sent as it stands, edited or not; openUrl lets the send open the
    // site's page.
    const bool sent = emails::sendBatch(m_store, *account, m_type, m_batch, m_signature->text(), openUrl,
                                        m_resending ? BatchRows::Flagged : BatchRows::All, m_transfer);
    setTransferring(false);
    // On failure everything stays as it was, so OK can be pressed again.
    if (!sent)
        return;
    // A successful re-send returns the window to normal mode and shows the batch grid again.
    if (m_resending) {
        m_resending = false;
        m_resendPane->setVisible(false);
        m_grid->setVisible(true);
    }
    // The refreshed list shows the sent batch disabled, and focus returns to the list.
    clearSelection();
    fillBatchList();
    updateButtons();
    m_batches->setFocus();
}

void EmailWindow::reBatch()
{
    // When the store does not re-batch, nothing changes.
    if (!emails::reBatch(m_store))
        return;
    // The store's answer rules again, and updateButtons re-enables the choice buttons once nothing
    // is batched.
    m_choiceMadeHere = false;
    clearSelection();
    showBatchedChoice();
    fillBatchList();
    updateButtons();
    m_riders->setFocus();
}

void EmailWindow::startResending()
{
    // Set before fillBatchList, so processed batches become enabled and Re-Batch and Re-Send
    // become disabled.
    m_resending = true;
    clearSelection();
    m_grid->setVisible(false);
    m_resendPane->setVisible(true);
    fillBatchList();
    updateButtons();
    const Answer a = m_store.prompts().ask({MessageKind::Information, {},
                                            QStringLiteral("Please select the Batch that contains the emails to be resent."),
                                            Button::Ok | Button::Cancel});
    // Cancel on the prompt keeps re-sending mode on and points the user to the window's Cancel
    // button.
    if (a == Button::Cancel) {
        status(QStringLiteral("Please click on the Cancel button"));
        m_cancel->setFocus();
        return;
    }
    m_batches->setFocus();
}

void EmailWindow::cancelResending()
{
    if (m_transferring)
        return;
    // Clears the flags so that a later re-send starts with none.
    emails::clearFlags(m_store);
    m_resending = false;
    clearSelection();
    m_resendPane->setVisible(false);
    m_grid->setVisible(true);
    fillBatchList();
    updateButtons();
    m_batches->setFocus();
}

void EmailWindow::reject()
{
    // Escape also reaches reject, so the dialog cannot close during a transfer.
    if (m_transferring) // "Abort Upload" first
        return;
    // Leaving re-sending first also clears the flags before the dialog closes.
    if (m_resending)
        cancelResending();
    QDialog::reject();
}

void EmailWindow::clearSelection()
{
    // Returns to the state of no batch chosen; fillBatchGrid with m_batch 0 leaves only headers.
    m_batch = 0;
    m_uploaded = false;
    m_signing = false;
    m_batchLabel->clear();
    fillBatchGrid();
    m_upperModel->clear();
    m_lowerModel->clear();
}

void EmailWindow::setTransferring(bool on)
{
    m_transferring = on;
    // Clears any earlier abort request before the new transfer starts, so it cannot stop this one.
    if (on)
        m_transfer->clearAbort();
    updateButtons();
    // Focus goes to Abort while the transfer runs; the panel is told when the transfer ends.
    if (on)
        m_abort->setFocus();
    else
        m_transfer->transferFinished();
}

void EmailWindow::updateButtons()
{
    const bool idle = !m_transferring;
    // The choice buttons are enabled only while nothing is batched and the window is not
    // re-sending.
    const bool open = !emails::batchedRecipients(m_store) && !m_resending;
    for (QRadioButton *b : {m_riders, m_owners, m_both})
        b->setEnabled(idle && open);
    m_batches->setEnabled(idle);
    // Process needs a chosen batch that is not yet uploaded; in re-sending mode All Selected? does
    // this step instead.
    m_process->setEnabled(idle && !m_resending && m_batch > 0 && !m_uploaded);
    m_sendEmails->setEnabled(idle && !m_resending && m_uploaded);
    m_signatureRow->setVisible(m_signing);
    m_change->setEnabled(idle && m_signing);
    m_ok->setEnabled(idle && m_signing);
    m_allSelected->setVisible(m_resending);
    // All Selected? needs a batch chosen in re-sending mode.
    m_allSelected->setEnabled(idle && m_resending && m_batch > 0);
    m_cancel->setVisible(m_resending);
    // Cancel is only visible while re-sending, but it is disabled during a transfer.
    m_cancel->setEnabled(idle);
    m_upperGrid->setEnabled(idle);
    m_lowerGrid->setEnabled(idle);
    m_abort->setEnabled(m_transferring);
    m_close->setEnabled(idle);
}

} // namespace rw::publishing
