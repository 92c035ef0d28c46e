#pragma once

#include "forms/keyrule.h"
#include "judgerows.h"
#include "rowrules.h"

#include <QDate>
#include <QString>
#include <optional>

namespace rw {

class DataStore;
class Prompts;

// "Class Data" and "Create a New Class": one class row as the two forms
// edit it, for classes of a show and for classes outside a show schedule.
namespace classforms {

inline const QString kClassDataCaption = QStringLiteral("Class Data");
inline const QString kNewClassCaption = QStringLiteral("Create a New Class");
inline const QString kIdentifierRequired = QStringLiteral("Class Identifier must have a value");
inline const QString kNewClassCloseQuestion =
    QStringLiteral("Close attempted before accepting new or changed data. Do you want to accept?");
inline const QString kClassDataCloseRefused =
    QStringLiteral("There are changes to this class which need to be posted or canceled before closing this form");
inline const QString kClassDataInstruction = QStringLiteral(
    "Edit fields then click on the 'tick' button to accept the changes. Alternatively use the '-' buton to delete "
    "the whole class. Use the 'x' button to cancel changes.");
inline const QString kDeletionNote =
    QStringLiteral("NB. Deleting a Class will also automatically remove all the entries associated with that class.");
inline const QString kReduceJudgesNote =
    QStringLiteral("Reducing this number will delete Judges from the bottom of the list below ");

enum class Kind { ClassData, NewClass };

// The boxes of the two forms.
struct ClassForm {
    qint64 classFcc = 0; // 0 until a new class is first posted
    qint64 show = 0;
    QString date; // dd/mm/yy
    QString identifier;
    QString description;
    int testNumber = 0;
    QString numberOfJudges = QStringLiteral("1");
    judgerows::JudgeRows judges;
    QString colour;         // stored colour name
    QString sectionDefault; // one character, or empty
    bool judgesPicked = false; // a judge came from the register since the last post

    int judgeCount() const;
};

// A class as "Class Data" shows it: its default section falls back to the
// preferences' when it is empty or a space.
std::optional<ClassForm> load(DataStore &store, qint64 classFcc);
// A new class: dated `date`, one judge, the preferences' default section.
ClassForm newClass(DataStore &store, const QDate &date);

// The number of judges box: 1 to 5 and Backspace pass; "Class Data" moves
// on with Enter; anything else is refused ("Invalid input x enter a number
// from 1 to 5"), and in "Create a New Class" the number goes back to 1
// (typed instead of the key).
forms::KeyResult judgeCountKey(Kind kind, const QString &key, Prompts &prompts);
// The judge rows above the number are cleared.
void setJudgeCount(ClassForm &form, int count);

// The score sheet's caption as a class description: "Test - " taken off the
// front and everything from " Release Year " on cut.
QString descriptionFromCaption(const QString &sheetCaption);

// The score sheet that opened the class chooser, when there is one.
struct SheetOrigin {
    QString caption;
    int testNumber = 0;
};

// Posts a new class (or, after its first post, its changes): the
// identifier is required, judges of the same name are warned about, the
// description and test come from the score sheet when one asked. A new
// class belongs to no show.
Outcome saveNewClass(DataStore &store, ClassForm &form, const std::optional<SheetOrigin> &origin);

// Posts the changes of "Class Data" after the same-name warnings.
Outcome saveClassData(DataStore &store, const ClassForm &form);

// "Class Data" delete: a class of a show is refused; any other goes after
// the class-deletion confirmation, with its results.
Outcome deleteClass(DataStore &store, qint64 classFcc);

} // namespace classforms
} // namespace rw
