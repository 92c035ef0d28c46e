/*
 * Declares the One Day Event export dialog, which keeps the show row by value and the store by
 * reference. Export and the font choice run through the members that the format buttons enable.
 */
#pragma once

#include "eventsheet.h"
#include "showrow.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace rw {
class DataStore;
}

namespace rw::workbooks {

// "One Day Event Export": the format, then Export writes the workbook.
class EventSheetWindow : public QDialog {
    Q_OBJECT
public:
    EventSheetWindow(DataStore &store, const ShowRow &show, QWidget *parent = nullptr);

    // Returns the chosen path, or nullopt on cancel. The constructor sets it, and it is public so
    // it can be replaced.
    std::function<std::optional<QString>(const QString &proposedPath)> askFileName;

    QRadioButton *startTimesButton() const { return m_startTimes; }
    QRadioButton *blankButton() const { return m_blank; }
    QPushButton *exportButton() const { return m_export; }
    QPushButton *fontButton() const { return m_font; }
    QString statusText() const;

    void exportWorkbook();

private:
    void chooseFormat(EventFormat format);

    DataStore &m_store;
    ShowRow m_show;
    // This default is never exported as it stands, because Export stays disabled until a format
    // button is clicked.
    EventFormat m_format = EventFormat::StartTimes;
    QString m_fontName;
    QRadioButton *m_startTimes = nullptr;
    QRadioButton *m_blank = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_font = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_progress = nullptr;
};

} // namespace rw::workbooks
