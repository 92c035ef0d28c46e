#pragma once

#include "entryform.h"
#include "registerrows.h"

#include <QDialog>
#include <QMap>
#include <functional>

class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace rw {

class ColumnComboBox;
class DataStore;
class EntryClassGridModel;
class FieldFilter;
class TestChooser;

// The rider and horse forms live in this subsystem's register windows; the
// entry window opens them through these hooks (disabled while empty).
struct EntryWindowHooks {
    // "Cannot Find &Rider" / "Cannot Find &Horse": a new row; its key, 0 when none.
    std::function<qint64(QWidget *parent)> insertRider;
    std::function<qint64(QWidget *parent)> insertHorse;
    // A rider without a first name is opened for correction.
    std::function<void(qint64 riderIndex, QWidget *parent)> editRider;
};

// "Entry - Management": one entry inserted, or its horse or rider changed.
// The rules are EntryForm's; this window lays out the choosers, the special
// requests, the owner panel and the class grid.
class EntryManagementWindow : public QDialog {
    Q_OBJECT
public:
    EntryManagementWindow(DataStore &store, int showIndex, EntryMode mode, int bridleNumber, TestChooser &chooser,
                          EntryWindowHooks hooks = {}, QWidget *parent = nullptr);

    EntryForm &form() { return m_form; }
    int entriesAccepted() const { return m_accepted; }
    ColumnComboBox *horseList() const { return m_horseByName; }
    ColumnComboBox *riderList() const { return m_riderBySurname; }
    QTableView *classGrid() const { return m_grid; }
    QPushButton *acceptButton() const { return m_accept; }
    QPushButton *findRiderButton() const { return m_findRider; }
    QPushButton *findHorseButton() const { return m_findHorse; }

    void chooseHorse(qint64 horseIndex);
    void chooseRider(qint64 riderIndex);

public slots:
    void acceptEntry();     // "&Accept Entry"
    void cancelChanges();   // "&Cancel Changes"
    void reject() override; // closing

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class OwnerMode { Show, None, Find, Insert, Email };

    QWidget *buildHeader();
    QGroupBox *buildHorse();
    QGroupBox *buildRider();
    QGroupBox *buildRequests();
    QGroupBox *buildOwner();
    QWidget *buildGrid();
    void fillRegisters();
    void showRiderDetails();
    void showBridleNumber();
    void setOwnerMode(OwnerMode mode);
    void saveOwner();
    void gridKey(const QString &key);

    DataStore &m_store;
    EntryForm m_form;
    TestChooser &m_chooser;
    EntryWindowHooks m_hooks;
    int m_accepted = 0;

    QList<HorseRow> m_horses;
    QList<RiderRow> m_riders;
    QList<OwnerRow> m_owners;
    QLineEdit *m_bridle = nullptr;
    ColumnComboBox *m_horseByName = nullptr;
    ColumnComboBox *m_horseByBd = nullptr;
    ColumnComboBox *m_horseByPassport = nullptr;
    QList<qint64> m_horseKeys[3];
    ColumnComboBox *m_riderBySurname = nullptr;
    QLineEdit *m_firstName = nullptr;
    QLineEdit *m_mobile = nullptr;
    QLineEdit *m_phone = nullptr;
    QLineEdit *m_email = nullptr;
    QPushButton *m_changeNumbers = nullptr;
    QPushButton *m_findRider = nullptr;
    QPushButton *m_findHorse = nullptr;
    QMap<QObject *, EntryField> m_fieldOf;
    FieldFilter *m_fields = nullptr;

    OwnerMode m_ownerMode = OwnerMode::None;
    qint64 m_ownerFcc = 0;
    QLineEdit *m_ownerFirst = nullptr;
    QLineEdit *m_ownerSurname = nullptr;
    QLineEdit *m_ownerEmail = nullptr;
    QLabel *m_ownerNote = nullptr;
    ColumnComboBox *m_ownerList = nullptr;
    QFormLayout *m_ownerForm = nullptr;
    QPushButton *m_changeOwner = nullptr;
    QPushButton *m_changeEmail = nullptr;
    QPushButton *m_findOwner = nullptr;
    QPushButton *m_insertOwner = nullptr;
    QPushButton *m_saveOwner = nullptr;
    QPushButton *m_cancelOwner = nullptr;

    EntryClassGridModel *m_gridModel = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_accept = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace rw
