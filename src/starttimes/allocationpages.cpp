/*
 * Turns an allocation proposal into text rows for two kinds of grid page: one page of the copies
 * still waiting for a slot, and one page per arena listing its slots. Each page pairs a headings
 * function with a rows function, and the cells of each row must line up with those headings.
 */
#include "allocationpages.h"

#include "formats.h"

namespace rw::allocationpages {

QStringList unallocatedHeadings()
{
    return {QStringLiteral("Bridle No."), QStringLiteral("Class"),  QStringLiteral("Date"),
            QStringLiteral("Arena Name"), QStringLiteral("Timing"), QStringLiteral("Lorry"),
            QStringLiteral("Not with"),   QStringLiteral("Horse"),  QStringLiteral("Rider Surname"),
            QStringLiteral("Rider First Name")};
}

QList<TextGridModel::Row> unallocatedRows(const allocation::Proposal &proposal)
{
    QList<TextGridModel::Row> rows;
    // Rows follow the order that unallocated() returns. Each row is keyed by the class entry
    // number, and a togetherness of 0 shows as a blank Not with cell.
    for (const allocation::Entry &e : proposal.unallocated()) {
        rows << TextGridModel::Row{e.classEntryFcc,
                                   {QString::number(e.bridleNumber), e.classId, formats::date(e.date), e.arenaName,
                                    e.timing, e.lorry, e.togetherness ? QString::number(e.togetherness) : QString(),
                                    e.horseName, e.riderSurname, e.riderFirstName},
                                   {},
                                   -1};
    }
    return rows;
}

QStringList arenaHeadings()
{
    return {QStringLiteral("Date"),     QStringLiteral("Start Time"), QStringLiteral("Class"),
            QStringLiteral("Duration"), QStringLiteral("Bridle No."), QStringLiteral("Timing"),
            QStringLiteral("Lorry"),    QStringLiteral("Not with"),   QStringLiteral("Horse"),
            QStringLiteral("Rider Surname"), QStringLiteral("Rider First Name")};
}

QList<TextGridModel::Row> arenaRows(const allocation::Proposal &proposal, const QString &arena)
{
    QList<TextGridModel::Row> rows;
    for (const allocation::Slot &s : proposal.slotsOfArena(arena)) {
        // These first four cells come from the slot itself, so an empty slot still shows its date,
        // start time, class and length in minutes.
        QStringList texts{formats::date(s.date()), formats::time(s.startTime()), s.classId, QString::number(s.duration)};
        if (s.occupied()) {
            const allocation::Entry &e = proposal.entries[s.occupant];
            texts << QString::number(e.bridleNumber) << e.timing << e.lorry
                  << (e.togetherness ? QString::number(e.togetherness) : QString()) << e.horseName << e.riderSurname
                  << e.riderFirstName;
        } else {
            // Seven blanks keep an empty slot's row as wide as the eleven arena headings. A column
            // added to arenaHeadings needs a matching blank here.
            texts << QString() << QString() << QString() << QString() << QString() << QString() << QString();
        }
        // Arena rows are keyed by the slot number, whereas unallocated rows are keyed by the class
        // entry number.
        rows << TextGridModel::Row{s.fcc, texts, {}, -1};
    }
    return rows;
}

} // namespace rw::allocationpages
