#pragma once

#include "scoringwindows.h"

#include <QStringList>
#include <functional>

class QWidget;

namespace rw {

class DataStore;
class MainWindow;

// The windows a score sheet opens on its class's results: "Select a Class",
// "Class Record - Detail Insertion", the ranking and the results preview.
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

// Class "&New" and "&Open" of the main window, and Show > Print Menu >
// "Show &Results".
void installResultCommands(MainWindow &window);

} // namespace rw
