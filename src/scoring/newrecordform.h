#pragma once

#include "forms/keyrule.h"
#include "workingrecord.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

namespace rw {

class Prompts;
namespace manualscoring {
class ManualScoring;
}

// "Insert New Record": a start of the manual scoring grid that has no class
// entry, typed in full. Accept checks every box, asks before going on with a
// horse or rider the registers do not know, and gives the line to add.
namespace newrecord {

inline const QString kCaption = QStringLiteral("Insert New Record");
inline const QString kBridleHint = QStringLiteral("Must be between 1 and 999");
inline const QString kErrors = QStringLiteral("There are errors that need to be corrected");
inline const QString kCancelQuestion = QStringLiteral("Are you sure that you want to cancel this insert?");
inline const QString kDecimalQuestion = QStringLiteral("Are you sure that you want to insert a decimal point?");
extern const QString kNoHorseQuestion;
extern const QString kNoRiderQuestion;

enum class Field {
    BridleNumber, HorseName, RiderSurname, RiderFirstName, TotalPoints, ClassRanking, CollectivePoints,
    PenaltyPoints, Percentage, RiderBDNumber, HorseBDNumber, Section, Info, SectionRank, TBNumber, PassportNumber,
    RCNumber, Count
};
QString caption(Field field);
// The most characters a box takes (0: no limit of its own).
int maxLength(Field field);

class Form {
public:
    QString text(Field field) const { return m_texts.value(field); }
    void setText(Field field, const QString &text) { m_texts.insert(field, text); }

    // Names take a first capital; the three points boxes take digits, "."
    // (after a question) and Backspace; the section one section code.
    forms::KeyResult keyTyped(Field field, const QString &key, Prompts &prompts);

    // Checks every box; the refused ones are kept in invalid() (drawn red).
    // Then the horse and rider are looked up in the registers and the user
    // asked about a combination they do not hold. Gives the line for the
    // current class of `grid`, or nothing.
    std::optional<WorkingRecord> accept(manualscoring::ManualScoring &grid, Prompts &prompts);
    const QSet<Field> &invalid() const { return m_invalid; }

private:
    bool check(Prompts &prompts);
    QHash<Field, QString> m_texts;
    QSet<Field> m_invalid;
};

} // namespace newrecord
} // namespace rw
