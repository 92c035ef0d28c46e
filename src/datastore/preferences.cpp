/*
 * Turns the single Preferences row into PreferenceValues, and builds the field maps that are
 * written back to it. read fetches the first row by rowid into a map keyed by field name, and
 * fromRow decodes that map. PrefName1 packs the default section, a flag and a donation reference,
 * and PrefName5 packs five fixed-width arena names. Missing numbers fall back to defaults.
 * placeholderRow, resetAllPlaceholders and resetDefaultValues give the maps for a new or reset
 * row, and writeFields updates the first row with such a map. packPrefName1 and packArenaNames
 * build the packed texts in the layout fromRow reads.
 */
#include "preferences.h"

#include "ddl.h"
#include "formats.h"
#include "schema.h"
#include "sql.h"

#include <QSqlRecord>
#include <stdexcept>

namespace rw {

QString PreferenceValues::defaultSectionText() const
{
    // A blank section character means no section and becomes an empty string; any other character
    // becomes a one-character string.
    return defaultSection == QLatin1Char(' ') ? QString() : QString(defaultSection);
}

namespace preferences {

QString packArenaNames(const QStringList &names)
{
    QString packed;
    // Each name is cut to kArenaSlotWidth and padded with blanks, so the result is always
    // kArenaCount * kArenaSlotWidth characters. A missing name gives an all-blank slot; "Main"
    // becomes "Main" followed by eight blanks.
    for (int i = 0; i < kArenaCount; ++i)
        packed += names.value(i).left(kArenaSlotWidth).leftJustified(kArenaSlotWidth, QLatin1Char(' '));
    return packed;
}

QStringList unpackArenaNames(const QString &packed)
{
    // An empty or all-blank text gives the five built-in names rather than five empty ones.
    if (packed.trimmed().isEmpty())
        return {QStringLiteral("Main"), QStringLiteral("Two"), QStringLiteral("Three"), QStringLiteral("Four"),
                QStringLiteral("Five")};
    QStringList names;
    for (int i = 0; i < kArenaCount; ++i) {
        // A slot past the end of a short text comes back empty. Only trailing blanks are chopped,
        // so leading blanks in a name survive the round trip.
        QString slot = packed.mid(i * kArenaSlotWidth, kArenaSlotWidth);
        while (slot.endsWith(QLatin1Char(' ')))
            slot.chop(1);
        names << slot;
    }
    return names;
}

QTime derivedFinishTime(const QTime &showStart)
{
    // An invalid start falls back to 08:30, the same default fromRow uses.
    const QTime start = showStart.isValid() ? showStart : QTime(8, 30);
    const int startSecs = start.msecsSinceStartOfDay() / 1000;
    const int finishSecs = startSecs + 12 * 3600;
    // Clamped rather than wrapped past midnight. A start of 08:30 gives 30600 + 43200 = 73800
    // seconds, which is 20:30. A start of 13:00 gives 90000, which is at least 86400, so the
    // result is 23:59.
    if (finishSecs >= 24 * 3600)
        return QTime(23, 59);
    return QTime(0, 0).addSecs(finishSecs);
}

static int intOr(const QVariantMap &row, const char *field, int fallback)
{
    const QVariant v = row.value(QString::fromLatin1(field));
    // A missing field (invalid variant) or an SQL NULL gives the fallback. Any other value goes
    // through toInt, so a non-numeric text gives 0, not the fallback.
    return (v.isNull() || !v.isValid()) ? fallback : v.toInt();
}

PreferenceValues fromRow(const QVariantMap &row)
{
    PreferenceValues p;
    p.row = row;
    const QString name1 = row.value(QStringLiteral("PrefName1")).toString();
    // PrefName1 holds the section at character 0 and the flag at character 1; characters 2 and 3
    // are skipped. For example, "AY  R9" gives section 'A', flag 'Y' and reference "R9".
    p.defaultSection = name1.isEmpty() ? QChar(QLatin1Char(' ')) : name1.at(0);
    p.sectionFlag = name1.size() >= 2 ? name1.at(1) : QChar(QLatin1Char('N'));
    p.donationReference = name1.mid(4);
    const QString id = row.value(QStringLiteral("PrefName2")).toString();
    p.organiserId = id.isEmpty() ? QStringLiteral("0") : id;
    p.contactForename = row.value(QStringLiteral("PrefName3")).toString();
    p.contactSurname = row.value(QStringLiteral("PrefName4")).toString();
    p.venue = row.value(QStringLiteral("Venue")).toString();
    p.showStartTime = formats::fromIsoTime(row.value(QStringLiteral("ShowStartTime")).toString());
    // An unparsable start becomes 08:30, so the derived finish below always starts from a valid
    // time.
    if (!p.showStartTime.isValid())
        p.showStartTime = QTime(8, 30);
    const QTime finish = formats::fromIsoTime(row.value(QStringLiteral("PrefTime1")).toString());
    // A stored 00:00 counts as unset, like an invalid time, and the finish is derived from the
    // start instead.
    p.defaultFinishTime = (finish.isValid() && finish != QTime(0, 0)) ? finish : derivedFinishTime(p.showStartTime);
    p.arenaNames = unpackArenaNames(row.value(QStringLiteral("PrefName5")).toString());
    p.pickYourOwnTestCodes = row.value(QStringLiteral("PrefName6")).toString();
    const QDate batchDate = formats::fromIsoDate(row.value(QStringLiteral("PrefDate2")).toString());
    const QTime batchTime = formats::fromIsoTime(row.value(QStringLiteral("PrefTime2")).toString());
    // nextEmailBatch stays a null QDateTime unless the date parses. A valid date without a valid
    // time gives midnight.
    if (batchDate.isValid())
        p.nextEmailBatch = QDateTime(batchDate, batchTime.isValid() ? batchTime : QTime(0, 0));
    p.donationDate = formats::fromIsoDate(row.value(QStringLiteral("PrefDate1")).toString());
    p.donationAmount = intOr(row, "PrefNumber2", 0);
    p.dataVersion = intOr(row, "PrefNumber1", 0);
    p.classInterval = intOr(row, "ClassInterval", 15);
    p.testLength = intOr(row, "TestLength", 5);
    p.judgingTime = intOr(row, "JudgingTime", 2);
    p.teaBreak = intOr(row, "TeaBreak", 15);
    p.lunchBreak = intOr(row, "LunchBreak", 45);
    p.horseConflict = intOr(row, "HorseConflict", 30);
    p.riderConflict = intOr(row, "RiderConflict", 30);
    p.bridleNumberConflict = intOr(row, "BridleNumberConflict", 30);
    p.bridleNumberEndOfSet = intOr(row, "BridleNumberEndofSet", 999);
    const QString qf = row.value(QStringLiteral("QuillbrookeFormat")).toString();
    p.quillbrookeFormat = qf.isEmpty() ? QStringLiteral("N") : qf;
    p.quillbrookeEntries = intOr(row, "QuillbrookeEntries", 0);
    return p;
}

PreferenceValues read(const QSqlDatabase &db)
{
    // ORDER BY rowid LIMIT 1 picks the same row that kFirstRow selects for writeFields.
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT * FROM Preferences ORDER BY rowid LIMIT 1"));
    QVariantMap row;
    // With no row the map stays empty, and fromRow fills every value with its fallback.
    if (q.next()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i), q.value(i));
    }
    return fromRow(row);
}

QVariantMap placeholderRow()
{
    // The placeholders of "Reset all Preferences", except that a new
    // database holds every PrefName field's own name, so that the first start
    // gives them their defaults; and the reset defaults of the numbers.
    QVariantMap row = resetAllPlaceholders();
    QVariantMap firstStart = resetDefaultValues();
    firstStart.insert(QStringLiteral("PrefName3"), QStringLiteral("PrefName3"));
    firstStart.insert(QStringLiteral("PrefName4"), QStringLiteral("PrefName4"));
    firstStart.insert(QStringLiteral("PrefName6"), QStringLiteral("PrefName6"));
    // This overwrites any PrefNumber1 that resetDefaultValues might hold.
    firstStart.insert(QStringLiteral("PrefNumber1"), 2);
    // Same-named keys from firstStart replace the placeholders. As a result, PrefName3 and
    // PrefName4 hold their own names instead of "Forename" and "Surname".
    for (auto it = firstStart.cbegin(); it != firstStart.cend(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

QVariantMap resetAllPlaceholders()
{
    return {
        {"PrefName1", "PrefName1"},
        {"PrefName2", "PrefName2"},
        {"Name", "Organisation"},
        {"PrefName3", "Forename"},
        {"PrefName4", "Surname"},
        {"PrefName5", "PrefName5"},
        {"AddressLine1", "Address Line 1"},
        {"AddressLine2", "Address Line 2"},
        {"AddressLine3", "Address Line 3"},
        {"PostTown", "Post Town"},
        {"County", "County"},
        {"PostCode", "Post Code"},
        {"Country", "Country"},
        {"Venue", "Venue"},
        {"Phone", "Land Line"},
        {"Mobile", "Mobile"},
        {"Fax", "Fax"},
        {"Email", "Email"},
        {"WebSite", "Website"},
    };
}

QVariantMap resetDefaultValues()
{
    return {
        {"ShowStartTime", "08:30:00"},
        {"ClassInterval", 15},
        {"TestLength", 5},
        {"JudgingTime", 2},
        {"TeaBreak", 15},
        {"LunchBreak", 45},
        {"HorseConflict", 30},
        {"RiderConflict", 30},
        {"BridleNumberConflict", 30},
        {"BridleNumberEndofSet", 999},
        {"QuillbrookeFormat", "N"},
        {"QuillbrookeEntries", 0},
    };
}

void writeFields(const QSqlDatabase &db, const QVariantMap &values)
{
    // Only the row kFirstRow selects is changed. Fields absent from values keep their stored
    // contents.
    sql::update(db, QStringLiteral("Preferences"), values, kFirstRow);
}

QString packPrefName1(QChar section, QChar flag, const QString &donationReference)
{
    // A null section is stored as a blank so the flag stays at character 1. The two blanks put the
    // reference at the fifth character, where fromRow reads it with mid(4).
    return QString(section.isNull() ? QChar(QLatin1Char(' ')) : section) + flag + QStringLiteral("  ")
        + donationReference;
}

} // namespace preferences
} // namespace rw
