#include "showselection.h"

#include "datastore.h"
#include "formats.h"
#include "sql.h"

#include <QSqlRecord>

namespace rw::showselection {

namespace {

int intOf(const QSqlQuery &q, const char *field)
{
    return q.value(QLatin1String(field)).toInt();
}

} // namespace

QList<ShowListRow> showsNewestFirst(const QSqlDatabase &db)
{
    QSqlQuery q = sql::exec(db, QStringLiteral(
        "SELECT ShowIndex, StartDate, StartTime, LastBridleNumber, Name, Interval, TestLength, JudgingTime "
        "FROM Shows ORDER BY StartDate DESC, StartTime DESC, ShowIndex DESC"));
    QList<ShowListRow> rows;
    while (q.next()) {
        ShowListRow r;
        r.showIndex = q.value(QStringLiteral("ShowIndex")).toLongLong();
        r.startDate = formats::fromIsoDate(q.value(QStringLiteral("StartDate")).toString());
        r.startTime = formats::fromIsoTime(q.value(QStringLiteral("StartTime")).toString());
        r.lastBridleNumber = q.value(QStringLiteral("LastBridleNumber")).toInt();
        r.name = q.value(QStringLiteral("Name")).toString();
        r.interval = q.value(QStringLiteral("Interval")).toInt();
        r.testLength = q.value(QStringLiteral("TestLength")).toInt();
        r.judgingTime = q.value(QStringLiteral("JudgingTime")).toInt();
        rows << r;
    }
    return rows;
}

QString datesText(const QDate &startDate, int days)
{
    QString text = formats::dayMonthYear(startDate);
    if (days > 1)
        text += QStringLiteral(" - ") + formats::dayMonthYear(startDate.addDays(days - 1));
    return text;
}

std::optional<ChosenShow> loadShow(DataStore &store, qint64 showIndex)
{
    QSqlQuery q = sql::exec(store.db(), QStringLiteral("SELECT * FROM Shows WHERE ShowIndex = ?"), {showIndex});
    if (!q.next())
        return std::nullopt;
    ChosenShow s;
    s.showIndex = showIndex;
    s.name = q.value(QStringLiteral("Name")).toString();
    s.startDate = formats::fromIsoDate(q.value(QStringLiteral("StartDate")).toString());
    s.startTime = formats::fromIsoTime(q.value(QStringLiteral("StartTime")).toString());
    s.days = intOf(q, "Days");
    s.lastBridleNumber = intOf(q, "LastBridleNumber");
    s.bridleNumberEndOfSet = intOf(q, "BridleNumberEndOfSet");
    s.quillbrookeFormat = q.value(QStringLiteral("QuillbrookeFormat")).toString();

    // A show without a venue of its own is held at the organiser's venue.
    const QString location = q.value(QStringLiteral("Location")).toString();
    s.location = (location.isEmpty() || location == QLatin1String(" ")) ? store.preferences().venue : location;

    s.riderConflict = validation::calculateDuration(intOf(q, "RiderConflict"));
    s.horseConflict = validation::calculateDuration(intOf(q, "HorseConflict"));
    s.bridleNumberConflict = validation::calculateDuration(intOf(q, "BridleNumberConflict"));
    s.interval = validation::calculateDuration(intOf(q, "Interval"));
    s.judgingTime = validation::calculateDuration(intOf(q, "JudgingTime"));
    s.testLength = validation::calculateDuration(intOf(q, "TestLength"));
    s.lunchBreak = validation::calculateDuration(intOf(q, "LunchBreak"));
    s.teaBreak = validation::calculateDuration(intOf(q, "TeaBreak"));
    s.datesText = datesText(s.startDate, s.days);
    return s;
}

ShowSelectionOutcome select(DataStore &store, ShellState &state, ShowChooserView &view, const QString &caption)
{
    state.resetShow();
    const bool anyShow = sql::scalar(store.db(), QStringLiteral("SELECT 1 FROM Shows LIMIT 1")).isValid();
    if (!anyShow) {
        const Answer a = store.prompts().ask({MessageKind::Information, {},
                                              QStringLiteral("No Show Entries. Do you want to create a Show?"),
                                              Button::Yes | Button::No | Button::Cancel});
        return a == Button::Yes ? ShowSelectionOutcome::CreateShowAsked : ShowSelectionOutcome::Cancelled;
    }

    const std::optional<qint64> chosen = view.chooseShow(caption);
    if (!chosen)
        return ShowSelectionOutcome::Cancelled;
    const std::optional<ChosenShow> show = loadShow(store, *chosen);
    if (!show) // removed meanwhile: nothing to work on
        return ShowSelectionOutcome::Cancelled;

    state.selectedShow = show->showIndex;
    state.show = *show;
    state.showLocation = show->location;
    state.showDateText = formats::date(show->startDate);
    state.showDays = show->days;
    state.firstDate = show->startDate;
    if (show->days > 1)
        store.prompts().information(show->datesText);
    return ShowSelectionOutcome::Chosen;
}

bool refuseEquoStartTimes(const ChosenShow &show, Prompts &prompts)
{
    if (!show.isEquo())
        return false;
    prompts.information(QStringLiteral("Selected Show has been defined as an Equo show so ") + kCrLf
                        + QStringLiteral("Manage Start Times has been disabled for this show."));
    return true;
}

QString startTimesCaption(const QString &windowCaption, const ChosenShow &show)
{
    return windowCaption + QStringLiteral(" for the show on ") + formats::date(show.startDate);
}

QString editShowCaption(const ChosenShow &show)
{
    return QStringLiteral("Edit Details for Show number ") + QString::number(show.showIndex)
        + QStringLiteral(" dated ") + formats::date(show.startDate);
}

} // namespace rw::showselection
