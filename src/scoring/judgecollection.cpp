/*
 * Keeps the seats and sheet figures of up to five judges for a class marked by several judges, and
 * decides through a notification dialog which judge a keyed sheet belongs to. setClass loads the
 * seats, store records each judge's figures, and the count and sum methods add only judges whose
 * total is non-zero. chooseJudge and judgeAt share m_chosenWithoutPosition: choosing a judge
 * without a position remembers that judge, and the next judgeAt gives that judge the typed letter
 * before looking it up. setClass, clearFigures and forgetChosenJudge each drop the remembered
 * choice.
 */
#include "judgecollection.h"

#include "prompts.h"

namespace rw {

void JudgeCollection::setClass(int numberOfJudges, const std::array<JudgeSeat, kMaxJudges> &seats)
{
    // The count is raised to at least one but not capped here; the count and sum loops also stop
    // at kMaxJudges.
    m_judges = numberOfJudges < 1 ? 1 : numberOfJudges;
    // All five slots are reset, not only the class's judges, so seats beyond the count carry
    // nothing from an earlier class.
    for (size_t k = 0; k < m_slots.size(); ++k) {
        m_slots[k] = JudgeSlot{};
        // Trimmed and upper-cased so positions compare equal to what judgeAt makes of typed
        // letters, e.g. " e " becomes "E".
        m_slots[k].position = seats[k].position.trimmed().toUpper();
        // An empty name becomes a single space; named() trims it, so such a judge still counts as
        // unnamed.
        m_slots[k].name = seats[k].name.isEmpty() ? QStringLiteral(" ") : seats[k].name;
    }
    m_chosenWithoutPosition = -1;
}

void JudgeCollection::clearFigures()
{
    // Only the figures are zeroed; seats and names stay as setClass left them.
    for (JudgeSlot &s : m_slots)
        s.total = s.collective = s.penalty = 0;
    m_chosenWithoutPosition = -1;
}

void JudgeCollection::store(int index, double total, double collective, double penalty)
{
    // at() throws std::out_of_range for an index outside 0..4 rather than writing past the array.
    JudgeSlot &s = m_slots.at(size_t(index));
    s.total = total;
    s.collective = collective;
    s.penalty = penalty;
}

int JudgeCollection::enteredCount() const
{
    int n = 0;
    // Only the first m_judges slots count, and entered() treats a total of 0 as not keyed, so a
    // sheet stored with total 0 is neither counted nor summed.
    for (int k = 0; k < m_judges && k < kMaxJudges; ++k)
        n += m_slots[size_t(k)].entered() ? 1 : 0;
    return n;
}

double JudgeCollection::sumTotal() const
{
    double sum = 0;
    // e.g. totals 60, 0 and 62 for three judges give 122, the middle judge not yet entered.
    for (int k = 0; k < m_judges && k < kMaxJudges; ++k)
        sum += m_slots[size_t(k)].entered() ? m_slots[size_t(k)].total : 0;
    return sum;
}

double JudgeCollection::sumCollective() const
{
    double sum = 0;
    for (int k = 0; k < m_judges && k < kMaxJudges; ++k)
        sum += m_slots[size_t(k)].entered() ? m_slots[size_t(k)].collective : 0;
    return sum;
}

double JudgeCollection::sumPenalty() const
{
    double sum = 0;
    for (int k = 0; k < m_judges && k < kMaxJudges; ++k)
        sum += m_slots[size_t(k)].entered() ? m_slots[size_t(k)].penalty : 0;
    return sum;
}

QString JudgeCollection::caption()
{
    return QStringLiteral("Multiple Judges Notification");
}

QString JudgeCollection::instruction()
{
    return QStringLiteral("This is a Multiple Judges class. Please enter the location of this Judge (or check one of "
                          "the circles below:");
}

QString JudgeCollection::markerHint()
{
    return QStringLiteral("Locations are indicated by a marker eg. E, H, C, M, B");
}

QString JudgeCollection::tooManyJudgesMessage()
{
    return QStringLiteral("Number of Judges greater than five");
}

QString JudgeCollection::buttonCaption(int index) const
{
    // Fallback captions by judge index, used when the seat has no name.
    static const char *const unnamed[kMaxJudges] = {"Judge / President", "Judge Two", "Judge Three", "Judge Four",
                                                    "Judge Five"};
    const JudgeSlot &s = m_slots.at(size_t(index));
    // e.g. unnamed judge index 2 seated at E reads "Judge Three located at marker: E".
    QString caption = s.named() ? s.name.trimmed() : QString::fromLatin1(unnamed[index]);
    if (!s.position.isEmpty())
        caption += QStringLiteral(" located at marker: ") + s.position;
    return caption;
}

QString JudgeCollection::knownLocations() const
{
    QString letters;
    // Walks from the last judge down, so positions C, E, H for judges one to three give "HEC".
    for (int k = m_judges - 1; k >= 0; --k)
        letters += m_slots.at(size_t(k)).position;
    return letters.toUpper();
}

forms::KeyResult JudgeCollection::locationKey(const QString &key, Prompts &prompts) const
{
    // A backspace or nothing yields a default KeyResult and no message.
    if (key == QLatin1String("\b") || key.isEmpty())
        return {};
    if (key == QLatin1String("\r"))
        return {forms::KeyAction::MoveNext, {}};
    const QString upper = key.toUpper();
    // Lower case is accepted after upper-casing, so "e" goes in as "E"; digits and punctuation
    // fall through to the error.
    if (upper.size() == 1 && upper.at(0) >= QLatin1Char('A') && upper.at(0) <= QLatin1Char('Z'))
        return {forms::KeyAction::Accept, upper};
    prompts.error(forms::invalidInput(key));
    return {forms::KeyAction::Drop, {}};
}

std::optional<QString> JudgeCollection::chooseJudge(int index, Prompts &prompts)
{
    const JudgeSlot &s = m_slots.at(size_t(index));
    // A judge with a position answers at once and any pending choice is dropped.
    if (!s.position.isEmpty()) {
        m_chosenWithoutPosition = -1;
        return s.position;
    }
    // Remembered so the next judgeAt assigns the typed letter to this judge.
    m_chosenWithoutPosition = index;
    prompts.information(QStringLiteral("This Judge has not been allocated to a specific position"));
    return std::nullopt;
}

std::optional<int> JudgeCollection::judgeAt(const QString &typed, Prompts &prompts)
{
    const QString location = typed.trimmed().toUpper();
    if (location.isEmpty()) {
        prompts.error(QStringLiteral("A location must be specified. It can be any Letter used to represent the "
                                     "position of this specific judge"));
        return std::nullopt;
    }
    // The letter is refused when any judge of the class already holds it, so this path never gives
    // one position to two judges.
    if (m_chosenWithoutPosition >= 0) {
        for (int k = 0; k < m_judges; ++k) {
            if (m_slots[size_t(k)].position == location) {
                prompts.error(QStringLiteral("Location ") + location + QStringLiteral(" has already been used"));
                return std::nullopt;
            }
        }
        // The lookup below then finds the chosen judge by its new position.
        m_slots[size_t(m_chosenWithoutPosition)].position = location;
        m_chosenWithoutPosition = -1;
    }
    // Searching from the last judge means that if setClass gave two judges the same position, the
    // higher index is returned.
    for (int k = m_judges - 1; k >= 0; --k) {
        if (m_slots[size_t(k)].position == location)
            return k;
    }
    // With no match, the last judge with neither position nor name claims the letter and keeps it
    // for later sheets.
    for (int k = m_judges - 1; k >= 0; --k) {
        JudgeSlot &s = m_slots[size_t(k)];
        if (s.position.isEmpty() && !s.named()) {
            s.position = location;
            return k;
        }
    }
    // Reached when every judge has a position or a name and none matches; the dialog stays open.
    prompts.error(QStringLiteral("Letter does not equal one of the judge locations. There are no spare locations "
                                 "available, please renter"));
    return std::nullopt;
}

} // namespace rw
