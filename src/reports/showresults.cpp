/*
 * Reads scored results from ClassRecords joined to Classes and Shows, and lays them out as a
 * landscape report grouped by class, or by class and section. The show and class entry points ask
 * their layout questions through the prompts, read the lines with the one shared query and pass
 * them to buildShowResults. buildShowResults sorts them with orderLines and fits the columns over
 * all rows. It then emits one group header per key change, holding the title, the judges and the
 * headings. Each group gets its own set of page values, which the page header and footer providers
 * read back to draw the show and venue texts.
 */
#include "showresults.h"

#include "datastore.h"
#include "formats.h"
#include "prompts.h"
#include "sql.h"
#include "testlibraryrows.h"

#include <algorithm>
#include <tuple>

namespace rw::reports {

namespace {

const FontSpec kBody{QStringLiteral("Arial"), 9};
const FontSpec kTitle{QStringLiteral("Arial"), 12, true};
const FontSpec kHeader{QStringLiteral("Arial"), 10, true};
const FontSpec kSmall{QStringLiteral("Arial"), 7};

enum Col { Time, No, Rider, Horse, Marks, Percent, Collective, Rank, Section, Information };

// Accepts a date, a date-time or a string. A string is cut to its first 10 characters, so a stored
// "YYYY-MM-DDThh:mm" value still parses as an ISO date.
QDate dateOf(const QVariant &v)
{
    if (v.userType() == QMetaType::QDate)
        return v.toDate();
    if (v.userType() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return formats::fromIsoDate(v.toString().left(10));
}

QTime timeOf(const QVariant &v)
{
    if (v.userType() == QMetaType::QTime)
        return v.toTime();
    return formats::fromIsoTime(v.toString());
}

// The column order here is the read order in readLines, one next() per column, so any change must
// be made in both places. The caller appends a WHERE clause with a single ? placeholder.
const QString kSelect = QStringLiteral(
    "SELECT r.OpenRestrictedHors, r.ClassDate, r.ClassIdentifier, r.ClassFCC, r.Info, r.BridleNumber,"
    " r.RiderFirstName, r.RiderSurname, r.RiderNumber, r.HorseName, r.HorseNumber, r.StartTime,"
    " r.TotalPoints, r.Ranking, r.SectionRank, r.CollectivePoints, r.Percentage,"
    " r.ClassTestStandard, r.ClassTestIdentifier, r.ClassTestYear,"
    " c.TestNumber, c.Description, c.Code,"
    " c.JudgeFirstName, c.JudgeSurname, c.JudgeFirstName2, c.JudgeSurname2, c.JudgeFirstName3, c.JudgeSurname3,"
    " c.JudgeFirstName4, c.JudgeSurname4, c.JudgeFirstName5, c.JudgeSurname5,"
    " c.JudgePosition2, c.JudgePosition3, c.JudgePosition4, c.JudgePosition5,"
    " c.Show, c.Sponser, c.NumberofJudges, s.ShowIndex, s.Name, s.Sponser, s.Location"
    " FROM ClassRecords r INNER JOIN Classes c ON c.ClassFCC = r.ClassFCC"
    " LEFT OUTER JOIN Shows s ON c.Show = s.ShowIndex");

// `next` returns the current column and advances i, so the order of the statements below is the
// column mapping.
QVector<ResultLine> readLines(const DataStore &store, const QString &where, qint64 key)
{
    QSqlQuery q = sql::exec(store.db(), kSelect + QStringLiteral(" WHERE ") + where, {key});
    QVector<ResultLine> lines;
    while (q.next()) {
        ResultLine l;
        int i = 0;
        auto next = [&q, &i] { return q.value(i++); };
        // The section comes from OpenRestrictedHors and is trimmed here; the other texts are kept
        // as stored.
        l.section = next().toString().trimmed();
        l.classDate = dateOf(next());
        l.classIdentifier = next().toString();
        l.classFcc = next().toLongLong();
        l.info = next().toString();
        l.bridleNumber = next().toLongLong();
        l.riderFirstName = next().toString();
        l.riderSurname = next().toString();
        l.riderNumber = next().toString();
        l.horseName = next().toString();
        l.horseNumber = next().toString();
        l.startTime = timeOf(next());
        l.totalPoints = next().toDouble();
        l.ranking = next().toInt();
        l.sectionRank = next().toInt();
        l.collectivePoints = next().toDouble();
        l.percentage = next().toDouble();
        l.chosenStandard = next().toString();
        l.chosenIdentifier = next().toString();
        l.chosenYear = next().toInt();
        l.testNumber = next().toInt();
        l.description = next().toString();
        l.code = next().toString();
        for (int k = 0; k < 5; ++k) {
            // The first name is read in its own statement because C++ leaves the order of argument
            // evaluation unspecified, and fullName(next(), next()) could take the surname first.
            const QString first = next().toString();
            l.judgeNames[k] = fullName(first, next().toString());
        }
        // Positions of judges 2 to 5 fill slots [1] to [4]; slot [0] stays empty.
        for (int k = 1; k < 5; ++k)
            l.judgePositions[k] = next().toString();
        l.classShow = next().toLongLong();
        l.classSponsor = next().toString();
        // Clamps the stored count, so 0 becomes 1 and 7 becomes 5.
        l.numberOfJudges = effectiveJudges(next().toInt());
        // Through the LEFT OUTER JOIN, s.ShowIndex is null when the class's show has no row in
        // Shows.
        l.showFound = !next().isNull();
        l.showName = next().toString();
        l.showSponsor = next().toString();
        l.location = next().toString();
        lines.append(l);
    }
    return lines;
}

// The key is the class key, plus "|A" style section text when sections page. Keying on ClassFCC
// keeps two classes with one identifier apart.
QString groupKey(const ResultLine &l, bool sectionPages)
{
    return QString::number(l.classFcc) + (sectionPages ? QLatin1Char('|') + l.section : QString());
}

// Produces text such as "Results - Class 12 <date> <code> Section A".
QString groupTitle(const ResultLine &l, bool sectionPages)
{
    QString title = QStringLiteral("Results - Class ") + l.classIdentifier + QLatin1Char(' ')
                    + formats::date(l.classDate) + QLatin1Char(' ') + l.code;
    if (sectionPages)
        title += QStringLiteral(" Section ") + l.section;
    return title;
}

// Rank is blank for starts without a place, and bridle numbers of 0 or less print blank. For a
// choose-your-own test, the last column shows the chosen standard, identifier and year in place of
// the info text.
QVector<Cell> lineCells(const ResultLine &l)
{
    const bool placed = holdsPlace(l.section, l.info);
    QString rider = fullName(l.riderFirstName, l.riderSurname);
    if (!l.riderNumber.trimmed().isEmpty())
        rider += QStringLiteral(" (") + l.riderNumber + QLatin1Char(')');
    QString horse = l.horseName;
    if (!l.horseNumber.trimmed().isEmpty())
        horse += QStringLiteral(" (") + l.horseNumber + QLatin1Char(')');
    // For a chosen year of 0 this still prints "0".
    const QString last = l.testNumber == kChooseYourOwnTestNumber ? l.chosenStandard + QLatin1Char(' ') + l.chosenIdentifier
                                                   + QLatin1Char(' ') + QString::number(l.chosenYear)
                                             : l.info;
    return {l.startTime.isValid() ? formats::time(l.startTime) : QString(),
            l.bridleNumber > 0 ? QString::number(l.bridleNumber) : QString(),
            rider,
            horse,
            plainNumber(l.totalPoints),
            formats::groupedTwoDecimals(l.percentage),
            plainNumber(l.collectivePoints),
            placed ? QString::number(l.ranking) : QString(),
            sectionText(l),
            last};
}

QString lastHeading(const ResultLine &l)
{
    return l.testNumber == kChooseYourOwnTestNumber ? QStringLiteral("Selected Test") : QStringLiteral("Information");
}

} // namespace

// " Ann " and "Lee" give "Ann Lee"; "Ann" and "" give "Ann".
QString fullName(const QString &firstName, const QString &surname)
{
    const QString a = firstName.trimmed();
    const QString b = surname.trimmed();
    if (a.isEmpty() || b.isEmpty())
        return a + b;
    return a + QLatin1Char(' ') + b;
}

int effectiveJudges(int stored)
{
    return std::clamp(stored, 1, 5);
}

// The count is clamped again, so a line built elsewhere with 0 judges still gets one "Judge:"
// line. With n judges, the second line lists judges 2 to n, each followed by three spaces.
QStringList judgeLines(const ResultLine &line, const QString &presidentPrefix)
{
    const int n = effectiveJudges(line.numberOfJudges);
    if (n == 1)
        return {QStringLiteral("Judge: ") + line.judgeNames[0]};
    QString others = QStringLiteral("Other Judge(s) - ");
    for (int k = 1; k < n; ++k)
        others += line.judgePositions[k] + QStringLiteral(": ") + line.judgeNames[k] + QStringLiteral("   ");
    return {presidentPrefix + line.judgeNames[0], others};
}

bool holdsPlace(const QString &section, const QString &info)
{
    // Comparisons are on trimmed text and are case-sensitive, so "eliminated" still holds a place.
    const QString i = info.trimmed();
    return section.trimmed() != QLatin1String("H") && i != QLatin1String("Eliminated")
           && i != QLatin1String("Withdrawn") && i != QLatin1String("Retired");
}

QString sectionText(const ResultLine &line)
{
    // This compares the section untrimmed, while holdsPlace trims it. Section "A" with rank 2
    // gives "A 2"; an eliminated start in A gives "A".
    if (line.section == QLatin1String("H") || line.section == QLatin1String("E")
        || !holdsPlace(line.section, line.info))
        return line.section;
    return line.section + QLatin1Char(' ') + QString::number(line.sectionRank);
}

QString plainNumber(double value)
{
    // 15 significant digits in 'g' form drop trailing zeros: 245.50 gives "245.5" and 60.0 gives
    // "60".
    return QString::number(value, 'g', 15);
}

QString distributionCredit()
{
    return QStringLiteral("the Ringwell project");
}

QString informationContact()
{
    return QStringLiteral("your show office");
}

QString rightsNotice()
{
    return QStringLiteral("Ringwell is free software; the results belong to the show.");
}

QString noClassRecordsMessage()
{
    return QStringLiteral("No Records to Preview for this Class") + kCrLf + QStringLiteral("Please ensure that entries have been")
           + kCrLf + QStringLiteral("correctly scored, displayed and posted before attempting to print");
}

PageValues resultsPageValues(const ResultLine &l)
{
    PageValues values;
    // "show" is set only for a nonzero class show, and the page header draws nothing when it is
    // empty.
    if (l.classShow != 0)
        values.insert(QStringLiteral("show"), QString::number(l.classShow));
    values.insert(QStringLiteral("showName"), l.showName);
    values.insert(QStringLiteral("showSponsor"), l.showSponsor);
    values.insert(QStringLiteral("description"), l.description);
    values.insert(QStringLiteral("classSponsor"), l.classSponsor);
    values.insert(QStringLiteral("venue"), l.location);
    return values;
}

PageBandProvider resultsPageHeader(double width)
{
    // The header takes 60% of the width for the show name and description on the left, and 40% for
    // the sponsors on the right. The second row sits one header-font line down.
    return [width](const PageInfo &page) {
        Band band;
        if (page.topValue(QStringLiteral("show")).isEmpty())
            return band;
        band.addText(0, 0, width * 0.6, page.topValue(QStringLiteral("showName")), kHeader);
        const QString showSponsor = page.topValue(QStringLiteral("showSponsor"));
        if (!showSponsor.isEmpty())
            band.addText(width * 0.6, 0, width * 0.4, QStringLiteral("Show Sponsor: ") + showSponsor, kBody);
        const double y = kHeader.lineHeightMm();
        band.addText(0, y, width * 0.6, page.topValue(QStringLiteral("description")), kBody);
        const QString classSponsor = page.topValue(QStringLiteral("classSponsor"));
        if (!classSponsor.isEmpty())
            band.addText(width * 0.6, y, width * 0.4, QStringLiteral("Class Sponsor: ") + classSponsor, kBody);
        band.fitHeight(2);
        return band;
    };
}

PageBandProvider resultsPageFooter(double width)
{
    // The footer is a rule at 0.5 mm, the venue line at 1.5 mm, then the publisher texts wrapped
    // in the small font below the venue line.
    return [width](const PageInfo &page) {
        Band band;
        band.addLine(0, 0.5, width, 0.5);
        band.addText(0, 1.5, width, QStringLiteral("Venue:") + page.bottomValue(QStringLiteral("venue")), kBody);
        band.addWrappedText(0, 1.5 + kBody.lineHeightMm(), width,
                            kDistributedBy + distributionCredit() + QStringLiteral("   ") + kInformation
                                + informationContact() + QStringLiteral("   ") + rightsNotice(),
                            kSmall);
        band.fitHeight(0);
        return band;
    };
}

void orderLines(QVector<ResultLine> &lines, const ShowResultsLayout &layout)
{
    using Order = ShowResultsLayout::Order;
    // Sections must be contiguous both for section pages (their group key includes the section)
    // and for SectionRank order.
    const bool bySection = layout.sectionPages || layout.order == Order::SectionRank;
    auto key = [&](const ResultLine &l) {
        const bool placed = holdsPlace(l.section, l.info);
        int rank = 0;
        if (layout.order == Order::Ranking)
            rank = placed ? l.ranking : 0;
        else if (layout.order == Order::SectionRank)
            rank = placed ? l.sectionRank : 0;
        // False sorts before true, so placed starts come before unplaced ones. In StartTime order
        // this flag and rank are the same for every line, leaving start time and then bridle
        // number to decide.
        const bool unplacedLast = layout.order != Order::StartTime && !placed;
        // The tuple compares field by field. In Ranking order, ranks 2, 1 and an eliminated start
        // sort as 1, 2, eliminated. Lines equal on every field keep their read order through
        // stable_sort.
        return std::make_tuple(l.classDate, l.classIdentifier, l.classFcc, bySection ? l.section : QString(),
                               unplacedLast, rank, l.startTime, l.bridleNumber);
    };
    std::stable_sort(lines.begin(), lines.end(),
                     [&](const ResultLine &a, const ResultLine &b) { return key(a) < key(b); });
}

// Lines are taken by value so sorting never touches the caller's vector.
Report buildShowResults(QVector<ResultLine> lines, const ShowResultsLayout &layout)
{
    orderLines(lines, layout);

    Report report;
    report.name = QStringLiteral("Show Results");
    report.page = PageSetup::a4(Orientation::Landscape);
    report.columns = {
        {QStringLiteral("Time"), 12},
        {QStringLiteral("No."), 10, Align::Right},
        {QStringLiteral("Rider"), 50},
        {QStringLiteral("Horse"), 50},
        {QStringLiteral("Marks"), 14, Align::Right},
        {QStringLiteral("%"), 14, Align::Right},
        {QStringLiteral("Cllct"), 12, Align::Right},
        {QStringLiteral("Rank"), 10, Align::Right},
        {QStringLiteral("Section"), 14},
        {QStringLiteral("Information"), 40},
    };
    report.columns[Time].hidden = layout.hideTime;
    report.columns[Rank].hidden = layout.hideRankAndSection;
    report.columns[Section].hidden = layout.hideRankAndSection;
    const double width = report.page.bodyWidthMm();

    RowStyle rowStyle;
    rowStyle.font = kBody;
    RowStyle headingStyle = rowStyle;
    headingStyle.font = kBody.bolded();

    QVector<QVector<Cell>> cells;
    cells.reserve(lines.size());
    for (const ResultLine &l : lines)
        cells.append(lineCells(l));
    // The last heading is "Selected Test" for a choose-your-own class: fit to the wider.
    report.columns[Information].heading = QStringLiteral("Selected Test");
    fitColumns(report, cells, rowStyle, headingStyle);

    report.pageHeader = resultsPageHeader(width);
    report.pageFooter = resultsPageFooter(width);

    QString currentGroup;
    // The index returned by addValues links each group header to its own page values.
    int currentValues = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const ResultLine &l = lines.at(i);
        const QString group = groupKey(l, layout.sectionPages);
        if (i == 0 || group != currentGroup) {
            currentGroup = group;
            currentValues = report.addValues(resultsPageValues(l));

            Band header;
            header.addWrappedText(0, 0, width * 0.5, groupTitle(l, layout.sectionPages), kTitle);
            const QStringList judges = judgeLines(l);
            double y = 0;
            for (const QString &judge : judges) {
                header.addWrappedText(width * 0.5, y, width * 0.5, judge, kBody);
                // Each judge line starts below the previous one's content, so wrapped names do not
                // overlap.
                y = header.contentBottomMm();
            }
            header.fitHeight(1.5);
            // Set before headingRow builds this group's heading band, so a choose-your-own class
            // shows "Selected Test".
            report.columns[Information].heading = lastHeading(l);
            header.append(headingRow(report, headingStyle));
            Block &block = report.add(BlockKind::GroupHeader, header);
            block.newPageBefore = true;
            block.repeatOnNewPage = true;
            block.keepWithNext = true;
            block.values = currentValues;
        }
        report.add(BlockKind::Detail, columnRow(report, cells.at(i), rowStyle));
    }
    // Restores the plain heading once every group header is built.
    report.columns[Information].heading = QStringLiteral("Information");
    return report;
}

QVector<ResultLine> readShowResultLines(const DataStore &store, qint64 showIndex)
{
    return readLines(store, QStringLiteral("s.ShowIndex = ?"), showIndex);
}

QVector<ResultLine> readClassResultLines(const DataStore &store, qint64 classFcc)
{
    return readLines(store, QStringLiteral("r.ClassFCC = ?"), classFcc);
}

std::optional<Report> showResultsOfShow(DataStore &store, qint64 showIndex)
{
    Prompts &prompts = store.prompts();
    ShowResultsLayout layout;
    const Buttons ync = Button::Yes | Button::No | Button::Cancel;
    // Yes gives start-time order with the time shown. No hides the time and orders by rank, by
    // section rank when sections page. Cancel at either question ends with no report and no
    // further prompt.
    const Answer order = prompts.confirm(kStartTimeQuestion, ync);
    if (order == Button::Cancel)
        return std::nullopt;
    const bool startTimes = order == Button::Yes;
    layout.hideTime = !startTimes;
    const Answer pages = prompts.confirm(kSectionPagesQuestion, ync);
    if (pages == Button::Cancel)
        return std::nullopt;
    layout.sectionPages = pages == Button::Yes;
    layout.order = startTimes ? ShowResultsLayout::Order::StartTime
                   : layout.sectionPages ? ShowResultsLayout::Order::SectionRank
                                         : ShowResultsLayout::Order::Ranking;
    QVector<ResultLine> lines = readShowResultLines(store, showIndex);
    if (lines.isEmpty()) {
        prompts.error(kNoShowRecords);
        return std::nullopt;
    }
    return buildShowResults(std::move(lines), layout);
}

std::optional<Report> showResultsOfClass(DataStore &store, qint64 classFcc, const RankClass &rankClass)
{
    Prompts &prompts = store.prompts();
    ShowResultsLayout layout;
    const Answer sections = prompts.confirm(kSectionsAndRankingsQuestion, Button::Yes | Button::No | Button::Cancel);
    if (sections == Button::Cancel)
        return std::nullopt;
    // Ranking runs only when a rank callback is given and the class row is found. It runs before
    // the result rows are read, so they carry the new ranks.
    if (sections == Button::Yes) {
        QSqlQuery q = sql::exec(store.db(), QStringLiteral("SELECT Date, Identifier FROM Classes WHERE ClassFCC = ?"),
                                {classFcc});
        if (rankClass && q.next())
            rankClass(dateOf(q.value(0)), q.value(1).toString());
        const bool byRank = prompts.confirm(kByRankingsQuestion, Button::Yes | Button::No) == Button::Yes;
        // By ranks gives section-rank order without times; otherwise rows follow start time.
        // Sections never get their own pages here.
        layout.order = byRank ? ShowResultsLayout::Order::SectionRank : ShowResultsLayout::Order::StartTime;
        layout.hideTime = byRank;
    } else {
        // Without sections and rankings, the order stays the default start time.
        layout.hideRankAndSection = true;
    }
    QVector<ResultLine> lines = readClassResultLines(store, classFcc);
    if (lines.isEmpty()) {
        prompts.error(noClassRecordsMessage());
        return std::nullopt;
    }
    return buildShowResults(std::move(lines), layout);
}

} // namespace rw::reports
