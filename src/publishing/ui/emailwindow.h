#pragma once

#include "emailbatches.h"

#include <QDialog>
#include <QUrl>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace rw {
class DataStore;
}

namespace rw::publishing {

class TransferPanel;

// "Email Times" / "Email Results": the recipients chosen and cut into
// batches, one batch listed, its file made and sent to the site ("Process
// Selection"), then the site's sending page opened ("Send Emails", "OK");
// Re-Batch, and re-sending the failed e-mails of a batch recipient by
// recipient. The rules are in emailbatches and emailmailing; while a file
// moves only "Abort Upload" is on.
class EmailWindow : public QDialog {
    Q_OBJECT
public:
    EmailWindow(DataStore &store, emails::EmailType type, QWidget *parent = nullptr);

    // Opens the site's sending page in the browser; tests replace it.
    std::function<bool(const QUrl &)> openUrl;

    QRadioButton *recipientsButton(emails::Recipients choice) const;
    QLabel *recipientsLabel() const { return m_recipientsLabel; }
    QListWidget *batchList() const { return m_batches; }
    QLabel *batchLabel() const { return m_batchLabel; }
    QTableView *batchGrid() const { return m_grid; }
    QTableView *recipientsGrid() const { return m_upperGrid; }
    QTableView *flaggedGrid() const { return m_lowerGrid; }
    QLineEdit *nextBatchBox() const { return m_nextBatch; }
    QPushButton *processButton() const { return m_process; }
    QPushButton *sendEmailsButton() const { return m_sendEmails; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *allSelectedButton() const { return m_allSelected; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *abortButton() const { return m_abort; }
    QPushButton *closeButton() const { return m_close; }
    QLineEdit *signatureBox() const { return m_signature; }
    QString statusText() const;
    bool resending() const { return m_resending; }

    void chooseRecipients(emails::Recipients choice);
    void activateItem(int row);
    void processSelection();
    void showSignature();
    void sendEmails();
    void reBatch();
    void startResending();
    void processFlagged();
    void cancelResending();

public slots:
    void reject() override;

private:
    void showBatchedChoice();
    std::optional<emails::Recipients> shownChoice() const;
    void fillBatchList();
    void selectBatch(int batch);
    void fillBatchGrid();
    void fillResendGrids();
    void flagFromUpperGrid(const QModelIndex &index);
    void unflagFromLowerGrid(const QModelIndex &index);
    void clearSelection();
    void setTransferring(bool on);
    void updateButtons();
    void status(const QString &text);

    DataStore &m_store;
    emails::EmailType m_type;
    int m_batch = 0;          // the batch chosen, 0 before one is
    bool m_choiceMadeHere = false;
    // The choice made in this window; it stays shown although the rows
    // alone may read as riders only (a show without other owners).
    std::optional<emails::Recipients> m_chosen;
    bool m_uploaded = false;  // this batch's file is on the site
    bool m_signing = false;   // the signature and "OK" are shown
    bool m_resending = false;
    bool m_transferring = false;

    QRadioButton *m_riders = nullptr;
    QRadioButton *m_owners = nullptr;
    QRadioButton *m_both = nullptr;
    QLabel *m_recipientsLabel = nullptr;
    QLineEdit *m_nextBatch = nullptr;
    QListWidget *m_batches = nullptr;
    QLabel *m_batchLabel = nullptr;
    QStandardItemModel *m_gridModel = nullptr;
    QTableView *m_grid = nullptr;
    QWidget *m_resendPane = nullptr;
    QStandardItemModel *m_upperModel = nullptr;
    QTableView *m_upperGrid = nullptr;
    QStandardItemModel *m_lowerModel = nullptr;
    QTableView *m_lowerGrid = nullptr;
    QPushButton *m_process = nullptr;
    QPushButton *m_sendEmails = nullptr;
    QWidget *m_signatureRow = nullptr;
    QLineEdit *m_signature = nullptr;
    QPushButton *m_change = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_allSelected = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_abort = nullptr;
    QPushButton *m_close = nullptr;
    TransferPanel *m_transfer = nullptr;
};

} // namespace rw::publishing
