#pragma once

#include "preferencesform.h"

#include <QDialog>
#include <QMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rw {

class DataStore;
class EnterNavigation;
class FieldFilter;

// The "Preferences" window: the organisation's details, the defaults of new
// shows and classes, the arena names and the donation details. It shows the
// texts of its PreferencesForm, which holds every rule and message.
class PreferencesWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreferencesWindow(DataStore &store, QWidget *parent = nullptr);

    static constexpr int kHelpTopic = 7261;

    PreferencesForm &form() { return m_form; }
    QLineEdit *lineEdit(PrefField field) const { return m_edits.value(field); }
    QComboBox *sectionBox() const { return m_section; }
    QPushButton *enableButton() const { return m_enable; }
    QPushButton *acceptButton() const { return m_accept; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *resetButton() const { return m_reset; }
    QPushButton *closeButton() const { return m_close; }

public slots:
    void reject() override; // Close, Escape and the title bar's close

private:
    FieldFilter *makeFieldFilter();
    QWidget *buildUserInformation();
    QWidget *buildDefaultValues();
    QWidget *buildDonation();
    QLineEdit *addEdit(PrefField field);
    void refresh();
    void enableChanges();
    void acceptChanges();
    void cancelChanges();
    void resetDefaults();

    PreferencesForm m_form;
    QMap<PrefField, QLineEdit *> m_edits;
    QMap<QLineEdit *, PrefField> m_fieldOf;
    QMap<PrefField, QLabel *> m_labels;
    QComboBox *m_section = nullptr;
    QPushButton *m_enable = nullptr;
    QPushButton *m_accept = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_close = nullptr;
    EnterNavigation *m_enter = nullptr;
    FieldFilter *m_fields = nullptr;
};

} // namespace rw
