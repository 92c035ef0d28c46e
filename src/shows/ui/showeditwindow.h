#pragma once

#include "showeditform.h"

#include <QDialog>
#include <QMap>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rw {

class FieldFilter;

class DataStore;

// Windows of other subsystems that the show editing window opens.
struct ShowEditHooks {
    std::function<void(int showIndex, QWidget *parent)> recreateBridleNumbers; // the bridle number change window
    std::function<void(int showIndex, QWidget *parent)> swapClasses;           // the class swap window
};

// The show editing window: a show's name, sponsor, location, timing, days,
// conflict times and end of set. "Accept" writes through the show editing
// rules; closing with a change asks first.
class ShowEditWindow : public QDialog {
    Q_OBJECT
public:
    ShowEditWindow(DataStore &store, const ShowForEdit &show, ShowEditHooks hooks = {}, QWidget *parent = nullptr);
    ~ShowEditWindow() override;

    // Opens the window for a show; false when the show cannot be read.
    static bool editShow(DataStore &store, int showIndex, const ShowEditHooks &hooks, QWidget *parent);

    const ShowEditForm &form() const { return m_form; }
    QMap<ShowEditField, QString> texts() const { return m_form.texts(); }
    bool hasPendingChange() const { return m_form.hasPendingChange(); }
    bool saved() const { return m_form.saved(); }

    QLineEdit *edit(ShowEditField field) const { return m_edits.value(field); }
    QPushButton *acceptButton() const { return m_accept; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *closeButton() const { return m_close; }
    QPushButton *recreateButton() const { return m_recreate; }
    QPushButton *swapButton() const { return m_swap; }

public slots:
    void accept() override;   // "Accept"
    void reject() override;   // "Close", Escape and the title bar
    void cancelChanges();     // "Cancel"

private:
    FieldFilter *makeFieldFilter();
    void showPending();

    DataStore &m_store;
    ShowEditForm m_form;
    ShowEditHooks m_hooks;
    QMap<ShowEditField, QLineEdit *> m_edits;
    QMap<QObject *, ShowEditField> m_fieldOf;
    QPushButton *m_accept = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_recreate = nullptr;
    QPushButton *m_swap = nullptr;
    FieldFilter *m_fields = nullptr;
};

} // namespace rw
