/*
 * Implements SheetDialogs by opening each dialog modally over the stored parent and returning what
 * it gives back. The exec results are not checked: the mark and penalty dialogs override reject to
 * do nothing, so they can only close through accept, which first stores a valid value.
 */
#include "windowsheetdialogs.h"

#include "bridlelookupdialog.h"
#include "datastore.h"
#include "judgenotificationdialog.h"
#include "sheetentrydialogs.h"

namespace rw {

double WindowSheetDialogs::reenterMark(const LibraryMovement &movement)
{
    MarkEntryDialog dialog(movement, m_store.prompts(), m_parent);
    dialog.exec();
    return dialog.value();
}

double WindowSheetDialogs::reenterPenalty()
{
    PenaltyEntryDialog dialog(m_store.prompts(), m_parent);
    dialog.exec();
    return dialog.value();
}

std::optional<int> WindowSheetDialogs::locateJudge(JudgeCollection &judges)
{
    JudgeNotificationDialog dialog(judges, m_store.prompts(), m_parent);
    dialog.exec();
    return dialog.judge();
}

bridlelookup::Competitor WindowSheetDialogs::lookUpCompetitor(qint64 show, qint64 classFcc)
{
    // The competitor lookup is delegated to BridleLookupDialog's static lookUp with the same store
    // and parent.
    return BridleLookupDialog::lookUp(m_store, show, classFcc, m_parent);
}

} // namespace rw
