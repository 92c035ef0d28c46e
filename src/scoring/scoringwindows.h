#pragma once

#include "scorehandover.h"
#include "scoringchoice.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace rw {

// The class a score sheet opened from the test library chooses with
// "Select a Class" when it first posts or ranks.
struct ChosenClass {
    QDate date;
    QString dateText; // dd/mm/yy
    QString identifier;
    qint64 show = 0;
    qint64 classFcc = 0;
    QString colour;
    int numberOfJudges = 1;
    std::array<JudgeSeat, 5> judges;
    bool chooseYourOwn = false; // the class's own test number is 367
};

// The windows a score sheet opens on the class's results. The program's
// implementation lives with the result windows; tests give a fake.
class ScoringWindows {
public:
    virtual ~ScoringWindows() = default;

    // "Select a Class": nothing when closed without a choice.
    virtual std::optional<ChosenClass> chooseClass(int testNumber, const QString &sheetCaption) = 0;

    // "Class Record - Detail Insertion" for a posted ride; returns when it
    // has closed. True when a row was accepted.
    virtual bool insertResult(const ScoreHandover &handover) = 0;

    // Ranks the class (its date and identifier) and says how it went.
    virtual void rankClass(const QDate &classDate, const QString &classIdentifier) = 0;

    // The show results report for one class.
    virtual void previewResults(qint64 classFcc) = 0;
};

} // namespace rw
