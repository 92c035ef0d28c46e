#pragma once

#include "classdetailsdialog.h"
#include "showspage.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace rw {
class DataStore;
class TestChooser;
} // namespace rw

namespace rw::publishing {

class ScheduledClassesModel;
class ScheduledShowsModel;
class TransferPanel;

// "Publish Show Details": the chosen show and every later one, the classes
// of the show selected (a double click or Enter opens the show's or the
// class's editor), the organisation's details (changed here for this run
// only), the output font, and the page made, published with retry, or
// saved as the people's spreadsheet. The rules are in showspage and
// publishpages.
class ShowsPublishWindow : public QDialog {
    Q_OBJECT
public:
    ShowsPublishWindow(DataStore &store, qint64 chosenShow, ClassEditorHooks classEditors = {},
                       TestChooser *chooser = nullptr, QWidget *parent = nullptr);

    // The save dialog of the spreadsheet; tests replace it.
    std::function<std::optional<QString>(const QString &proposedPath)> askFileName;
    // The font dialog: the chosen family, or empty when cancelled; tests
    // replace it.
    std::function<QString(const QString &current)> chooseFont;

    // False when the chosen show has no class (said already): the command
    // does not open the window.
    bool hasRows() const { return m_hasRows; }

    QTableView *showGrid() const { return m_showGrid; }
    QTableView *classGrid() const { return m_classGrid; }
    QLineEdit *organisationBox(int field) const { return m_organisationBoxes.at(field); }
    QPushButton *changeDetailsButton() const { return m_changeDetails; }
    QPushButton *fontButton() const { return m_font; }
    QPushButton *webPageButton() const { return m_webPage; }
    QPushButton *spreadsheetButton() const { return m_spreadsheet; }
    QPushButton *abortButton() const { return m_abort; }
    QString statusText() const;

    // The details the page is built with: the boxes' texts.
    Organisation organisation() const;
    QString outputFontName() const { return m_fontName; }
    ShowsPageLayout pageLayout(bool forWebPage) const;

    // The boxes of the organisation, in this order.
    enum OrganisationField { Name, Contact, Phone, Email, Website, OrganisationFieldCount };

    void changeDetails();
    void changeOutputFont();
    void createWebPage();
    void createSpreadsheet();
    void editShowAt(int row);
    void editClassAt(int row);

private:
    void readRows(qint64 keepShow, qint64 keepClass);
    void showClassesOfSelectedShow(qint64 keepClass);
    qint64 selectedShow() const;
    qint64 selectedClass() const;
    void setTransferring(bool on);

    DataStore &m_store;
    qint64 m_chosen;
    ClassEditorHooks m_classEditors;
    TestChooser *m_chooser;
    QString m_fontName;
    bool m_hasRows = false;
    QList<ScheduledShow> m_shows;

    ScheduledShowsModel *m_showsModel = nullptr;
    ScheduledClassesModel *m_classesModel = nullptr;
    QTableView *m_showGrid = nullptr;
    QTableView *m_classGrid = nullptr;
    QList<QLineEdit *> m_organisationBoxes;
    QLabel *m_fontLabel = nullptr;
    QPushButton *m_changeDetails = nullptr;
    QPushButton *m_font = nullptr;
    QPushButton *m_webPage = nullptr;
    QPushButton *m_spreadsheet = nullptr;
    QPushButton *m_abort = nullptr;
    QPushButton *m_close = nullptr;
    TransferPanel *m_transfer = nullptr;
};

} // namespace rw::publishing
