/*
 * Builds the rows of a register's list window, keeps them in one of the register's orders, and
 * finds where text typed into the filter box lands. The constructor fixes each register's orders,
 * and load reads the rows and re-sorts them in the current order. nearest then searches the
 * current order's column, which sortBy has already put in ascending folded order.
 */
#include "registerlist.h"

#include "formats.h"
#include "registerrows.h"
#include "validation.h"

#include <QCoreApplication>
#include <algorithm>

namespace rw::registers {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("RegisterList", text);
}

} // namespace

int nearestRow(const QStringList &keysInOrder, const QString &typed)
{
    if (keysInOrder.isEmpty())
        return -1;
    const QString wanted = validation::foldCase(typed);
    // A binary search, so keysInOrder must already ascend by folded text, as sortBy leaves the
    // order's column. With Adams, Smith, Turner, the text sm gives index 1, and z runs past every
    // key and gives the last index, 2.
    const auto at = std::lower_bound(keysInOrder.cbegin(), keysInOrder.cend(), wanted,
                                     [](const QString &key, const QString &text) {
                                         return validation::foldCase(key) < text;
                                     });
    return at == keysInOrder.cend() ? int(keysInOrder.size()) - 1 : int(at - keysInOrder.cbegin());
}

bool organisationIsRda()
{
    // Spaces around the setting and its case are ignored, so " rda" counts as RDA.
    return qEnvironmentVariable("RINGWELL_ORGANISATION").trimmed().compare(QStringLiteral("RDA"), Qt::CaseInsensitive)
        == 0;
}

RegisterList::RegisterList(Register kind) : m_kind(kind)
{
    switch (kind) {
    case Register::Riders:
        // Each order's column indexes the texts that load builds. For riders, 0 is the surname and
        // 2, 3 and 4 are the BD, TB and RC numbers.
        m_orders = {{QStringLiteral("&Surname"), QStringLiteral("Enter the first letters of the surname"), 0},
                    {QStringLiteral("&BD Number"), QStringLiteral("Enter the first letters of the BDNumber"), 2},
                    {QStringLiteral("&TB Number"), QStringLiteral("Enter the first letters of the TBNumber"), 3},
                    {QStringLiteral("&RC Number"), QStringLiteral("Enter the first letters of the RCNumber"), 4}};
        break;
    case Register::Horses:
        m_orders = {{QStringLiteral("&Name"), QStringLiteral("Enter the first letters of the Horse"), 0},
                    {QStringLiteral("&BD Number"), QStringLiteral("Enter the first letters of the BDNumber"), 1},
                    {QStringLiteral("&Passport Number"), QStringLiteral("Enter the first letters of the Passport"), 2}};
        break;
    case Register::Judges:
    case Register::Owners:
        m_orders = {{tr("&Surname"), QStringLiteral("Enter the first letters of the surname"), 0}};
        break;
    }
}

QStringList RegisterList::headings() const
{
    switch (m_kind) {
    case Register::Riders:
        return {tr("Surname"),
                QStringLiteral("First Name"),
                QStringLiteral("BD Number"),
                QStringLiteral("TB Number"),
                organisationIsRda() ? QStringLiteral("RDA Grade") : QStringLiteral("RC Number"),
                QStringLiteral("Last Show")};
    case Register::Horses:
        return {QStringLiteral("Name"), QStringLiteral("BD Number"), QStringLiteral("Passport Number")};
    case Register::Judges:
    case Register::Owners:
        break;
    }
    // Judges and owners fall through to the surname and first name pair.
    return {tr("Surname"), QStringLiteral("First Name")};
}

void RegisterList::load(const QSqlDatabase &db)
{
    m_rows.clear();
    switch (m_kind) {
    case Register::Riders:
        // The fifth rider text is the RC number, even when the heading reads RDA Grade.
        for (const RiderRow &r : RiderRow::byName(db))
            m_rows.append({r.riderIndex,
                           {r.surname, r.firstName, r.bdNumber, r.tbNumber, r.rcNumber, formats::date(r.lastShow)},
                           {},
                           -1});
        break;
    case Register::Horses:
        for (const HorseRow &h : HorseRow::byName(db))
            m_rows.append({h.horseIndex, {h.horseName, h.horseBDNumber, h.horsePassportNumber}, {}, -1});
        break;
    case Register::Judges:
        for (const JudgeRegisterRow &j : JudgeRegisterRow::byName(db))
            m_rows.append({j.judgeIndex, {j.surname, j.firstName}, {}, -1});
        break;
    case Register::Owners:
        for (const OwnerRow &o : OwnerRow::byName(db))
            m_rows.append({o.ownerFcc, {o.surname, o.firstName}, {}, -1});
        break;
    }
    // Re-applies the order chosen before the load, so a reload keeps the user's order.
    sortBy(m_order);
}

void RegisterList::sortBy(int order)
{
    // Clamps the index into the orders, so 7 with three orders sorts by the last order and a
    // negative index by the first.
    m_order = qBound(0, order, int(m_orders.size()) - 1);
    const int column = m_orders.at(m_order).column;
    // Surname orders go on by first name; every order ends with the key.
    const int then = column == 0 && m_kind != Register::Horses ? 1 : column;
    // A text missing from a row compares as empty. Folded smith and Smith are equal, so they are
    // then ordered by first name and then by key; for horses then is the same column, so equal
    // names go straight to the key.
    std::stable_sort(m_rows.begin(), m_rows.end(), [column, then](const TextGridModel::Row &a, const TextGridModel::Row &b) {
        const QString ka = validation::foldCase(a.texts.value(column));
        const QString kb = validation::foldCase(b.texts.value(column));
        if (ka != kb)
            return ka < kb;
        const QString ta = validation::foldCase(a.texts.value(then));
        const QString tb = validation::foldCase(b.texts.value(then));
        if (ta != tb)
            return ta < tb;
        return a.key < b.key;
    });
}

int RegisterList::rowOf(qint64 key) const
{
    // The first row with the key, or -1 when there is none; the result changes after sortBy
    // because rows are scanned in the current order.
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows.at(r).key == key)
            return r;
    }
    return -1;
}

int RegisterList::nearest(const QString &typed) const
{
    // Collects the current order's column in row order, which is the ascending folded order
    // nearestRow needs; the result indexes rows().
    QStringList keys;
    keys.reserve(m_rows.size());
    const int column = m_orders.at(m_order).column;
    for (const TextGridModel::Row &row : m_rows)
        keys << row.texts.value(column);
    return nearestRow(keys, typed);
}

} // namespace rw::registers
