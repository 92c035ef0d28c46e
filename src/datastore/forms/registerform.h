#pragma once

#include "datastore.h"
#include "keyrule.h"
#include "rowrules.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What every form over one register shares (riders, horses, judges, owners):
// the rows in the register's order, the one shown, the browse / insert /
// edit states and the commands each state allows, the boxes' texts, where
// the cursor goes after a command, and the edit state the data store keeps
// for the register's tables while a change is waiting.
namespace rw::forms {

enum class RegisterMode { Browsing, Inserting, Editing };

// Which commands can be pressed now.
struct RegisterCommands {
    bool insert = false;
    bool edit = false;
    bool remove = false;
    bool accept = false;
    bool cancel = false;
    bool navigation = false;
};

template <typename FieldId>
class RegisterForm {
public:
    using Mode = RegisterMode;
    using Texts = QMap<FieldId, QString>;

    virtual ~RegisterForm()
    {
        for (const QString &table : m_tables)
            m_store.setEditState(table, {});
    }
    RegisterForm(const RegisterForm &) = delete;
    RegisterForm &operator=(const RegisterForm &) = delete;

    Mode mode() const { return m_mode; }
    bool isEditing() const { return m_mode != Mode::Browsing; }
    // The row shown; 0 when the register is empty (or while inserting one).
    qint64 current() const { return m_current; }
    // The last row the form inserted; 0 when none.
    qint64 result() const { return m_result; }
    // The register's keys in its order.
    const QList<qint64> &order() const { return m_order; }

    const Texts &texts() const { return m_texts; }
    QString text(FieldId field) const { return m_texts.value(field); }
    void setText(FieldId field, const QString &text) { m_texts.insert(field, text); }

    // Boxes that take typing now.
    virtual bool isEditable(FieldId field) const = 0;
    virtual KeyResult keyTyped(FieldId field, const QString &key) = 0;
    // Leaving a box: false when the cursor goes back into it.
    virtual bool leaving(FieldId field) = 0;

    // Browsing: insert, edit and delete (the last two with a row shown) and
    // the navigation; inserting or editing: accept and cancel.
    RegisterCommands commands() const
    {
        RegisterCommands c;
        const bool browsing = !isEditing();
        c.insert = browsing;
        c.edit = browsing && m_current != 0;
        c.remove = c.edit;
        c.accept = !browsing;
        c.cancel = !browsing;
        c.navigation = browsing;
        return c;
    }

    // "Cancel": the change is dropped and the row shown again.
    void cancel()
    {
        m_focus.reset();
        setMode(Mode::Browsing);
        show(m_current);
    }

    // Navigation: nothing happens past either end or while a change waits.
    void first() { moveTo(0); }
    void last() { moveTo(int(m_order.size()) - 1); }
    void prior()
    {
        const int position = int(m_order.indexOf(m_current));
        if (position > 0)
            moveTo(position - 1);
    }
    void next()
    {
        // A row not (or no longer) in the order has no next one.
        const int position = int(m_order.indexOf(m_current));
        if (position >= 0)
            moveTo(position + 1);
    }
    // Shows the row with this key; false (and nothing moves) when the
    // register has no such row or a change is waiting.
    bool goTo(qint64 key)
    {
        if (isEditing() || !m_order.contains(key))
            return false;
        show(key);
        return true;
    }

    // Where the cursor goes after the last command; nothing: no change.
    std::optional<FieldId> focus() const { return m_focus; }

protected:
    // `tables`: those whose edit state follows the form's mode.
    RegisterForm(DataStore &store, QStringList tables) : m_store(store), m_tables(std::move(tables)) {}

    // The register's keys in the form's order.
    virtual QList<qint64> readOrder() = 0;
    // The boxes of a row; key 0 (or a row gone): the empty boxes.
    virtual Texts readTexts(qint64 key) = 0;

    DataStore &store() const { return m_store; }

    // Reads the order and shows `key`, else the first row.
    void open(qint64 key)
    {
        reloadOrder();
        show(m_order.contains(key) ? key : m_order.value(0));
    }

    void reloadOrder()
    {
        rowrules::guarded(m_store, [&] {
            m_order = readOrder();
            return Outcome::Done;
        });
    }

    void show(qint64 key)
    {
        m_current = m_order.contains(key) ? key : 0;
        Texts texts;
        rowrules::guarded(m_store, [&] {
            texts = readTexts(m_current);
            return Outcome::Done;
        });
        m_texts = texts;
    }

    void moveTo(int position)
    {
        m_focus.reset();
        if (!isEditing() && position >= 0 && position < m_order.size())
            show(m_order.at(position));
    }

    void setMode(Mode mode)
    {
        m_mode = mode;
        const QString state = mode == Mode::Inserting ? QStringLiteral("Insert")
            : mode == Mode::Editing                   ? QStringLiteral("Edit")
                                                      : QString();
        for (const QString &table : m_tables)
            m_store.setEditState(table, state);
    }

    // Starts an insert with these boxes; false while a change waits.
    bool beginInsert(const Texts &texts, std::optional<FieldId> cursor)
    {
        m_focus.reset();
        if (isEditing())
            return false;
        m_texts = texts;
        setMode(Mode::Inserting);
        m_focus = cursor;
        return true;
    }

    bool beginEdit(FieldId cursor)
    {
        m_focus.reset();
        if (isEditing() || m_current == 0)
            return false;
        setMode(Mode::Editing);
        m_focus = cursor;
        return true;
    }

    // Deletes the row shown through `remove` (a data store rule that asks
    // and may refuse); when it went, the row now at its place is shown.
    Outcome removeCurrent(const std::function<Outcome(qint64)> &remove)
    {
        m_focus.reset();
        if (isEditing() || m_current == 0)
            return Outcome::Abandoned;
        const int position = int(m_order.indexOf(m_current));
        const Outcome o = remove(m_current);
        if (o != Outcome::Done)
            return o;
        reloadOrder();
        show(m_order.isEmpty() ? 0 : m_order.value(qMin(position, int(m_order.size()) - 1)));
        return o;
    }

    // The key the insert or change was stored under: back to browsing on it.
    void stored(qint64 key)
    {
        if (m_mode == Mode::Inserting)
            m_result = key;
        setMode(Mode::Browsing);
        reloadOrder();
        show(key);
    }

    // A refusal: the message, and the cursor back into `field`.
    bool refuse(const QString &message, FieldId field)
    {
        m_store.prompts().error(message);
        m_focus = field;
        return false;
    }

    void setFocus(std::optional<FieldId> field) { m_focus = field; }
    void clearFocus() { m_focus.reset(); }

private:
    DataStore &m_store;
    QStringList m_tables;
    Mode m_mode = Mode::Browsing;
    Texts m_texts;
    QList<qint64> m_order;
    qint64 m_current = 0;
    qint64 m_result = 0;
    std::optional<FieldId> m_focus;
};

} // namespace rw::forms
