#pragma once

#include "rowrules.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace rw {

class DataStore;
struct PreferenceValues;

// Adding a class to a show after it was created: an ordinary class numbered
// after the show's highest numbered class, or a grouping class "H" + the
// next group number.
namespace newclass {

enum class Mode { Ordinary, Grouping }; // "N" and "Y"

inline constexpr int kHelpTopic = 7284;
inline const QString kCaption = QStringLiteral("Insert a new Class");
inline const QString kQuestion = QStringLiteral(
    "These are all the classes currently created for this show do you want to create a new one?");
inline const QString kArenaCaption = QStringLiteral("Arena Name and Default Section");
inline const QString kArenaHint = QStringLiteral("Select from the drop down list or type a new name");
inline constexpr int kHighestNumber = 99;
inline constexpr int kHighestGroup = 9;

// The arena names of the preferences, sorted.
QStringList arenaChoices(const PreferenceValues &prefs);
// "Use one of: " + the section set joined by commas.
QString sectionHint();

// The classes the window lists: the show's ordinary or grouping classes in
// show, date and identifier order.
struct ListedClass {
    qint64 classFcc = 0;
    QString identifier;
    QString date; // dd/mm/yy
    QString arena;
    QString description;
};
QList<ListedClass> listClasses(const QSqlDatabase &db, int showIndex, Mode mode);

// The identifier the next class gets, or nothing past "99" (or "H9").
std::optional<QString> nextIdentifier(const QSqlDatabase &db, int showIndex, Mode mode);

struct AddResult {
    Outcome outcome = Outcome::Refused;
    qint64 classFcc = 0;
    QString identifier;
};

// Inserts the class on the show's first day with the show's timing, the
// arena and section given, and counts it in the show (Classes or
// QuillbrookeGroups). One transaction: a refused class leaves the show's
// count as it was.
AddResult addClass(DataStore &store, int showIndex, Mode mode, const QString &arena, const QString &section);

} // namespace newclass
} // namespace rw
