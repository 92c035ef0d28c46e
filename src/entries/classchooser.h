#pragma once

#include "classrow.h"
#include "showentry.h"
#include "testselection.h"

#include <functional>
#include <optional>

namespace rw {

class DataStore;

// "Select a Class": a show entry is entered into classes chosen from those
// it is not in yet.
namespace classchooser {

inline const QString kCaption = QStringLiteral("Select a Class");
inline const QString kSingleNote = QStringLiteral(
    "To select a single class double click on it,  or use the up and down arrows and the enter key");
inline const QString kMultipleNote = QStringLiteral(
    "For multiple selection single click on the first class, ctrl-click on any other required class, then press the "
    "enter key");
inline const QString kNoneLeft = QStringLiteral("No classes left to allocate for this entry");

// "Select Class(es) for Bridle Number 7 Ann Smith riding Blaze"
QString captionFor(const ShowEntry &entry);

// The show's classes the entry can still be entered into: neither those it
// is in already nor grouping classes.
QList<ClassRow> classesLeft(const QSqlDatabase &db, qint64 showIndex, qint64 bridleNumber);

// Asks for the section of a class entry in a class; nothing when the user
// gave none.
using SectionAsker = std::function<std::optional<QString>(const ClassRow &cls)>;

// Enters the entry into each chosen class in turn (a choose-your-own class
// asks for the rider's test once, without the allowed-list check), each
// class entry its own transaction. A grouping class stops the command.
// Returns the number of class entries made.
int enter(DataStore &store, const ShowEntry &entry, const QList<qint64> &classFccs, TestChooser &chooser,
          const SectionAsker &askSection);

} // namespace classchooser
} // namespace rw
