#pragma once

#include "preferences.h"
#include "prompts.h"

#include <QStringList>
#include <QTime>

namespace rw {

// The process-wide values that windows hand to one another through the data
// store: Yes-to-All answers of batch deletions, confirmation switches, the
// class bookkeeping switch, the section set and the preference values.
struct SessionState {
    bool classDeleteYesToAll = false;
    bool showDeleteYesToAll = false;
    bool riderDeleteYesToAll = false;
    bool horseDeleteYesToAll = false;
    Answer lastRiderAnswer = Button::None;
    Answer lastHorseAnswer = Button::None;
    bool entryDeleteConfirmation = false;
    bool classEntryDeleteConfirmation = false;
    bool classBookkeepingOff = false;

    // On Linux every import format is available.
    bool importFormatsAvailable = true;

    QTime zeroTime = QTime(0, 0);
    QStringList sectionSet;
    PreferenceValues preferences;
};

// Switches a flag for the life of the object and restores its previous value
// on every path out.
class ScopedSwitch {
public:
    ScopedSwitch(bool &flag, bool value) : m_flag(flag), m_saved(flag) { m_flag = value; }
    ~ScopedSwitch() { m_flag = m_saved; }
    ScopedSwitch(const ScopedSwitch &) = delete;
    ScopedSwitch &operator=(const ScopedSwitch &) = delete;

private:
    bool &m_flag;
    bool m_saved;
};

} // namespace rw
