#pragma once

#include "forms/keyrule.h"
#include "scoringchoice.h" // JudgeSeat

#include <QString>
#include <array>
#include <optional>

namespace rw {

class Prompts;

// One judge of a class being scored: where the judge sits, the name, and
// the figures of that judge's sheet (a total of 0 = not yet entered).
struct JudgeSlot {
    QString position;
    QString name; // first name + " " + surname; a single space when unnamed
    double total = 0;
    double collective = 0;
    double penalty = 0;

    bool named() const { return !name.trimmed().isEmpty(); }
    bool entered() const { return total != 0; }
};

// The sheets of a class judged by several judges, collected one judge at a
// time into one result, and the rules of the "Multiple Judges
// Notification" that asks where the judge of the sheet just keyed sits.
class JudgeCollection {
public:
    static constexpr int kMaxJudges = 5;

    // The class's judges; every judge's figures cleared.
    void setClass(int numberOfJudges, const std::array<JudgeSeat, kMaxJudges> &seats);
    void clearFigures();

    int numberOfJudges() const { return m_judges; }
    const JudgeSlot &slot(int index) const { return m_slots.at(size_t(index)); } // 0-based
    const std::array<JudgeSlot, kMaxJudges> &all() const { return m_slots; }

    // The figures of one judge's sheet; keying a judge again replaces them.
    void store(int index, double total, double collective, double penalty);
    int enteredCount() const;
    bool complete() const { return enteredCount() == m_judges; }
    double sumTotal() const;
    double sumCollective() const;
    double sumPenalty() const;

    // ---- The notification dialog ------------------------------------
    static QString caption();              // "Multiple Judges Notification"
    static QString instruction();          // "This is a Multiple Judges class. ..."
    static QString markerHint();           // "Locations are indicated by ..."
    static QString tooManyJudgesMessage(); // "Number of Judges greater than five"
    // The choice button of judge `index`: the name (or "Judge / President",
    // "Judge Two" …) followed by " located at marker: " + the position.
    QString buttonCaption(int index) const;
    // The positions of judges n down to 1 written together, upper-cased.
    QString knownLocations() const;

    // A key typed into the location box: one letter, upper-cased.
    forms::KeyResult locationKey(const QString &key, Prompts &prompts) const;
    // Judge `index`'s button: the judge's position as the location, or
    // nothing after "This Judge has not been allocated to a specific
    // position", the letter then being typed for that judge.
    std::optional<QString> chooseJudge(int index, Prompts &prompts);
    // Closing the dialog with `location`: the judge whose sheet it is, or
    // nothing (the user told why; the dialog stays open). A free judge
    // takes the letter as position.
    std::optional<int> judgeAt(const QString &location, Prompts &prompts);
    void forgetChosenJudge() { m_chosenWithoutPosition = -1; }

private:
    int m_judges = 1;
    std::array<JudgeSlot, kMaxJudges> m_slots;
    int m_chosenWithoutPosition = -1;
};

} // namespace rw
