/*
 * Builds the main parts of the live pages from a LiveShow that has already been read: the class
 * list grouped by day, one class with its results and running order, and every ride of one rider.
 * Small helpers produce escaped cells and links. Class and rider links come from the route path
 * builders, so they take the forms that route() recognises. Each page starts with the shared
 * header. Text from the show goes through htmlEscaped before it is joined into markup, and badges
 * and links are built from pieces that are already escaped.
 */
#include "livepages.h"

#include "formats.h"
#include "htmltext.h"
#include "liveroutes.h"

#include <algorithm>
#include <tuple>

namespace rw::live {

namespace {

using reports::ClassEntryLine;
using textformats::htmlEscaped;
using reports::ResultLine;

QString header(const LiveShow &show)
{
    // Without a found show the link reads "Live results". The location note is added only when it
    // holds non-blank text.
    QString out = QStringLiteral("<header><a href=\"/\">") + htmlEscaped(show.found ? show.name : QStringLiteral("Live results"))
                  + QStringLiteral("</a>");
    if (!show.location.trimmed().isEmpty())
        out += QStringLiteral(" <span class=\"note\">") + htmlEscaped(show.location) + QStringLiteral("</span>");
    return out + QStringLiteral("</header>");
}

QString stateBadge(ClassState state)
{
    // Indexed by int(state), so these three names must stay in the order of ClassState's values.
    static const char *const css[] = {"to-come", "running", "finished"};
    return QStringLiteral("<span class=\"state %1\">%2</span>")
        .arg(QLatin1String(css[int(state)]), htmlEscaped(stateText(state)));
}

QString cell(const QString &text, bool number = false)
{
    return (number ? QStringLiteral("<td class=\"n\">") : QStringLiteral("<td>")) + htmlEscaped(text) + QStringLiteral("</td>");
}

QString link(const QString &path, const QString &text)
{
    return QStringLiteral("<a href=\"") + htmlEscaped(path) + QStringLiteral("\">") + htmlEscaped(text) + QStringLiteral("</a>");
}

QString riderLink(const QString &firstName, const QString &surname)
{
    // A rider without any name gets an empty cell instead of a link to a key built from empty
    // names.
    const QString name = reports::fullName(firstName, surname);
    if (name.isEmpty())
        return {};
    return link(riderPath(riderKey(firstName, surname)), name);
}

QString timeText(const QTime &t)
{
    // An invalid time gives an empty string, so the cell stays blank.
    return t.isValid() ? formats::time(t) : QString();
}

QString classTitle(const ClassRow &c)
{
    QString title = QStringLiteral("Class ") + c.identifier;
    if (!c.description.trimmed().isEmpty())
        title += QStringLiteral(": ") + c.description.trimmed();
    return title;
}

const ClassRow *findClass(const LiveShow &show, qint64 classFcc)
{
    for (const ClassRow &c : show.classes) {
        if (c.classFcc == classFcc)
            return &c;
    }
    return nullptr;
}

// The class's start: its own start time, else its first ride's.
QTime classStart(const LiveShow &show, const ClassRow &c)
{
    if (c.startTime.isValid())
        return c.startTime;
    // Falls back to the first entry of the class, in the order of show.entries, that has a valid
    // time. This is not necessarily the earliest time.
    for (const ClassEntryLine &line : show.entries) {
        if (line.classFcc == c.classFcc && line.startTime.isValid())
            return line.startTime;
    }
    return {};
}

bool ranked(const ResultLine &l)
{
    // A line is placed only when its section and info allow a place and a ranking above zero has
    // been set. A line that could hold a place but has no ranking yet gets no place text.
    return reports::holdsPlace(l.section, l.info) && l.ranking > 0;
}

QString placeText(const ResultLine &l)
{
    return ranked(l) ? QString::number(l.ranking) : QString();
}

QString sectionOf(const ResultLine &l)
{
    // sectionText is used only for lines with a section rank; other lines show the raw section
    // field.
    return l.sectionRank > 0 ? reports::sectionText(l) : l.section;
}

// The class's results as the results report orders them by ranking; rides
// posted but not ranked yet come after the placed ones, in start order.
QVector<ResultLine> orderedResults(const LiveShow &show, qint64 classFcc)
{
    QVector<ResultLine> lines;
    for (const ResultLine &l : show.results) {
        if (l.classFcc == classFcc)
            lines.append(l);
    }
    reports::ShowResultsLayout layout;
    // Uses the results report's ranking order, so live places follow the same order as that
    // report.
    layout.order = reports::ShowResultsLayout::Order::Ranking;
    reports::orderLines(lines, layout);
    // stable_partition moves ranked lines to the front and keeps the order from orderLines inside
    // each of the two groups.
    std::stable_partition(lines.begin(), lines.end(), ranked);
    return lines;
}

QString resultsTable(const QVector<ResultLine> &lines)
{
    QString out = QStringLiteral(
        "<table class=\"results\"><thead><tr><th class=\"n\">Place</th><th class=\"n\">No.</th><th>Rider</th>"
        "<th>Horse</th><th class=\"n\">%</th><th>Section</th></tr></thead><tbody>");
    for (const ResultLine &l : lines) {
        QString percent = formats::groupedTwoDecimals(l.percentage);
        // When info has text, it is shown in the % column in place of the formatted percentage.
        if (!l.info.trimmed().isEmpty())
            percent = l.info.trimmed();
        out += QStringLiteral("<tr>") + cell(placeText(l), true)
               + cell(l.bridleNumber > 0 ? QString::number(l.bridleNumber) : QString(), true) + QStringLiteral("<td>")
               + riderLink(l.riderFirstName, l.riderSurname) + QStringLiteral("</td>") + cell(l.horseName)
               + cell(percent, true) + cell(sectionOf(l)) + QStringLiteral("</tr>");
    }
    return out + QStringLiteral("</tbody></table>");
}

QString runningOrderRow(const ClassEntryLine &line)
{
    const QString time = cell(timeText(line.startTime));
    // A break row's text is built from horseName and the trimmed riderFirstName. For example,
    // "Lunch" and " 30 min " give "Lunch break (30 min)".
    if (line.isBreak()) {
        const QString text = line.horseName + QStringLiteral(" break (") + line.riderFirstName.trimmed() + QLatin1Char(')');
        return QStringLiteral("<tr class=\"gap\">") + time + QStringLiteral("<td colspan=\"3\">") + htmlEscaped(text)
               + QStringLiteral("</td></tr>");
    }
    // The withdrawn check comes first, so a withdrawn slot reads "Withdrawn" even if it is not a
    // competitor. Any other non-competitor line reads "Empty slot".
    if (line.isWithdrawnSlot() || !isCompetitor(line)) {
        const QString text = line.isWithdrawnSlot() ? QStringLiteral("Withdrawn") : QStringLiteral("Empty slot");
        return QStringLiteral("<tr class=\"gap\">") + time + QStringLiteral("<td colspan=\"3\">") + htmlEscaped(text)
               + QStringLiteral("</td></tr>");
    }
    return QStringLiteral("<tr>") + time + cell(QString::number(line.bridleNumber), true) + QStringLiteral("<td>")
           + riderLink(line.riderFirstName, line.riderSurname) + QStringLiteral("</td>") + cell(line.horseName)
           + QStringLiteral("</tr>");
}

} // namespace

Page classListPage(const LiveShow &show)
{
    Page page;
    // The title falls back the same way as the header when the show was not found.
    page.title = show.found ? show.name : QStringLiteral("Live results");
    QString &out = page.main;
    out = header(show);
    if (!show.found) {
        out += QStringLiteral("<p>This show is not in the show database.</p>");
        return page;
    }
    out += QStringLiteral("<h1>Classes</h1>");
    // With no classes the loop never opens a table, so the final close writes nothing.
    if (show.classes.isEmpty())
        out += QStringLiteral("<p>No classes yet.</p>");
    // A new day heading and table start whenever a class's date differs from the one before it. A
    // date that comes back after another date therefore gets a second heading.
    QDate day;
    bool open = false;
    for (const ClassRow &c : show.classes) {
        if (!open || c.date != day) {
            if (open)
                out += QStringLiteral("</tbody></table>");
            day = c.date;
            open = true;
            out += QStringLiteral("<h2>") + htmlEscaped(day.isValid() ? formats::longDate(day) : QStringLiteral("No date"))
                   + QStringLiteral("</h2><table><thead><tr><th>Start</th><th>Class</th><th>Arena</th><th>State</th>"
                                    "</tr></thead><tbody>");
        }
        out += QStringLiteral("<tr>") + cell(timeText(classStart(show, c))) + QStringLiteral("<td>")
               + link(classPath(c.classFcc), classTitle(c)) + QStringLiteral("</td>") + cell(c.arenaName)
               + QStringLiteral("<td>") + stateBadge(classState(show, c.classFcc)) + QStringLiteral("</td></tr>");
    }
    // Closes the last day's table, which the loop leaves open.
    if (open)
        out += QStringLiteral("</tbody></table>");
    return page;
}

std::optional<Page> classPage(const LiveShow &show, qint64 classFcc)
{
    // An unknown class id gives no page. The server answers 404 for it and caches nothing.
    const ClassRow *c = findClass(show, classFcc);
    if (!c)
        return std::nullopt;
    Page page;
    page.title = classTitle(*c);
    QString &out = page.main;
    out = header(show) + QStringLiteral("<h1>") + htmlEscaped(classTitle(*c)) + QStringLiteral("</h1><p>");
    QStringList facts;
    if (c->date.isValid())
        facts << htmlEscaped(formats::longDate(c->date));
    if (!c->arenaName.trimmed().isEmpty())
        facts << htmlEscaped(c->arenaName.trimmed());
    facts << stateBadge(classState(show, classFcc));
    out += facts.join(QStringLiteral(" &middot; ")) + QStringLiteral("</p>");

    const QVector<ResultLine> results = orderedResults(show, classFcc);
    if (!results.isEmpty()) {
        out += QStringLiteral("<h2>Results</h2>") + resultsTable(results);
        // The note appears only when some line could hold a place but still has no ranking.
        if (std::any_of(results.cbegin(), results.cend(), [](const ResultLine &l) {
                return reports::holdsPlace(l.section, l.info) && l.ranking <= 0;
            }))
            out += QStringLiteral("<p class=\"note\">Places are given when the class is ranked.</p>");
    }

    out += QStringLiteral("<h2>Running order</h2>");
    QString rows;
    // The running order follows show.entries, including breaks and empty slots. An empty rows
    // string means the class has no entries at all.
    for (const ClassEntryLine &line : show.entries) {
        if (line.classFcc == classFcc)
            rows += runningOrderRow(line);
    }
    if (rows.isEmpty())
        out += QStringLiteral("<p>No entries yet.</p>");
    else
        out += QStringLiteral("<table class=\"order\"><thead><tr><th>Time</th><th class=\"n\">No.</th><th>Rider</th>"
                              "<th>Horse</th></tr></thead><tbody>")
               + rows + QStringLiteral("</tbody></table>");
    return page;
}

std::optional<Page> riderPage(const LiveShow &show, const QString &key)
{
    // klass and result point into the vectors of show. They are used only while this function
    // runs.
    struct Ride {
        const ClassRow *klass = nullptr;
        QTime start;
        qint64 bridleNumber = 0;
        QString horse;
        const ResultLine *result = nullptr;
    };
    QString name;
    QVector<Ride> rides;
    // Entries are read first, so a ride's start time comes from the running order. The name is the
    // one on the last matching line, taking entries first and then results.
    for (const ClassEntryLine &line : show.entries) {
        if (!isCompetitor(line) || riderKey(line.riderFirstName, line.riderSurname) != key)
            continue;
        name = reports::fullName(line.riderFirstName, line.riderSurname);
        rides.append({findClass(show, line.classFcc), line.startTime, line.bridleNumber, line.horseName, nullptr});
    }
    for (const ResultLine &r : show.results) {
        if (riderKey(r.riderFirstName, r.riderSurname) != key)
            continue;
        name = reports::fullName(r.riderFirstName, r.riderSurname);
        // A result joins the first ride in the same class that has no result yet and shares either
        // the bridle number or the horse name. For example, rides numbered 12 and 14 in one class
        // each take their own result. A result with no matching ride becomes a ride of its own,
        // and rides whose class is missing never match.
        auto same = std::find_if(rides.begin(), rides.end(), [&r](const Ride &ride) {
            return ride.klass && ride.klass->classFcc == r.classFcc && !ride.result
                   && (ride.bridleNumber == r.bridleNumber || ride.horse == r.horseName);
        });
        if (same != rides.end())
            same->result = &r;
        else
            rides.append({findClass(show, r.classFcc), r.startTime, r.bridleNumber, r.horseName, &r});
    }
    if (rides.isEmpty())
        return std::nullopt;
    // Sorts by class date, then by start time. Invalid dates and times compare lower than valid
    // ones, so rides without a class or time come first. stable_sort keeps the found order when
    // both values tie.
    std::stable_sort(rides.begin(), rides.end(), [](const Ride &a, const Ride &b) {
        const QDate da = a.klass ? a.klass->date : QDate();
        const QDate db = b.klass ? b.klass->date : QDate();
        return std::make_tuple(da, a.start) < std::make_tuple(db, b.start);
    });

    Page page;
    page.title = name;
    QString &out = page.main;
    out = header(show) + QStringLiteral("<h1>") + htmlEscaped(name) + QStringLiteral("</h1>")
          + QStringLiteral("<table class=\"rides\"><thead><tr><th>Time</th><th>Class</th><th>Horse</th>"
                           "<th class=\"n\">%</th><th class=\"n\">Place</th></tr></thead><tbody>");
    for (const Ride &ride : rides) {
        QString when = timeText(ride.start);
        // The date is put in front only when the class has one. The trim removes the space left
        // over when the time is empty.
        if (ride.klass && ride.klass->date.isValid())
            when = formats::date(ride.klass->date) + QLatin1Char(' ') + when;
        out += QStringLiteral("<tr>") + cell(when.trimmed()) + QStringLiteral("<td>")
               + (ride.klass ? link(classPath(ride.klass->classFcc), classTitle(*ride.klass)) : QString())
               + QStringLiteral("</td>") + cell(ride.horse);
        if (ride.result) {
            const QString info = ride.result->info.trimmed();
            // This is the same rule as the results table: non-blank info replaces the percentage.
            out += cell(info.isEmpty() ? formats::groupedTwoDecimals(ride.result->percentage) : info, true)
                   + cell(placeText(*ride.result), true);
        } else {
            // A ride without a result still gets both numeric cells, left empty, so the row keeps
            // five columns.
            out += cell(QString(), true) + cell(QString(), true);
        }
        out += QStringLiteral("</tr>");
    }
    out += QStringLiteral("</tbody></table>");
    return page;
}

Page notFoundPage(const LiveShow &show)
{
    // Keeps the show header and offers a link back to the class list.
    return {QStringLiteral("Not found"), header(show) + QStringLiteral("<h1>Not found</h1><p>There is no such page."
                                                                     " <a href=\"/\">All classes</a></p>")};
}

} // namespace rw::live
