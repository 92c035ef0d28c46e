/*
 * Reads the class entries of a show, joined to their class and show, in one of the LineOrder
 * orders, and maps each row into a ClassEntryLine. It also holds small helpers the entry reports
 * share: a rider name, the missing date or arena warning, and the bridle-number page footer. The
 * query is put together from a fixed column list, a join and filter chosen by the order, and an
 * ORDER BY chosen by the order. The show index is bound as its only parameter.
 */
#include "classentrylines.h"

#include "datastore.h"
#include "prompts.h"
#include "rowkinds.h"
#include "rowvalues.h"
#include "showresults.h"
#include "sql.h"
#include "textmeasure.h"

namespace rw::reports {

namespace {

// The two sponsor columns are aliased so the class's and the show's sponsor can be told apart by
// name; lineOf reads these aliases.
const QString kColumns = QStringLiteral(
    "SELECT sce.BridleNumber, sce.Section, sce.Info, sce.RiderFirstName, sce.RiderSurname, sce.HorseName,"
    " sce.StartTime, sce.RunningSeq,"
    " c.ClassFCC, c.Show, c.Date, c.TestNumber, c.Identifier, c.ArenaName, c.Description, c.Code,"
    " c.Sponser AS ClassSponsor, c.NumberofJudges, c.Entries,"
    " c.JudgeFirstName, c.JudgeSurname, c.JudgeFirstName2, c.JudgeSurname2, c.JudgeFirstName3, c.JudgeSurname3,"
    " c.JudgeFirstName4, c.JudgeSurname4, c.JudgeFirstName5, c.JudgeSurname5,"
    " c.JudgePosition, c.JudgePosition2, c.JudgePosition3, c.JudgePosition4, c.JudgePosition5,"
    " s.Name, s.Sponser AS ShowSponsor, s.Location, s.LastBridleNumber"
    " FROM ShowClassEntries sce");

// Empty dates, times and texts sort first on both stores (SQLite puts NULL
// first, the server last).
const QString kDate = QStringLiteral("CASE WHEN c.Date IS NULL THEN 0 ELSE 1 END, c.Date");
// Start times use the same NULL-first CASE as the date, so entries without a time lead on either
// store.
const QString kStart = QStringLiteral("CASE WHEN sce.StartTime IS NULL THEN 0 ELSE 1 END, sce.StartTime");
// A missing running sequence counts as 0, so such entries come before sequence 1 and up; the
// bridle number settles any remaining tie.
const QString kTies = QStringLiteral("COALESCE(sce.RunningSeq, 0), sce.BridleNumber");

// Every order is built from the same pieces, and text columns are COALESCEd to '' so blanks sort
// first. DayStart, for example, sorts by date and then start time across all arenas, while
// DayArenaStart groups by arena before the time.
QString orderBy(LineOrder order)
{
    switch (order) {
    case LineOrder::Schedule:
        return kDate + QStringLiteral(", COALESCE(c.Identifier, ''), c.ClassFCC, ") + kStart + QStringLiteral(", ")
               + kTies;
    case LineOrder::Riders:
        return QStringLiteral("COALESCE(sce.RiderSurname, ''), COALESCE(sce.RiderFirstName, ''),"
                              " COALESCE(sce.HorseName, ''), COALESCE(c.Identifier, ''), ")
               + kDate + QStringLiteral(", ") + kStart + QStringLiteral(", sce.BridleNumber");
    case LineOrder::DayArenaStart:
        return kDate + QStringLiteral(", COALESCE(c.ArenaName, ''), ") + kStart + QStringLiteral(", ") + kTies;
    case LineOrder::DayStart:
        return kDate + QStringLiteral(", ") + kStart + QStringLiteral(", COALESCE(c.ArenaName, ''), ") + kTies;
    case LineOrder::ClassesAsMade:
        return QStringLiteral("sce.Show, sce.ClassFCC, ") + kStart + QStringLiteral(", ") + kTies;
    }
    // This is reached only for a value outside the enum.
    return kTies;
}

// Left joins let entries whose class row is missing still appear, with empty class fields. The
// other orders use an inner join, and their filter on s.ShowIndex also drops classes with no
// matching show row, since NULL never equals the bound index.
QString fromWhere(LineOrder order)
{
    // The labels are every class entry of the show, their class looked up;
    // the other reports are the class entries of the show's classes.
    if (order == LineOrder::ClassesAsMade)
        return QStringLiteral(" LEFT OUTER JOIN Classes c ON c.ClassFCC = sce.ClassFCC"
                              " LEFT OUTER JOIN Shows s ON s.ShowIndex = sce.Show"
                              " WHERE sce.Show = ?");
    return QStringLiteral(" INNER JOIN Classes c ON c.ClassFCC = sce.ClassFCC"
                          " LEFT OUTER JOIN Shows s ON c.Show = s.ShowIndex"
                          " WHERE s.ShowIndex = ?");
}

ClassEntryLine lineOf(const QSqlQuery &q)
{
    using namespace rowvalues;
    ClassEntryLine l;
    l.bridleNumber = key(q, "BridleNumber");
    // The section is trimmed so comparisons with single letters hold even when the column is
    // padded.
    l.section = text(q, "Section").trimmed();
    l.info = text(q, "Info");
    l.riderFirstName = text(q, "RiderFirstName");
    l.riderSurname = text(q, "RiderSurname");
    l.horseName = text(q, "HorseName");
    l.startTime = time(q, "StartTime");
    l.runningSeq = key(q, "RunningSeq");
    l.classFcc = key(q, "ClassFCC");
    l.classShow = key(q, "Show");
    l.classDate = date(q, "Date");
    l.testNumber = integer(q, "TestNumber");
    l.classIdentifier = text(q, "Identifier");
    l.arenaName = text(q, "ArenaName");
    l.description = text(q, "Description");
    l.code = text(q, "Code");
    l.classSponsor = text(q, "ClassSponsor");
    // The judge count is stored as effectiveJudges returns it, not as the raw column.
    l.numberOfJudges = effectiveJudges(integer(q, "NumberofJudges"));
    l.entries = integer(q, "Entries");
    static const char *const firstNames[5] = {"JudgeFirstName", "JudgeFirstName2", "JudgeFirstName3",
                                              "JudgeFirstName4", "JudgeFirstName5"};
    static const char *const surnames[5] = {"JudgeSurname", "JudgeSurname2", "JudgeSurname3", "JudgeSurname4",
                                            "JudgeSurname5"};
    static const char *const positions[5] = {"JudgePosition", "JudgePosition2", "JudgePosition3",
                                             "JudgePosition4", "JudgePosition5"};
    // The three name tables are parallel: index k reads judge k+1's first name, surname and
    // position.
    for (int k = 0; k < 5; ++k) {
        l.judgeNames[k] = fullName(text(q, firstNames[k]), text(q, surnames[k]));
        l.judgePositions[k] = text(q, positions[k]);
    }
    l.showName = text(q, "Name");
    l.showSponsor = text(q, "ShowSponsor");
    l.location = text(q, "Location");
    l.lastBridleNumber = integer(q, "LastBridleNumber");
    return l;
}

} // namespace

bool ClassEntryLine::isBreak() const
{
    // Both tests must hold: a surname of exactly "Break" and a horse name that rowkinds::isBreak
    // accepts.
    return riderSurname == QLatin1String("Break") && rowkinds::isBreak(horseName);
}

bool ClassEntryLine::isWithdrawnSlot() const
{
    return rowkinds::isWithdrawn(horseName) && riderSurname == QLatin1String("Bridle Number");
}

QVector<ClassEntryLine> readClassEntryLines(const DataStore &store, qint64 showIndex, LineOrder order)
{
    // The order pieces are fixed strings; only the show index is bound as a parameter.
    QSqlQuery q = sql::exec(store.db(), kColumns + fromWhere(order) + QStringLiteral(" ORDER BY ") + orderBy(order),
                            {showIndex});
    QVector<ClassEntryLine> lines;
    // Rows are appended in the query's order; a show with no entries yields an empty vector.
    while (q.next())
        lines.append(lineOf(q));
    return lines;
}

QString riderFullName(const ClassEntryLine &line)
{
    return fullName(line.riderFirstName, line.riderSurname);
}

QString unknownDateOrArenaWarning()
{
    return QStringLiteral("Show Date and/or Arena Name unknown") + kLfCr
           + QStringLiteral("This might be caused by a failure to run Manage Start Times");
}

bool lacksDateOrArena(const ClassEntryLine &line)
{
    // Either a null or invalid date or a blank arena name triggers the warning.
    return !line.classDate.isValid() || line.arenaName.trimmed().isEmpty();
}

QString lastBridleNumberCaption()
{
    return QStringLiteral("Last Bridle Number Allocated:");
}

// The band is built once and returned as a fixed band, so every page gets the same footer apart
// from its page number. Each extra line wraps within the width less 32 mm, clear of the 30 mm page
// number. It starts at the band's content bottom so the lines stack.
PageBandProvider lastBridleNumberFooter(double widthMm, int lastBridleNumber, const QStringList &moreLines)
{
    const FontSpec font{QStringLiteral("Arial"), 8};
    Band band;
    band.addLine(0, 0.5, widthMm, 0.5);
    addCaptioned(band, 0, 1.2, lastBridleNumberCaption(), QString::number(lastBridleNumber), font);
    band.addPageField(widthMm - 30, 1.2, 30, QStringLiteral("Page "), PageField::PageNumber, font, Align::Right);
    double y = 1.2 + font.lineHeightMm();
    for (const QString &line : moreLines) {
        band.addWrappedText(0, y, widthMm - 32, line, font);
        y = band.contentBottomMm();
    }
    band.fitHeight(0);
    return fixedBand(band);
}

void addCaptioned(Band &band, double x, double y, const QString &caption, const QString &value,
                  const FontSpec &font)
{
    // A little slack beyond the measured caption, as the columns keep.
    const double captionWidth = textWidthMm(caption, font) + 0.8;
    band.addText(x, y, captionWidth, caption, font);
    if (!value.isEmpty())
        band.addText(x + captionWidth + 1.2, y, textWidthMm(value, font) + 0.8, value, font);
}

} // namespace rw::reports
