#pragma once

#include "field.h"
#include "keyrule.h"
#include "riderhorseoptions.h"
#include "riderhorserules.h"

#include <QList>
#include <QMap>
#include <optional>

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
class HorseForm {
public:
    using Mode = riderhorse::Mode;

    static inline const QString kCaption = QStringLiteral("Horse - Insert");

    // Opening: the result is 0, the caller's horse (else the first) is
    // shown, and with "start on a new row" an insert begins with the
    // prefill values.
    HorseForm(DataStore &store, HorseFormOptions options);
    ~HorseForm();
    HorseForm(const HorseForm &) = delete;
    HorseForm &operator=(const HorseForm &) = delete;

    QString caption() const;
    Mode mode() const { return m_mode; }
    bool isEditing() const { return m_mode != Mode::Browsing; }
    qint64 result() const { return m_result; }
    qint64 currentHorse() const { return m_current; }

    const QMap<HorseField, QString> &texts() const { return m_texts; }
    QString text(HorseField field) const { return m_texts.value(field); }
    void setText(HorseField field, const QString &text) { m_texts.insert(field, text); }
    bool isEditable(HorseField field) const;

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
    void cancel();
    void first();
    void prior();
    void next();
    void last();

    forms::KeyResult keyTyped(HorseField field, const QString &key);
    // Leaving an empty name box asks whether to cancel; Yes cancels.
    bool leaving(HorseField field);

    // Closing with an insert or change waiting asks: Yes accepts it (with
    // every check of Accept; a refusal keeps the window open), No drops it,
    // Cancel stays.
    enum class Closing { Close, Stay };
    Closing closing();

    std::optional<HorseField> focus() const { return m_focus; }

private:
    void loadOrder();
    void show(qint64 horseIndex);
    void moveTo(int position);
    void setMode(Mode mode);
    bool refuse(const QString &message, HorseField field);

    DataStore &m_store;
    HorseFormOptions m_options;
    Mode m_mode = Mode::Browsing;
    QMap<HorseField, QString> m_texts;
    QList<qint64> m_order; // the register by horse name
    qint64 m_current = 0;
    qint64 m_result = 0;
    std::optional<HorseField> m_focus;
};

} // namespace rw
