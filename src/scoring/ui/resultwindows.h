#pragma once

#include "scoringwindows.h"

#include <QStringList>
#include <functional>

class QWidget;

namespace rw {

class DataStore;
class MainWindow;

// The windows a score sheet opens on its class's results: "Select a Class",
// "Class Record - Detail Insertion", the ranking and (to come) the results
// report.
class ResultWindows : public ScoringWindows {
public:
    using SheetCaptions = std::function<QStringList()>;
    ResultWindows(DataStore &store, QWidget *parent, SheetCaptions openSheetCaptions = {});
    // On the main window, asking it for the captions of its open score sheets.
    explicit ResultWindows(MainWindow &window);

    std::optional<ChosenClass> chooseClass(int testNumber, const QString &sheetCaption) override;
    bool insertResult(const ScoreHandover &handover) override;
    void rankClass(const QDate &classDate, const QString &classIdentifier) override;
    void previewResults(qint64 classFcc) override;

private:
    DataStore &m_store;
    QWidget *m_parent;
    SheetCaptions m_openSheetCaptions;
};

// The text shown until the results report is there.
inline const QString kResultsReportToCome = QStringLiteral("The results report is not available yet.");

// Class "&New" and "&Open" of the main window.
void installResultCommands(MainWindow &window);

} // namespace rw
