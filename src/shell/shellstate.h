#pragma once

#include "validation.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace rw {

// The show picked by the last show selection, with the values that the
// start-time, scoring and e-mail windows read from it.
struct ChosenShow {
    qint64 showIndex = 0;
    QString name;
    QDate startDate;
    QTime startTime;
    int days = 1;
    QString location; // the show's Location, or the venue preference when it has none
    int lastBridleNumber = 0;
    int bridleNumberEndOfSet = 0;
    QString quillbrookeFormat;

    // Minutes of the show turned into hh:mm:00 (CalculateDuration).
    validation::Duration riderConflict;
    validation::Duration horseConflict;
    validation::Duration bridleNumberConflict;
    validation::Duration interval;
    validation::Duration judgingTime;
    validation::Duration testLength;
    validation::Duration lunchBreak;
    validation::Duration teaBreak;

    // "1 Jun 2025", or "1 Jun 2025 - 3 Jun 2025" for a show of several days.
    QString datesText;

    QDate lastDate() const { return startDate.addDays(qMax(days, 1) - 1); }
    // A show whose bridle-number set ends at 0 is an Equo show.
    bool isEquo() const { return bridleNumberEndOfSet == 0; }
};

// The process-wide values the main window keeps for its commands.
struct ShellState {
    static inline const QString kAllShows = QStringLiteral("all");

    qint64 selectedShow = 0;        // 0 when none
    QString showLocation;
    QString showDateText = kAllShows; // the chosen show's start date, "all" when none
    int showDays = 0;
    QDate firstDate;
    ChosenShow show;

    // First and last date whose classes may be scored.
    QDate scoringFrom;
    QDate scoringTo;

    QString dataFolderPath;

    // Every command starts from no show; report and export commands end so.
    void resetShow()
    {
        selectedShow = 0;
        showLocation.clear();
        showDateText = kAllShows;
        showDays = 0;
        firstDate = QDate();
        show = ChosenShow();
    }
};

} // namespace rw
