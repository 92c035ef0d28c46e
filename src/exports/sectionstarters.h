#pragma once

#include "keyrule.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <functional>

namespace rw {
class Prompts;
}

// The number of starters of one class and section, which the governing
// body's result sheets and workbooks print. Only the scored starts are known
// to the program, so the user is asked.
namespace rw::exports {

// The starters of a class (its ClassFCC) and section (its letter); "N/A"
// when the user gave none.
using StartersSource = std::function<QString(qint64 classFcc, const QString &section)>;

inline const QString kNoStarters = QStringLiteral("N/A");
inline const QString kSectionStartersCaption = QStringLiteral("Section Starters");
inline const QString kStartersExplained = QStringLiteral(
    "British Dressage requires that the number of starters is given for each Section within each Class. "
    "Ringwell only has details for entries which have been scored. ");
inline const QString kStartersAsked = QStringLiteral("Please enter the number of starters below. ");
inline const QString kStartersRequired = QStringLiteral("Please enter the number of Starters");
inline const QString kUseTabKey = QStringLiteral("Use Tab key instead of Enter");

// The label of the question: the two texts, the class and the section.
QString startersQuestion(const QString &classText, const QString &sectionText);

// What the Starters box does with a typed key: digits, Backspace and Tab
// are taken; Enter draws the information "Use Tab key instead of Enter" and
// any other key "Invalid input " + the key, and is dropped.
forms::KeyResult startersKeyTyped(Prompts &prompts, const QString &key);

// Asks for the starters of one class and section through the prompts until
// the answer is a number: an empty answer draws "Please enter the number of
// Starters", a character that is not a digit its "Invalid input" error.
// Cancel gives "N/A".
QString askSectionStarters(Prompts &prompts, const QString &classText, const QString &sectionText);

// A source that asks the user, once per class and section; `classText`
// gives the text shown for a class (its identifier) and `sectionText` the
// text shown for a section letter.
StartersSource askingStarters(Prompts &prompts, std::function<QString(qint64 classFcc)> classText,
                              std::function<QString(const QString &section)> sectionText = {});

// A source of starters given beforehand ("N/A" for any other class and
// section), keyed by class and section letter.
using GivenStarters = QHash<QPair<qint64, QString>, QString>;
StartersSource givenStarters(GivenStarters given);

// Reads "FCC:SECTION=N" (N digits). False when it is not of that form.
bool parseGivenStarters(const QString &text, GivenStarters &into);

} // namespace rw::exports
