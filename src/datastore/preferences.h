#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantMap>

namespace rw {

// The values derived from the single Preferences row (ReadPreferences).
struct PreferenceValues {
    QVariantMap row; // a plain copy of every field, by field name

    QChar defaultSection = QLatin1Char(' '); // blank when none
    QChar sectionFlag = QLatin1Char('N');    // second character of PrefName1, preserved
    QString donationReference;               // PrefName1 from its fifth character
    QString organiserId = QStringLiteral("0"); // PrefName2
    QString contactForename;
    QString contactSurname;
    QString venue;
    QTime showStartTime;
    QTime defaultFinishTime;
    QStringList arenaNames; // always five
    QString pickYourOwnTestCodes;
    QDateTime nextEmailBatch;
    QDate donationDate;
    int donationAmount = 0;
    int dataVersion = 0;

    int classInterval = 15;
    int testLength = 5;
    int judgingTime = 2;
    int teaBreak = 15;
    int lunchBreak = 45;
    int horseConflict = 30;
    int riderConflict = 30;
    int bridleNumberConflict = 30;
    int bridleNumberEndOfSet = 999;
    QString quillbrookeFormat = QStringLiteral("N");
    int quillbrookeEntries = 0;

    QString firstArena() const { return arenaNames.value(0); }
    // The default section as stored in new rows: empty when none.
    QString defaultSectionText() const;
};

namespace preferences {

inline constexpr int kArenaSlotWidth = 12;
// The settings are the first row of the Preferences table.
inline const QString kFirstRow = QStringLiteral("rowid = (SELECT min(rowid) FROM Preferences)");
inline constexpr int kArenaCount = 5;

// Five arena names packed into 12-character slots (60 characters).
QString packArenaNames(const QStringList &names);
QStringList unpackArenaNames(const QString &packed);

// The finish time used when none is set: start + 12 hours, never past 23:59.
QTime derivedFinishTime(const QTime &showStart);

PreferenceValues fromRow(const QVariantMap &row);

// Reads the first Preferences row. Returns defaults when there is none.
PreferenceValues read(const QSqlDatabase &db);

// The row of a new database: placeholder texts (the PrefName fields hold
// their own names until the first start replaces them) and the reset
// defaults of the numeric fields.
QVariantMap placeholderRow();

// What the development command "Reset all Preferences" puts back: the
// placeholder texts of the organisation's details and of PrefName1, 2 and 5.
QVariantMap resetAllPlaceholders();

// What "Reset Default Values" writes: the defaults of new shows and classes.
// The default section becomes a blank; the caller rebuilds PrefName1.
QVariantMap resetDefaultValues();

// Writes the given fields (names of the Preferences table) into the single
// Preferences row. Throws sql::SqlError.
void writeFields(const QSqlDatabase &db, const QVariantMap &values);

// PrefName1 packed: the default section (a blank for none), the preserved
// flag, two blanks, then the donation reference.
QString packPrefName1(QChar section, QChar flag, const QString &donationReference);

} // namespace preferences
} // namespace rw
