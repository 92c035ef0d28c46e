#pragma once

#include "keyrule.h"
#include "registerform.h"
#include "riderfields.h"
#include "riderhorseoptions.h"
#include "riderhorserules.h"


namespace rw {

class DataStore;

// The rules of "Rider Information - Insert, Change or Delete" without the
// widgets: one rider of the register with its RidersExtra row, browsed in
// the register's name order, inserted, changed or deleted. It holds the
// boxes' texts and the options its caller gave, answers every key, leave and
// command, and hands back the key of the rider it inserted. The window lays
// the boxes out, forwards every change and command, and shows the answers.
class RiderForm : public forms::RegisterForm<RiderField> {
public:
    using Mode = riderhorse::Mode;

    static inline const QString kCaption = QStringLiteral("Rider Information - Insert, Change or Delete");
    static constexpr int kClosingHelpTopic = 7297;

    // Opening: the result is 0, the caller's rider (else the first) is
    // shown, and with "start on a new row" an insert begins.
    RiderForm(DataStore &store, RiderFormOptions options);

    QString caption() const;
    // The rider shown while browsing; 0 when the register is empty.
    qint64 currentRider() const { return current(); }

    // Boxes that take typing now (never Last Show date and Rider Index).
    bool isEditable(RiderField field) const override;

    // Whether a command's button is there at all, and whether it can be
    // pressed now. Accept and Cancel only while inserting or editing; the
    // others only while browsing (Edit and Delete with a rider shown).
    bool isShown(FormCommand command) const;
    struct Commands {
        bool insert = false;
        bool edit = false;
        bool deleteRider = false;
        bool accept = false;
        bool cancel = false;
        bool next = false;
        bool prior = false;
    };
    Commands enabled() const;

    // "&Insert": empty boxes, the group at 0, the prefill values the first
    // time. `byUser`: the cursor goes to Surname.
    void insert(bool byUser = true);
    // "&Edit".
    void edit();
    // "&Delete": through the data store's rule, which asks and refuses a
    // rider in use; then the rider now current is shown.
    void deleteRider();
    // "&Accept": true when the rider was stored; otherwise the form stays
    // in editing and focus() names the box for the cursor.
    bool accept();

    forms::KeyResult keyTyped(RiderField field, const QString &key) override;
    // Leaving a box: false when the cursor goes back into it. An empty
    // Surname or First Name asks whether to cancel; Yes cancels.
    bool leaving(RiderField field) override;

    // Closing the window: with an insert or change waiting the user is
    // asked; Yes sends them to Accept or Cancel, No drops the change.
    enum class Closing { Close, Stay };
    Closing closing();

protected:
    QList<qint64> readOrder() override;
    Texts readTexts(qint64 riderIndex) override;

private:
    bool requiredNamesPresent();

    RiderFormOptions m_options;
};

} // namespace rw
