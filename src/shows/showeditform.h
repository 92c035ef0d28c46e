#pragma once

#include "showedit.h"

#include <QMap>
#include <optional>

namespace rw {

class DataStore;

// The rules of the show editing window without the widgets: the texts of its
// boxes, which of them may be changed, their key and leaving rules, whether a
// change is waiting, "Accept", "Cancel", "Close" with its question, and
// "Re-create Bridle Numbers". The window lays the boxes out, hands the form
// every change and key, and shows what it answers.
class ShowEditForm {
public:
    ShowEditForm(DataStore &store, const ShowForEdit &show);

    const ShowForEdit &show() const { return m_show; }
    QString caption() const { return showedit::caption(m_show); }
    bool isReadOnly(ShowEditField field) const { return showedit::isReadOnly(m_show, field); }
    // Recreating bridle numbers and swapping classes are not for an Equo
    // show; a Quillbrooke show's classes are never swapped.
    bool mayChangeBridleNumbers() const { return !m_show.isEquo(); }
    bool maySwapClasses() const { return !m_show.isEquo() && !m_show.isQuillbrooke(); }

    const QMap<ShowEditField, QString> &texts() const { return m_texts; }
    QString text(ShowEditField field) const { return m_texts.value(field); }
    void setText(ShowEditField field, const QString &text) { m_texts.insert(field, text); }
    // The user changed a box: the change waits for Accept or Cancel.
    void edited(ShowEditField field, const QString &text);

    bool hasPendingChange() const { return m_pending; }
    bool saved() const { return m_saved; }

    forms::KeyResult keyTyped(ShowEditField field, const QString &key);
    // Leaving a box: false when the cursor goes back into it.
    bool leaving(ShowEditField field);

    // "Accept": true when the changes were stored; otherwise focus() says
    // where the cursor goes. Nothing to accept without a change.
    bool accept();
    std::optional<ShowEditField> focus() const { return m_focus; }
    // "Cancel": the change is dropped.
    void cancelChanges() { m_pending = false; }

    // "Close" (Escape, the title bar): with a change waiting the user is
    // asked whether to accept it.
    enum class Closing { Close, AcceptFirst, CancelFirst, Stay };
    Closing closing();

    // "Re-create Bridle Numbers" asks first; true on OK.
    bool confirmRecreateBridleNumbers();

private:
    DataStore &m_store;
    ShowForEdit m_show;
    QMap<ShowEditField, QString> m_texts;
    bool m_pending = false;
    bool m_saved = false;
    std::optional<ShowEditField> m_focus;
};

} // namespace rw
