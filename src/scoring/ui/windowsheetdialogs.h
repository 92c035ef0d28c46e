#pragma once

#include "sheetdialogs.h"

class QWidget;

namespace rw {

class DataStore;

// The score sheet's small dialogs as the program shows them.
class WindowSheetDialogs : public SheetDialogs {
public:
    WindowSheetDialogs(DataStore &store, QWidget *parent) : m_store(store), m_parent(parent) {}

    double reenterMark(const LibraryMovement &movement) override;
    double reenterPenalty() override;
    std::optional<int> locateJudge(JudgeCollection &judges) override;
    bridlelookup::Competitor lookUpCompetitor(qint64 show, qint64 classFcc) override;

private:
    DataStore &m_store;
    QWidget *m_parent;
};

} // namespace rw
