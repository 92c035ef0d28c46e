/*
 * Reads shows from the show database and turns them either into chooser rows or into a fully
 * prepared ChosenShow. For a ChosenShow, the durations go through validation::calculateDuration
 * and the location falls back to the preferences' venue. select ties these steps together: it
 * clears the current show, offers to create a show when the Shows table is empty, lets the view
 * pick one, reads it again and copies its values into ShellState. The remaining functions build
 * caption texts and refuse start-time management for an Equo show with a message.
 */
#include "showselection.h"

#include "datastore.h"
#include "formats.h"
#include "showrow.h"
#include "sql.h"

namespace rw::showselection {

QList<ShowListRow> showsNewestFirst(const QSqlDatabase &db)
{
    QList<ShowListRow> rows;
    // The rows keep the order ShowRow::newestFirst returns them in; no sorting happens here.
    for (const ShowRow &show : ShowRow::newestFirst(db)) {
        ShowListRow r;
        r.showIndex = show.showIndex;
        r.startDate = show.startDate;
        r.startTime = show.startTime;
        r.lastBridleNumber = show.lastBridleNumber;
        r.name = show.name;
        r.interval = show.interval;
        r.testLength = show.testLength;
        r.judgingTime = show.judgingTime;
        rows << r;
    }
    return rows;
}

// With days 3 the text runs from the start day to the day two after it; days of 1, 0 or less give
// the start day alone.
QString datesText(const QDate &startDate, int days)
{
    QString text = formats::dayMonthYear(startDate);
    if (days > 1)
        text += QStringLiteral(" - ") + formats::dayMonthYear(startDate.addDays(days - 1));
    return text;
}

std::optional<ChosenShow> loadShow(DataStore &store, qint64 showIndex)
{
    const std::optional<ShowRow> row = ShowRow::read(store.db(), showIndex);
    if (!row)
        return std::nullopt;
    ChosenShow s;
    s.showIndex = showIndex;
    s.name = row->name;
    s.startDate = row->startDate;
    s.startTime = row->startTime;
    s.days = row->days;
    s.lastBridleNumber = row->lastBridleNumber;
    s.bridleNumberEndOfSet = row->bridleNumberEndOfSet;
    s.quillbrookeFormat = row->quillbrookeFormat;

    // A show without a venue of its own is held at the organiser's venue.
    const QString &location = row->location;
    // A location that is empty or a single space counts as no venue.
    s.location = (location.isEmpty() || location == QLatin1String(" ")) ? store.preferences().venue : location;

    // Every stored duration field is converted the same way before the show is handed out.
    s.riderConflict = validation::calculateDuration(row->riderConflict);
    s.horseConflict = validation::calculateDuration(row->horseConflict);
    s.bridleNumberConflict = validation::calculateDuration(row->bridleNumberConflict);
    s.interval = validation::calculateDuration(row->interval);
    s.judgingTime = validation::calculateDuration(row->judgingTime);
    s.testLength = validation::calculateDuration(row->testLength);
    s.lunchBreak = validation::calculateDuration(row->lunchBreak);
    s.teaBreak = validation::calculateDuration(row->teaBreak);
    // Built last, from the values already copied, so it uses this show's start date and days.
    s.datesText = datesText(s.startDate, s.days);
    return s;
}

ShowSelectionOutcome select(DataStore &store, ShellState &state, ShowChooserView &view, const QString &caption)
{
    // Reset first, so that every Cancelled return below leaves no show selected.
    state.resetShow();
    // The query gives a row, and so a valid value, only when Shows holds at least one show.
    const bool anyShow = sql::scalar(store.db(), QStringLiteral("SELECT 1 FROM Shows LIMIT 1")).isValid();
    if (!anyShow) {
        const Answer a = store.prompts().ask({MessageKind::Information, {},
                                              QStringLiteral("No Show Entries. Do you want to create a Show?"),
                                              Button::Yes | Button::No | Button::Cancel});
        // Only Yes asks for a new show; No and Cancel both end the command quietly.
        return a == Button::Yes ? ShowSelectionOutcome::CreateShowAsked : ShowSelectionOutcome::Cancelled;
    }

    const std::optional<qint64> chosen = view.chooseShow(caption);
    if (!chosen)
        return ShowSelectionOutcome::Cancelled;
    const std::optional<ChosenShow> show = loadShow(store, *chosen);
    if (!show) // removed meanwhile: nothing to work on
        return ShowSelectionOutcome::Cancelled;

    // The state keeps both the whole ChosenShow and copies of single fields; showDateText uses
    // formats::date, while datesText uses dayMonthYear.
    state.selectedShow = show->showIndex;
    state.show = *show;
    state.showLocation = show->location;
    state.showDateText = formats::date(show->startDate);
    state.showDays = show->days;
    state.firstDate = show->startDate;
    // Only a show of several days tells the user its date range on selection.
    if (show->days > 1)
        store.prompts().information(show->datesText);
    return ShowSelectionOutcome::Chosen;
}

// True means the command must stop: the show is Equo and the user has been told.
bool refuseEquoStartTimes(const ChosenShow &show, Prompts &prompts)
{
    if (!show.isEquo())
        return false;
    prompts.information(QStringLiteral("Selected Show has been defined as an Equo show so ") + kCrLf
                        + QStringLiteral("Manage Start Times has been disabled for this show."));
    return true;
}

// The window's caption followed by " for the show on " and the show's start date.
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
