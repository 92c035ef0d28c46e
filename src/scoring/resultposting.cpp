/*
 * Builds the ClassRecords row for one posted ride and writes, changes or deletes it. prefilled
 * turns the handover into the dialog's starting text. resultFields combines that text with the
 * handover's figures, the class's date and identifier and the start's team into a column map. post
 * and repost write the map inside a transaction through classrecordrules. The class is read again
 * inside each transaction, so a class missing at that moment is reported instead of written to.
 */
#include "resultposting.h"

#include "classrecordrules.h"
#include "classrow.h"
#include "datastore.h"
#include "formats.h"
#include "scorearithmetic.h"
#include "sql.h"

namespace rw::resultposting {

namespace {

// Points are stored as the sheet shows them, with two decimals.
double twoPlaces(double value)
{
    // Formats to two fixed decimals and parses back, so 3.14159 becomes "3.14" and then 3.14 and
    // stored figures carry no more than two decimals.
    return QString::number(value, 'f', 2).toDouble();
}

bool isTeamSection(const QString &section)
{
    // Exact text comparison: only these three section codes lead to a team lookup.
    return section == QLatin1String("1") || section == QLatin1String("2") || section == QLatin1String("9");
}

} // namespace

TypedEntry prefilled(const ScoreHandover &handover)
{
    TypedEntry t;
    const auto &c = handover.competitor;
    // Only a competitor that was found and has a section fills the boxes; otherwise every box but
    // info stays empty, start time included.
    if (c && c->found() && !c->section.isEmpty()) {
        t.bridleNumber = QString::number(c->bridleNumber);
        t.riderSurname = c->riderSurname;
        t.riderFirstName = c->riderFirstName;
        t.horseName = c->horseName;
        t.riderNumber = c->riderBDNumber;
        t.horseNumber = c->horseBDNumber;
        t.section = c->section;
        t.rcNumber = c->rcNumber;
        t.tbNumber = c->tbNumber;
        t.startTime = c->startTime;
        // A status word wins over the competitor's own extra info.
        t.info = handover.info();
    } else {
        t.info = handover.statusWord;
    }
    return t;
}

QString classMissingMessage(qint64 classFcc)
{
    // For example 42 gives "ClassFCC 42 not found".
    return QStringLiteral("ClassFCC ") + QString::number(classFcc) + QStringLiteral(" not found");
}

bool classExists(DataStore &store, const ScoreHandover &handover)
{
    if (ClassRow::read(store.db(), handover.classFcc))
        return true;
    store.prompts().error(classMissingMessage(handover.classFcc));
    return false;
}

Team teamOf(DataStore &store, const ScoreHandover &handover)
{
    const auto &c = handover.competitor;
    if (!c || !c->found() || !isTeamSection(c->section))
        return {};
    QSqlQuery q = sql::exec(store.db(),
                            QStringLiteral("SELECT Show, BridleNumber, ClassFCC, TQName, TQFCC FROM ShowClassEntries "
                                           "WHERE Show = ? AND BridleNumber = ? AND ClassFCC = ?"),
                            {handover.show, c->bridleNumber, handover.classFcc});
    Team team;
    int found = 0;
    // Every matching row is counted but only the first is kept; two or more matches give an empty
    // Team, the same as none.
    while (q.next()) {
        if (++found == 1)
            team = {q.value(3).toString(), q.value(4).toLongLong()};
    }
    return found == 1 ? team : Team{};
}

QVariantMap resultFields(const ScoreHandover &handover, const TypedEntry &typed, const QDate &classDate,
                         const QString &classIdentifier, const Team &team)
{
    const auto &c = handover.competitor;
    // Same test as prefilled, so rider and horse indexes come from the entry only when the boxes
    // could have been filled from it.
    const bool fromEntry = c && c->found() && !c->section.isEmpty();
    // A start time that does not parse is stored as a null value rather than refused.
    const auto startTime = formats::parseTime(typed.startTime);
    // BridleNumber is parsed from the typed text and becomes 0 when it is not a whole number; Info
    // keeps its first 12 characters; the points are cut to two decimals again here.
    QVariantMap row{
        {QStringLiteral("ClassDate"), formats::isoDate(classDate)},
        {QStringLiteral("ClassIdentifier"), classIdentifier},
        {QStringLiteral("ClassTestNumber"), handover.testNumber},
        {QStringLiteral("ClassTestStandard"), handover.standard},
        {QStringLiteral("ClassTestIdentifier"), handover.testIdentifier},
        {QStringLiteral("ClassTestYear"), handover.releaseYear},
        {QStringLiteral("TotalPoints"), twoPlaces(handover.total)},
        {QStringLiteral("CollectivePoints"), twoPlaces(handover.collective)},
        {QStringLiteral("PenaltyPoints"), twoPlaces(handover.penalty)},
        {QStringLiteral("SortPoints"), twoPlaces(handover.sortPoints)},
        {QStringLiteral("Percentage"), scorearithmetic::roundedPercentage(handover.percentage)},
        {QStringLiteral("BridleNumber"), typed.bridleNumber.trimmed().toLongLong()},
        {QStringLiteral("RiderSurname"), typed.riderSurname},
        {QStringLiteral("RiderFirstName"), typed.riderFirstName},
        {QStringLiteral("HorseName"), typed.horseName},
        {QStringLiteral("OpenRestrictedHors"), typed.section},
        {QStringLiteral("RiderNumber"), typed.riderNumber},
        {QStringLiteral("HorseNumber"), typed.horseNumber},
        {QStringLiteral("RCNumber"), typed.rcNumber},
        {QStringLiteral("TBNumber"), typed.tbNumber},
        {QStringLiteral("StartTime"), startTime ? QVariant(formats::isoTime(*startTime)) : QVariant()},
        {QStringLiteral("Info"), typed.info.left(12)},
        {QStringLiteral("Show"), handover.show},
        {QStringLiteral("ClassFCC"), handover.classFcc},
        {QStringLiteral("RiderIndex"), fromEntry ? c->riderIndex : 0},
        {QStringLiteral("HorseIndex"), fromEntry ? c->horseIndex : 0},
        {QStringLiteral("TQName"), team.name},
        {QStringLiteral("TQFCC"), team.key},
    };
    // handover.judges is a fixed array of five, so Judge1 to Judge5 columns are written every
    // time; unused entries carry their default empty position and zeros.
    for (int k = 0; k < int(handover.judges.size()); ++k) {
        const JudgeValues &j = handover.judges[k];
        // k counts from 0 and the column names from 1: k = 0 gives Judge1Position, Judge1Score and
        // so on.
        const QString p = QStringLiteral("Judge") + QString::number(k + 1);
        row.insert(p + QStringLiteral("Position"), j.position);
        row.insert(p + QStringLiteral("Score"), twoPlaces(j.total));
        row.insert(p + QStringLiteral("CollectivePoints"), twoPlaces(j.collective));
        row.insert(p + QStringLiteral("PenaltyPoints"), twoPlaces(j.penalty));
    }
    return row;
}

Posted post(DataStore &store, const ScoreHandover &handover, const TypedEntry &typed)
{
    Posted posted;
    posted.outcome = rowrules::inTransaction(store, [&] {
        // Reading the class inside the transaction supplies the date and identifier stored with
        // the class rather than those the sheet carried.
        const auto cls = ClassRow::read(store.db(), handover.classFcc);
        if (!cls) {
            store.prompts().error(classMissingMessage(handover.classFcc));
            return Outcome::Refused;
        }
        const QVariantMap row = resultFields(handover, typed, cls->date, cls->identifier, teamOf(store, handover));
        Outcome inserted = Outcome::Refused;
        // insertResult reports its outcome through the out parameter; a key is kept only when one
        // is returned.
        const auto key = classrecordrules::insertResult(store, row, &inserted);
        if (key)
            posted.key = *key;
        return inserted;
    });
    // A key from a refused transaction is discarded, so callers can treat 0 as nothing written.
    if (posted.outcome != Outcome::Done)
        posted.key = 0;
    return posted;
}

Outcome repost(DataStore &store, qint64 key, const ScoreHandover &handover, const TypedEntry &typed)
{
    return rowrules::inTransaction(store, [&] {
        const auto cls = ClassRow::read(store.db(), handover.classFcc);
        if (!cls) {
            store.prompts().error(classMissingMessage(handover.classFcc));
            return Outcome::Refused;
        }
        // Every field is rebuilt from the current boxes and the class as read now, not only the
        // fields that changed.
        return classrecordrules::updateResult(
            store, key, resultFields(handover, typed, cls->date, cls->identifier, teamOf(store, handover)));
    });
}

Outcome removeResult(DataStore &store, qint64 key)
{
    return rowrules::inTransaction(store, [&] {
        // Only the result row is deleted; the lambda reports Done whenever the statement returns.
        sql::exec(store.db(), QStringLiteral("DELETE FROM ClassRecords WHERE ClassEntriesFCC = ?"), {key});
        return Outcome::Done;
    });
}

} // namespace rw::resultposting
