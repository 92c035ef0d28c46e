#pragma once

#include "textgridmodel.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace rw::registers {

// The registers that have a list window.
enum class Register { Riders, Horses, Judges, Owners };

// Where the list goes when text is typed into its filter box: the first
// row, in the current order, whose key is equal to or greater than the
// text; past every row, the last one; -1 in an empty list. Keys and text
// are folded the way the list is ordered, so "sm" finds "Smith" and "ö" "Ö".
int nearestRow(const QStringList &keysInOrder, const QString &typed);

// The organisation setting of the installation (RINGWELL_ORGANISATION):
// "RDA" turns the riders' "RC Number" column into "RDA Grade".
bool organisationIsRda();

// A register's rows as its list window shows them, in one of its orders.
// Orders compare folded text and then the key, so that upper and lower case
// stand together and the filter box finds what the grid shows.
class RegisterList {
public:
    struct Order {
        QString caption; // the radio button
        QString label;   // the filter box's label
        int column;      // the column sorted on
    };

    explicit RegisterList(Register kind);

    QStringList headings() const;
    const QList<Order> &orders() const { return m_orders; }

    void load(const QSqlDatabase &db);
    // Sorts the rows by one of orders().
    void sortBy(int order);
    int order() const { return m_order; }

    const QList<TextGridModel::Row> &rows() const { return m_rows; }
    int rowOf(qint64 key) const;
    // The row the filter box text goes to.
    int nearest(const QString &typed) const;

private:
    Register m_kind;
    QList<Order> m_orders;
    QList<TextGridModel::Row> m_rows;
    int m_order = 0;
};

} // namespace rw::registers
