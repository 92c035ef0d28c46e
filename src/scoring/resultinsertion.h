#pragma once

#include "forms/keyrule.h"
#include "resultposting.h"
#include "scorehandover.h"

#include <QString>
#include <optional>

namespace rw {

class DataStore;
class Prompts;

// "Class Record - Detail Insertion": the rules of the dialog that turns a
// posted ride into a result. It owns one result from showing to closing:
// inserted -> accepted (written) <-> re-edited -> closed, or -> cancelled.
namespace resultinsertion {

inline const QString kCaption = QStringLiteral("Class Record - Detail Insertion");
inline const QString kInfoHint = QStringLiteral("Optional (12 characters)");
inline const QString kNotAccepted = QStringLiteral("Data has not been input or accepted");
inline const QString kCloseQuestion = QStringLiteral("Are you sure that you want to close without entering any data?");

enum class Field {
    BridleNumber, RiderSurname, RiderFirstName, HorseName, RiderNumber, HorseNumber, Section, Info, RcNumber,
    TbNumber,
};

// "One of: " + the section list joined by commas.
QString sectionCaption();

// The section box holds one character: a typed key gives the box's new text
// (upper-cased, or empty after the "Invalid Section" message). Nothing when
// the key is not for this rule (Backspace, Tab, Enter, arrows).
std::optional<QString> sectionKey(const QString &key, Prompts &prompts);

class Form {
public:
    enum class State { Editing, Accepted, Cancelled };

    Form(DataStore &store, ScoreHandover handover);

    // On showing: the class must be there ("ClassFCC … not found"); the
    // boxes are filled from the ride. False when nothing can be posted.
    bool open();
    bool classFound() const { return m_classFound; }

    const ScoreHandover &handover() const { return m_handover; }
    resultposting::TypedEntry &typed() { return m_typed; }
    const resultposting::TypedEntry &typed() const { return m_typed; }
    QString text(Field field) const;
    void setText(Field field, const QString &text);

    // A key typed into a box: names take a first capital, the section its
    // own rule. The window types the replacement or leaves the key alone.
    forms::KeyResult keyTyped(Field field, const QString &key);

    // The box the cursor starts in: none (the Accept button) when a rider
    // was handed over, else the rider's surname.
    std::optional<Field> firstFocus() const;

    // "&Accept": the four required boxes in order, then the row written.
    // After a refusal focus() says where the cursor goes.
    Outcome accept();
    std::optional<Field> focus() const { return m_focus; }

    void reEdit();  // back to editing the accepted row
    void cancel();  // leaves nothing new behind

    // Closing: refused ("Data has not been input or accepted") while
    // nothing is accepted or cancelled.
    bool mayClose();
    // "&Close" when not accepted: the question; true to close.
    bool confirmClose();

    State state() const { return m_state; }
    qint64 postedKey() const { return m_key; }

private:
    DataStore &m_store;
    ScoreHandover m_handover;
    resultposting::TypedEntry m_typed;
    State m_state = State::Editing;
    std::optional<Field> m_focus;
    qint64 m_key = 0; // the row once written
    bool m_classFound = false;
};

} // namespace resultinsertion
} // namespace rw
