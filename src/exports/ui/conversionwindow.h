/*
 * Declares the dialog that converts one show into an event. It keeps a reference to the data
 * store, the show's index and the class-editor hooks, and builds its widgets into the pointer
 * fields. The accessors expose the grid, the buttons, the show-jumping interval box and the status
 * text, so callers can drive the dialog and read its state. deleteCompanions and generate are
 * public, so both steps can be called from outside the dialog.
 */
#pragma once

#include "classdetailsdialog.h"
#include "eventconversion.h"

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace rw {
class DataStore;
}

namespace rw::workbooks {

// "Convert Dressage show to an Event": deletes an earlier conversion first,
// then makes the show-jumping and cross-country classes; afterwards a double
// click opens a class's editor.
class ConversionWindow : public QDialog {
    Q_OBJECT
public:
    ConversionWindow(DataStore &store, qint64 showIndex, ClassEditorHooks hooks, QWidget *parent = nullptr);

    QTableWidget *classGrid() const { return m_grid; }
    QPushButton *deleteButton() const { return m_deleteOk; }
    QPushButton *changeButton() const { return m_change; }
    QPushButton *generateButton() const { return m_generate; }
    QPushButton *closeButton() const { return m_close; }
    QLineEdit *sjIntervalBox() const { return m_sjInterval; }
    QString statusText() const;
    bool generated() const { return m_generated; }

    void deleteCompanions();
    void generate();

private:
    void fillGrid();
    void showFound(bool found);
    eventconversion::Settings settings() const;
    void editClassAt(int row);

    // Held by reference, so the store must outlive the window.
    DataStore &m_store;
    qint64 m_show;
    ClassEditorHooks m_hooks;
    // Starts false and is read through generated().
    bool m_generated = false;
    QTableWidget *m_grid = nullptr;
    QFrame *m_found = nullptr;
    QPushButton *m_deleteOk = nullptr;
    // The group boxes of the conversion settings, kept together as a list rather than in one field
    // each.
    QList<QGroupBox *> m_settingBoxes;
    QLineEdit *m_dressageStart = nullptr;
    QLineEdit *m_sjGap = nullptr;
    QLineEdit *m_xcGap = nullptr;
    QLineEdit *m_sjInterval = nullptr;
    QLineEdit *m_xcInterval = nullptr;
    QLineEdit *m_sjArena = nullptr;
    QLineEdit *m_xcArena = nullptr;
    QPushButton *m_change = nullptr;
    QPushButton *m_generate = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_closing = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace rw::workbooks
