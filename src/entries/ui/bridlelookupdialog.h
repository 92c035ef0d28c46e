#pragma once

#include "bridlelookup.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rw {

class DataStore;
class FieldFilter;

// "Select Bridle Number": the score sheet's lookup of the competitor just
// scored. Accept hands back the competitor shown; anything else a bridle
// number of 0 after the manual-input message.
class BridleLookupDialog : public QDialog {
    Q_OBJECT
public:
    BridleLookupDialog(DataStore &store, qint64 showIndex, qint64 classFcc, QWidget *parent = nullptr);

    static bridlelookup::Competitor lookUp(DataStore &store, qint64 showIndex, qint64 classFcc, QWidget *parent);

    const bridlelookup::Competitor &result() const { return m_result; }
    QLineEdit *numberEdit() const { return m_number; }
    QPushButton *acceptButton() const { return m_accept; }

public slots:
    void findNumber(); // Enter in the number box
    void reEntry();    // "Re-Entry"
    void noNumber();   // "No Bridle Number"
    void accept() override;
    void reject() override;

private:
    void show(const bridlelookup::Competitor &c);

    DataStore &m_store;
    qint64 m_show;
    qint64 m_class;
    bridlelookup::Competitor m_found;
    bridlelookup::Competitor m_result;
    QLineEdit *m_number = nullptr;
    QList<QLineEdit *> m_details;
    QPushButton *m_accept = nullptr;
    QPushButton *m_reEntry = nullptr;
    QPushButton *m_noNumber = nullptr;
    QLabel *m_manualNote = nullptr;
    FieldFilter *m_fields = nullptr;
};

} // namespace rw
