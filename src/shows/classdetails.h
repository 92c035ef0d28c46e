#pragma once

#include "judgerows.h"
#include "keyrules.h"
#include "rowrules.h"
#include "testselection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace rw {

class DataStore;
class Prompts;

// The boxes of the class editors that a rule can send the cursor to.
enum class ClassField {
    Arena, Code, Description, Sponsor, TestLength, JudgingTime, Date, StartTime, Colour, Section, NumberOfJudges,
    GroupId,
};

// The two editors share their boxes and rules: the class details editor
// (opened from the show's class lists) and the new-show class editor (opened
// from the new-show window's class grid).
enum class ClassEditorKind { ClassDetails, NewShowClass };

// One class as its editor shows it: every box as text in the fixed formats.
struct ClassDetails {
    qint64 classFcc = 0;
    qint64 showIndex = 0;
    QString identifier;
    QString description;
    QString testNumber;
    QString sponsor;
    QString code;
    QString sectionDefault;
    QString numberOfJudges = QStringLiteral("1");
    QString arena;
    QString date;      // dd/mm/yy
    QString startTime; // hh:mm, empty for none
    QString colour;    // stored colour name
    QString testLength;
    QString judgingTime;
    judgerows::JudgeRows judges;
    QString groupId = QStringLiteral("00");
    QString quillbrookeGroup = QStringLiteral("N");

    bool isGroupingClass() const { return quillbrookeGroup == QLatin1String("Y"); }
    bool isChooseYourOwn() const { return testNumber.trimmed().toInt() == kChooseYourOwnTestNumber; }
};

// What the editors need of the class's show.
struct ShowFrame {
    qint64 showIndex = 0;
    QDate startDate;
    int days = 1;
    QString quillbrookeFormat;
    int quillbrookeGroups = 0;

    QDate lastDay() const { return startDate.addDays(qMax(days, 1) - 1); }
};

namespace classdetails {

inline constexpr int kHelpTopic = 6291;
inline const QString kEditorCaption = QStringLiteral("Edit Class Details");
inline const QString kNewShowEditorCaption = QStringLiteral("Edit Class Detail");
inline const QString kScheduleNote = QStringLiteral(
    "Changes to Dates, Start Times, Test Lengths and Judge's Comment times do not take effect untill Manage Start "
    "Times has been performed");
inline const QString kGroupingClassMessage =
    QStringLiteral("This is a Quillbrooke Group Class - There are no user definable fields");
inline constexpr int kGroupingClassHelpTopic = 7275;
inline const QString kPyoNote = QStringLiteral("PYO Class - Test Selector disabled");
inline const QString kCloseRefused = QStringLiteral("Please Accept or Cancel any changes made");

std::optional<ClassDetails> load(DataStore &store, qint64 classFcc);
std::optional<ShowFrame> showFrame(DataStore &store, qint64 showIndex);

// "Edit Details for Class " + identifier + " dated " + date.
QString caption(const ClassDetails &details);

// A grouping class has nothing to edit; the caller says so instead.
void tellGroupingClass(Prompts &prompts);

// The group boxes: an ordinary class of a Quillbrooke format show.
bool showsGroupFields(const ShowFrame &show, const ClassDetails &details);
// "00", then "H1" ... "H" + the show's groups.
QStringList groupIds(const ShowFrame &show);

keyrules::KeyResult keyTyped(ClassField field, const QString &key, Prompts &prompts);

// Leaving the test length or judging time; false when the cursor goes back.
bool leaving(ClassField field, const QString &text, Prompts &prompts);

// A test chosen in the selector (one whose minutes are not 0) gives the class
// its description, length, number and code. False when nothing was taken.
bool applyTest(ClassDetails &details, const TestSelection &test);

struct AcceptResult {
    Outcome outcome = Outcome::Refused;
    std::optional<ClassField> focus; // where the cursor goes after a refusal
    bool closeEditor = false;        // written, or the class has vanished
};

// "&Accept": every check in order, then the class written (with its results
// following a new date) and, when judges were picked from the register and
// the class was written, their DateLastUsed set to the class's date; all in
// one transaction.
AcceptResult accept(DataStore &store, const ClassDetails &details, ClassEditorKind kind, bool judgesChanged);

} // namespace classdetails
} // namespace rw
