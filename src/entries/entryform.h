#pragma once

#include "entryacceptance.h"
#include "forms/keyrule.h"
#include "showrow.h"

#include <QList>
#include <optional>

namespace rw {

class DataStore;

enum class EntryMode { Insert, Edit };
enum class EntryField { Timing, NotTogether, Lorry };

// One class column of the entry window's class grid.
struct EntryClassColumn {
    qint64 classFcc = 0;
    QString identifier;
    QString sectionDefault;
    bool enter = false; // the "Enter?" cell holds "Y"
    QString section;
};

// The rules of "Entry - Management": the chosen horse and rider, the
// special requests with their key and leaving rules, the class grid and
// Accept. The window lays out the choosers and boxes and forwards to it.
class EntryForm {
public:
    static inline const QString kCaption = QStringLiteral("Entry - Management");
    static inline const QString kGridNote = QStringLiteral(
        "Use the mouse and the boxes below to select class(es) and entry section(s) within the class. A single click "
        "on the Enter row  selects that class. To change the Section just type in the new Section letter.");
    static inline const QString kEditNote =
        QStringLiteral("After an entry is accepted special requests are only changeable at the Class level ");
    static inline const QString kTimingHint = QStringLiteral("E for Early or L for Late");
    static inline const QString kNotTogetherHint =
        QStringLiteral("Enter the Bridle Number that this entry should not be next to");
    static inline const QString kLorryHint =
        QStringLiteral("Use any combination of letters or numbers to group entries together");

    EntryForm(DataStore &store, int showIndex, EntryMode mode, int bridleNumber = 0);

    EntryMode mode() const { return m_mode; }
    QString modeTitle() const; // "Insert New Entry" / "Change Horse and/or Rider"
    const std::optional<ShowRow> &show() const { return m_show; }
    // The bridle number shown: the entry's, or the one a new entry will get.
    QString bridleNumberText() const;
    int bridleNumber() const { return m_bridle; }

    const entryacceptance::EntryChoice &choice() const { return m_choice; }
    void setHorse(qint64 horseIndex);
    // False (after "No Extra Record for Rider Index N") when the rider has no
    // extra row; the rider is chosen all the same.
    bool setRider(qint64 riderIndex);
    void clearRider();
    QString text(EntryField field) const;
    void setText(EntryField field, const QString &text);

    forms::KeyResult keyTyped(EntryField field, const QString &key);
    bool leaving(EntryField field); // false: the cursor goes back

    // The class grid (insert mode): the show's classes, grouping classes left out.
    const QList<EntryClassColumn> &columns() const { return m_columns; }
    void toggleEnter(int column);
    // A key typed into a section cell: upper-cased and checked; Backspace clears.
    forms::KeyResult sectionKey(int column, const QString &key);

    bool hasChange() const { return m_changed; }
    // "&Accept Entry".
    entryacceptance::Result accept(TestChooser &chooser);
    // After "Do you want to insert another entry?" Yes: a fresh entry with the
    // grid back at the class defaults.
    void startAnother();
    // "Do you want to insert another entry?"
    bool askAnother();

    enum class Closing { Close, Stay };
    // Closing with a change not accepted asks first.
    Closing closing();

private:
    void loadColumns();

    DataStore &m_store;
    int m_showIndex;
    EntryMode m_mode;
    int m_bridle = 0;
    std::optional<ShowRow> m_show;
    entryacceptance::EntryChoice m_choice;
    QString m_notTogetherText;
    QList<EntryClassColumn> m_columns;
    bool m_changed = false;
};

} // namespace rw
