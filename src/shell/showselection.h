#pragma once

#include "shellstate.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace rw {

class DataStore;
class Prompts;

// One line of the show chooser's grid.
struct ShowListRow {
    qint64 showIndex = 0;
    QDate startDate;
    QTime startTime;
    int lastBridleNumber = 0;
    QString name;
    int interval = 0;
    int testLength = 0;
    int judgingTime = 0;
};

// The window that lets the user pick one show of the list. Returns the
// chosen ShowIndex, nothing when the user closed it without choosing.
class ShowChooserView {
public:
    virtual ~ShowChooserView() = default;
    virtual std::optional<qint64> chooseShow(const QString &caption) = 0;
};

enum class ShowSelectionOutcome {
    Chosen,
    Cancelled,       // the command ends quietly
    CreateShowAsked, // there was no show and the user asked to create one
};

namespace showselection {

inline const QString kSelectShowCaption = QStringLiteral("Select Show");

// The shows newest first (the DateTimeOrder index: start date, then start
// time, both descending).
QList<ShowListRow> showsNewestFirst(const QSqlDatabase &db);

// "d mmm yyyy", and " - " + the last day for a show of several days.
QString datesText(const QDate &startDate, int days);

// Reads one show with the values computed when it is chosen.
std::optional<ChosenShow> loadShow(DataStore &store, qint64 showIndex);

// The show selection of most commands: resets the selected show, offers the
// shows newest first and, when one is chosen, makes it the selected show.
ShowSelectionOutcome select(DataStore &store, ShellState &state, ShowChooserView &view,
                            const QString &caption = kSelectShowCaption);

// Start-time management is refused for an Equo show; the user is told.
bool refuseEquoStartTimes(const ChosenShow &show, Prompts &prompts);

// Captions the main window gives the windows it opens for a show.
QString startTimesCaption(const QString &windowCaption, const ChosenShow &show);
QString editShowCaption(const ChosenShow &show);

} // namespace showselection
} // namespace rw
