#pragma once

#include "field.h"
#include "keyrule.h"
#include "registerform.h"
#include "riderhorseoptions.h"
#include "riderhorserules.h"

#include <QList>

namespace rw {

class DataStore;

// The boxes of the horse form, in the order they are laid out.
enum class HorseField { HorseName, BDNumber, PassportNumber, HorseIndex };

namespace horsefields {
const QList<forms::Field<HorseField>> &all();
const forms::Field<HorseField> &info(HorseField field);
} // namespace horsefields

// The rules of "Horse - Insert" without the widgets: one horse of the
// register, browsed in name order, inserted (with its HorsesExtra row),
// changed or deleted, and the key of the horse it inserted for its caller.
// The window lays the boxes out, forwards every change and command, and
// shows the answers.
class HorseForm : public forms::RegisterForm<HorseField> {
public:
    using Mode = riderhorse::Mode;

    static inline const QString kCaption = QStringLiteral("Horse - Insert");

    // Opening: the result is 0, the caller's horse (else the first) is
    // shown, and with "start on a new row" an insert begins with the
    // prefill values.
    HorseForm(DataStore &store, HorseFormOptions options);

    QString caption() const;
    qint64 currentHorse() const { return current(); }

    bool isEditable(HorseField field) const override;

    bool isShown(FormCommand command) const;
    struct Commands {
        bool insert = false;
        bool edit = false;
        bool deleteHorse = false;
        bool accept = false;
        bool cancel = false;
        bool navigation = false; // first, prior, next, last
    };
    Commands enabled() const;

    void insert(bool byUser = true);
    void edit();
    void deleteHorse();
    // "&Accept": true when the horse was stored; otherwise the form stays in
    // editing and focus() names the box for the cursor.
    bool accept();

    forms::KeyResult keyTyped(HorseField field, const QString &key) override;
    // Leaving an empty name box asks whether to cancel; Yes cancels.
    bool leaving(HorseField field) override;

    // Closing with an insert or change waiting asks: Yes accepts it (with
    // every check of Accept; a refusal keeps the window open), No drops it,
    // Cancel stays.
    enum class Closing { Close, Stay };
    Closing closing();

protected:
    QList<qint64> readOrder() override;
    Texts readTexts(qint64 horseIndex) override;

private:
    HorseFormOptions m_options;
};

} // namespace rw
