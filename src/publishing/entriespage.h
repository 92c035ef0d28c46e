#pragma once

#include "sheetmodel.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

namespace rw {
class DataStore;
}

// The entries page: every competitor's start of a show, by rider.
namespace rw::publishing {

struct EntryLine {
    QString name;  // the rider's first name and surname from the register
    QString horse; // the register's name, else the entry's
    qint64 bridleNumber = 0;
    QDate date;
    QString classIdentifier;
    QTime startTime;
    QString arenaName;
    QString test; // empty when the class has none
    QString toEmail;
    QString phone;
    QString mobile;
    QString fax;
    QString fromEmail;
};

// The test a start rides: the class's description, or for the
// choose-your-own test "PYO test " + " " + the entry's Info when it has one.
QString testOfStart(int testNumber, const QString &classDescription, const QString &info);

// The show's starts without breaks, withdrawn or empty slots, by rider
// surname, first name, horse, date and class. Nothing (and the error
// "Module EntriesPublish - failed to locate Class record ...") when a start
// names a class that is not there; an empty list warns "Publish Entries...".
std::optional<QList<EntryLine>> readEntryLines(const DataStore &store, qint64 showIndex);

struct EntriesPageOptions {
    bool forWebPage = true;       // an empty test reads "No Test Specified"
    bool showContactColumns = false;
};

// One sheet: the venue rows, the titles at row 4 and a line per start. The
// data range (titles and lines) is returned for naming.
workbooks::Workbook entriesWorkbook(const QString &location, const QList<EntryLine> &lines,
                                    const EntriesPageOptions &options);

} // namespace rw::publishing
