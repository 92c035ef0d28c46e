#pragma once

#include "resultssheet.h"
#include "showrow.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace rw {
class DataStore;
class TextGridModel;
}

namespace rw::workbooks {

// "Excel Format Show Export": the sections and the order of the results
// sheet, then Export lists the rows in the window's grid and writes the
// workbook.
class ResultsSheetWindow : public QDialog {
    Q_OBJECT
public:
    ResultsSheetWindow(DataStore &store, const ShowRow &show, ResultsMode mode, const QStringList &sections,
                       StartersSource starters, QWidget *parent = nullptr);

    // The file name the save dialog is asked for; tests replace it.
    std::function<std::optional<QString>(const QString &proposedPath)> askFileName;

    QList<QCheckBox *> sectionBoxes() const { return m_sections; }
    QCheckBox *allSections() const { return m_all; }
    QRadioButton *sequenceButton(ResultsSequence s) const { return m_sequences.at(int(s)); }
    QPushButton *exportButton() const { return m_export; }
    QPushButton *fontButton() const { return m_font; }
    QString fontName() const { return m_fontName; }
    const TextGridModel *rowsModel() const { return m_rows; }

    void exportWorkbook();

private:
    DataStore &m_store;
    ShowRow m_show;
    ResultsMode m_mode;
    StartersSource m_starters;
    QString m_fontName;
    QList<QCheckBox *> m_sections;
    QCheckBox *m_all = nullptr;
    QList<QRadioButton *> m_sequences;
    QPushButton *m_export = nullptr;
    QPushButton *m_font = nullptr;
    TextGridModel *m_rows = nullptr;
    QTableView *m_grid = nullptr;
};

} // namespace rw::workbooks
