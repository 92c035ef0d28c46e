/*
 * Adds one class to an existing show. arenaChoices and sectionHint feed the window's arena and
 * section inputs, and listClasses shows the ordinary or grouping classes already present.
 * nextIdentifier works out the next identifier. addClass builds the row from preference defaults
 * plus the show's start date and timing, inserts it and updates the show's count, all in one
 * transaction.
 */
#include "newclass.h"

#include "classrow.h"
#include "classwrite.h"
#include "datastore.h"
#include "formats.h"
#include "preferences.h"
#include "rowdefaults.h"
#include "showwrite.h"
#include "sql.h"
#include "validation.h"

#include <algorithm>

namespace rw::newclass {

QStringList arenaChoices(const PreferenceValues &prefs)
{
    QStringList names;
    for (const QString &n : prefs.arenaNames) {
        // Blank names are dropped and the rest are trimmed; duplicates stay. std::sort on QString
        // orders by character code, so capitals sort before small letters.
        if (!n.trimmed().isEmpty())
            names << n.trimmed();
    }
    std::sort(names.begin(), names.end());
    return names;
}

QString sectionHint()
{
    return QStringLiteral("Use one of: ") + validation::sectionSet().join(QLatin1Char(','));
}

QList<ListedClass> listClasses(const QSqlDatabase &db, int showIndex, Mode mode)
{
    QList<ListedClass> list;
    for (const ClassRow &c : ClassRow::ofShow(db, showIndex)) {
        // A class is listed only when its grouping flag matches the mode asked for.
        if (c.isGrouping() == (mode == Mode::Grouping))
            list.append({c.classFcc, c.identifier, formats::date(c.date), c.arenaName, c.description});
    }
    return list;
}

std::optional<QString> nextIdentifier(const QSqlDatabase &db, int showIndex, Mode mode)
{
    if (mode == Mode::Grouping) {
        const int groups =
            sql::scalar(db, QStringLiteral("SELECT QuillbrookeGroups FROM Shows WHERE ShowIndex = ?"), {showIndex}).toInt();
        // The next group comes from the show's QuillbrookeGroups count, not from existing H
        // identifiers: a count of 3 gives "H4", and a count of 9 gives nothing.
        if (groups + 1 > kHighestGroup)
            return std::nullopt;
        return QStringLiteral("H") + QString::number(groups + 1);
    }
    // The highest numbered class of the show, wherever it lies in the list.
    int highest = 0;
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT Identifier FROM Classes WHERE Show = ?"), {showIndex});
    while (q.next()) {
        const QString id = q.value(0).toString().trimmed();
        // Identifiers that are not all digits, such as "H2", are ignored.
        if (!id.isEmpty() && validation::isAllDigits(id))
            highest = qMax(highest, id.toInt());
    }
    if (highest + 1 > kHighestNumber)
        return std::nullopt;
    // The number is zero-padded to two digits: highest 7 gives "08", and highest 12 gives "13".
    return QStringLiteral("%1").arg(highest + 1, 2, 10, QLatin1Char('0'));
}

AddResult addClass(DataStore &store, int showIndex, Mode mode, const QString &arena, const QString &section)
{
    AddResult result;
    const QSqlDatabase db = store.db();
    result.outcome = rowrules::inTransaction(store, [&] {
        // The show is read first, so a missing show is refused before an identifier is worked out.
        QSqlQuery s = sql::exec(db, QStringLiteral("SELECT StartDate, TestLength, JudgingTime FROM Shows WHERE ShowIndex = ?"),
                                {showIndex});
        if (!s.next()) {
            store.prompts().error(QStringLiteral("Show Record Not Located"));
            return Outcome::Refused;
        }
        const auto identifier = nextIdentifier(db, showIndex, mode);
        if (!identifier) {
            store.prompts().error(mode == Mode::Grouping
                                      ? QStringLiteral("Quillbrooke Groups must between 1 and 9")
                                      : QStringLiteral("A show cannot have a class numbered above 99"));
            return Outcome::Refused;
        }
        // Defaults are loaded first, so the explicit values below override them.
        QVariantMap row = rowdefaults::newClass(store.preferences(), store.clock().today());
        row.insert(QStringLiteral("Show"), showIndex);
        row.insert(QStringLiteral("Date"), s.value(QStringLiteral("StartDate")));
        row.insert(QStringLiteral("Identifier"), *identifier);
        row.insert(QStringLiteral("QuillbrookeGroupID"), QStringLiteral("00"));
        row.insert(QStringLiteral("QuillbrookeGroupFCC"), 0);
        row.insert(QStringLiteral("TestLength"), s.value(QStringLiteral("TestLength")));
        row.insert(QStringLiteral("JudgingTime"), s.value(QStringLiteral("JudgingTime")));
        row.insert(QStringLiteral("Code"), QString(QLatin1String("")));
        row.insert(QStringLiteral("ArenaName"), arena.trimmed());
        row.insert(QStringLiteral("SectionDefault"), section.trimmed());
        row.insert(QStringLiteral("Entries"), 0);
        row.insert(QStringLiteral("Starters"), 0);
        if (mode == Mode::Grouping) {
            row.insert(QStringLiteral("QuillbrookeGroup"), QStringLiteral("Y"));
            row.insert(QStringLiteral("Description"), QStringLiteral("Quillbrooke Grouping Class"));
            row.insert(QStringLiteral("Sponser"), QStringLiteral("Dummy class for grouping only"));
        } else {
            row.insert(QStringLiteral("QuillbrookeGroup"), QStringLiteral("N"));
        }
        const qint64 classFcc = classwrite::insertClass(store, row);
        // "H4" gives 4 and "13" gives 13. The show's count is set to this number, which is the new
        // highest identifier rather than the old count plus one.
        const int number = mode == Mode::Grouping ? identifier->mid(1).toInt() : identifier->toInt();
        showwrite::updateShow(
            store, showIndex,
            {{mode == Mode::Grouping ? QStringLiteral("QuillbrookeGroups") : QStringLiteral("Classes"), number}});
        // These result fields are filled only on success; a refusal leaves them as constructed.
        result.classFcc = classFcc;
        result.identifier = *identifier;
        return Outcome::Done;
    });
    return result;
}

} // namespace rw::newclass
