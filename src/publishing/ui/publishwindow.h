#pragma once

#include "emailbatches.h"
#include "publishpages.h"

#include <QDialog>
#include <QUrl>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace rw {
class DataStore;
}

namespace rw::publishing {

class TransferPanel;

// "Create an Entries List for Publishing" and "Create a Results List for
// Publishing" ("Publish Show Details" is ShowsPublishWindow): the page's
// rows, the web page made and published with retry, and the people's
// spreadsheet. While a file moves every button but "Abort Upload" is off
// and the window stays responsive; the rules are in publishpages and
// uploadverify.
class PublishWindow : public QDialog {
    Q_OBJECT
public:
    PublishWindow(DataStore &store, PageKind kind, qint64 show, QWidget *parent = nullptr);

    // The save dialog of the spreadsheet; tests replace it.
    std::function<std::optional<QString>(const QString &proposedPath)> askFileName;
    // Opens the site's sending page in the browser; tests replace it.
    std::function<bool(const QUrl &)> openUrl;

    // False when the page has nothing to publish (said already): the
    // command does not open the window.
    bool hasRows() const { return m_hasRows; }

    QPushButton *webPageButton() const { return m_webPage; }
    QPushButton *spreadsheetButton() const { return m_spreadsheet; }
    QPushButton *abortButton() const { return m_abort; }
    QRadioButton *byClassButton() const { return m_byClass; }
    QRadioButton *bySectionButton() const { return m_bySection; }
    QTableView *grid() const { return m_grid; }
    QPushButton *emailsButton() const { return m_emails; }
    QPushButton *sendEmailsButton() const { return m_sendEmails; }
    QPushButton *okButton() const { return m_ok; }
    QLineEdit *signatureBox() const { return m_signature; }
    QString statusText() const;

    void createWebPage();
    void createSpreadsheet();
    // The short route for a small show: "Upload Emails" (entries) or
    // "Create TableOfEmails" (results), then "Send Emails" and "OK".
    void uploadEmails();
    void showSignature();
    void sendEmails();

private:
    void showRows();
    void showInvalidAddresses();
    // The short route's table of e-mails, once built, in place of the page.
    void showEmailTable(emails::EmailType type);
    void chooseOrder(ResultsOrder order);
    void setTransferring(bool on);
    void status(const QString &text);

    DataStore &m_store;
    PageKind m_kind;
    qint64 m_show;
    ResultsOrder m_order = ResultsOrder::ByClass;
    bool m_hasRows = false;
    bool m_invalidAddresses = false;
    bool m_orderChosen = false;
    std::optional<ShowResults> m_results;

    QStandardItemModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QRadioButton *m_byClass = nullptr;
    QRadioButton *m_bySection = nullptr;
    QPushButton *m_webPage = nullptr;
    QPushButton *m_spreadsheet = nullptr;
    QPushButton *m_abort = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_emails = nullptr;
    QPushButton *m_sendEmails = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_change = nullptr;
    QLabel *m_signatureLabel = nullptr;
    QLineEdit *m_signature = nullptr;
    TransferPanel *m_transfer = nullptr;
};

} // namespace rw::publishing
