#pragma once

#include "maintenanceform.h"
#include "ownerhorses.h"
#include "registerformboxes.h"
#include "registerlist.h"

#include <QDialog>
#include <QMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace rw {

class DataStore;
class TextGridModel;

// "Judge Maintenance" and "Owners": the register in a grid with a filter
// box, the current row's details beside it, edited in place. The owner
// window also lists the owner's horses and gives horses to the owner in its
// chooser mode. Every rule is the MaintenanceForm's (and the owners'
// horses'); the window shows their answers.
class MaintenanceWindow : public QDialog {
    Q_OBJECT
public:
    MaintenanceWindow(DataStore &store, MaintenanceForm::Kind kind, qint64 current = 0, QWidget *parent = nullptr);

    MaintenanceForm &form() { return m_form; }
    QTableView *grid() const { return m_grid; }
    QTableView *horsesGrid() const { return m_horses; }
    QTableView *chooserGrid() const { return m_chooser; }
    QLabel *horsesCaption() const { return m_horsesCaption; }
    QLineEdit *filterBox() const { return m_filter; }
    QLabel *filterLabel() const { return m_filterLabel; }
    QLineEdit *edit(PersonField field) const { return m_boxes.edit(field); }
    QComboBox *choice(PersonField field) const { return m_choices.value(field); }
    const RegisterFormButtons &buttons() const { return m_buttons; }
    QPushButton *closeButton() const { return m_close; }
    QPushButton *addHorseButton() const { return m_addHorse; }
    bool isChoosing() const { return m_choosing; }

public slots:
    void reject() override; // "&Close", Escape and the title bar

private:
    void run(const std::function<void()> &command);
    void refresh();
    void reloadGrid();
    void followGrid();
    void refreshHorses();
    void applyFocus();
    void filterTyped(const QString &text);
    void setChoosing(bool on);
    void giveHorse(const QModelIndex &index);
    void takeHorse(const QModelIndex &index);
    ownerhorses::OwnerName currentOwner() const;

    DataStore &m_store;
    MaintenanceForm m_form;
    RegisterFormBoxes<PersonField> m_boxes;
    registers::RegisterList m_list;
    QMap<PersonField, QComboBox *> m_choices;
    TextGridModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_filterLabel = nullptr;
    QLineEdit *m_filter = nullptr;
    QLabel *m_horsesCaption = nullptr;
    TextGridModel *m_horsesModel = nullptr;
    QTableView *m_horses = nullptr;
    TextGridModel *m_chooserModel = nullptr;
    QTableView *m_chooser = nullptr;
    RegisterFormButtons m_buttons;
    QPushButton *m_close = nullptr;
    QPushButton *m_addHorse = nullptr;
    bool m_choosing = false;
    bool m_syncing = false;
};

} // namespace rw
