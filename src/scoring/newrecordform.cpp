/*
 * Runs the "Insert New Record" form: captions and length limits per box, keystroke filtering, a
 * check of the whole form, and the building of a WorkingRecord for the grid's current class.
 * accept runs check first and then copies the trimmed texts into the record. It refuses a horse
 * and rider that already start in the class, then looks both up in the registers and asks before
 * going on without an exact match. m_invalid holds the refused boxes for drawing until the next
 * check or clash replaces them.
 */
#include "newrecordform.h"

#include "classrecordrules.h"
#include "manualscoring.h"
#include "prompts.h"
#include "resultinsertion.h"

namespace rw::newrecord {

// Both questions are split into lines with kCrLf so the dialog shows them on several rows.
const QString kNoHorseQuestion = QStringLiteral("No exact match on the Horse Database for the combination ") + kCrLf
    + QStringLiteral("of this horse, BD number and passport.") + kCrLf
    + QStringLiteral("You will be able to review these fields later.") + kCrLf + QStringLiteral("Do you wish to continue?");
const QString kNoRiderQuestion = QStringLiteral("No exact match on the Rider Database for the combination ") + kCrLf
    + QStringLiteral("of this Firstname, Surname, BD number, TB Number and RC Number.") + kCrLf
    + QStringLiteral("You will be able to review these fields later.") + kCrLf + QStringLiteral("Do you wish to continue?");

namespace {

// Gives nothing unless the whole trimmed text parses as a double.
std::optional<double> number(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// Empty, or a whole number.
std::optional<qint64> wholeOrEmpty(const QString &text, bool *ok)
{
    // *ok stays true for a blank box, so callers can tell blank (allowed) from bad. "12.5" sets
    // *ok false and gives nothing.
    const QString t = text.trimmed();
    *ok = true;
    if (t.isEmpty())
        return std::nullopt;
    const qint64 v = t.toLongLong(ok);
    return *ok ? std::optional<qint64>(v) : std::nullopt;
}

} // namespace

QString caption(Field field)
{
    // The entries follow the Field declarations one for one, because the array is indexed by
    // int(field).
    static const char *const captions[] = {
        "Bridle Number", "Horse Name", "Rider Surname", "Rider Firstname", "Total Points To Count", "Class Ranking",
        "Collective Points", "Penalty Points", "Percentage", "Rider BD Number", "Horse BD Number", "Section", "Info",
        "Section Rank", "Rider TB Number", "Passport Number", "Rider RC Number"};
    return QString::fromLatin1(captions[int(field)]);
}

int maxLength(Field field)
{
    // Bridle, points, ranks and percentage get 0 because check never tests their length.
    switch (field) {
    case Field::HorseName: return 36;
    case Field::RiderFirstName: return 25;
    case Field::RiderSurname: return 36;
    case Field::Section: return 1;
    case Field::Info: return 12;
    case Field::RiderBDNumber:
    case Field::HorseBDNumber:
    case Field::TBNumber:
    case Field::RCNumber:
    case Field::PassportNumber: return 18;
    default: return 0;
    }
}

forms::KeyResult Form::keyTyped(Field field, const QString &key, Prompts &prompts)
{
    switch (field) {
    case Field::HorseName:
    case Field::RiderSurname:
    case Field::RiderFirstName:
        // Names go through capitalFirst together with the box's current text.
        return forms::capitalFirst(key, text(field));
    case Field::Section: {
        // When sectionKey gives a code, the box is set to it and the key is dropped, so the box
        // only ever holds that one code.
        const auto box = resultinsertion::sectionKey(key, prompts);
        if (!box)
            return {};
        setText(field, *box);
        return {forms::KeyAction::Drop, {}};
    }
    case Field::TotalPoints:
    case Field::CollectivePoints:
    case Field::PenaltyPoints:
        // Control keys pass so the user can edit and move between boxes.
        if (key.isEmpty() || key == QLatin1String("\b") || key == QLatin1String("\t") || key == QLatin1String("\r"))
            return {};
        if (key == QLatin1String(".")) {
            // A point is kept only when the user answers Ok. Any other answer drops it.
            if (prompts.confirm(kDecimalQuestion, Button::No | Button::Ok) != Button::Ok)
                return {forms::KeyAction::Drop, {}};
            return {};
        }
        if (key.size() == 1 && key.at(0).isDigit())
            return {};
        prompts.error(forms::invalidInput(key, QStringLiteral(" enter a number from 0 to 9")));
        return {forms::KeyAction::Drop, {}};
    default:
        return {};
    }
}

bool Form::check(Prompts &prompts)
{
    // The set is cleared each time, so boxes that have been corrected lose their red mark.
    m_invalid.clear();
    // Names and section are required. A 26-character first name is refused against its limit of
    // 25.
    for (Field f : {Field::HorseName, Field::RiderFirstName, Field::RiderSurname, Field::Section}) {
        const QString t = text(f).trimmed();
        if (t.isEmpty()) {
            prompts.error(caption(f) + QStringLiteral(" must contain a value"));
            m_invalid.insert(f);
        } else if (t.size() > maxLength(f)) {
            prompts.error(caption(f) + QStringLiteral(" must be equal to, or less than, ")
                          + QString::number(maxLength(f)) + QStringLiteral(" characters"));
            m_invalid.insert(f);
        }
    }
    // These boxes may be blank, so only their length is tested.
    for (Field f : {Field::Info, Field::RiderBDNumber, Field::HorseBDNumber, Field::TBNumber, Field::RCNumber,
                    Field::PassportNumber}) {
        if (text(f).trimmed().size() > maxLength(f)) {
            prompts.error(caption(f) + QStringLiteral(" must be equal to, or less than, ")
                          + QString::number(maxLength(f)) + QStringLiteral(" characters"));
            m_invalid.insert(f);
        }
    }
    // Percentage: empty counts as 0.0; at most 100, as in the grid.
    const QString pct = text(Field::Percentage).trimmed().isEmpty() ? QStringLiteral("0.0") : text(Field::Percentage);
    // A percentage that does not parse is marked red without a message of its own. "101" gets the
    // over-100 message.
    const auto p = number(pct);
    if (!p) {
        m_invalid.insert(Field::Percentage);
    } else if (*p > 100) {
        prompts.error(QStringLiteral("Percentage entered: '") + pct.trimmed()
                      + QStringLiteral("' cannot be greater than 100"));
        m_invalid.insert(Field::Percentage);
    }
    // Bridle number within the set; ranks whole numbers; all may be empty.
    bool ok = true;
    // A blank bridle number is allowed. "0", "1000" and "12.5" are marked red with no separate
    // message.
    const auto bridle = wholeOrEmpty(text(Field::BridleNumber), &ok);
    if (!ok || (bridle && (*bridle < 1 || *bridle > 999)))
        m_invalid.insert(Field::BridleNumber);
    for (Field f : {Field::ClassRanking, Field::SectionRank}) {
        // wholeOrEmpty resets ok on each call, so a bad class rank does not taint the section
        // rank.
        const auto rank = wholeOrEmpty(text(f), &ok);
        if (!ok || (rank && *rank < 0))
            m_invalid.insert(f);
    }
    for (Field f : {Field::TotalPoints, Field::CollectivePoints, Field::PenaltyPoints}) {
        const QString t = text(f).trimmed().isEmpty() ? QStringLiteral("0") : text(f).trimmed();
        // A text with a point is parsed as a double, and any other text as a whole number. So
        // "12.5" is accepted but "1e3" is refused.
        const std::optional<double> v = t.contains(QLatin1Char('.'))
            ? number(t)
            : [&]() -> std::optional<double> {
                  bool whole = false;
                  const qint64 w = t.toLongLong(&whole);
                  return whole ? std::optional<double>(double(w)) : std::nullopt;
              }();
        if (!v) {
            m_invalid.insert(f);
        } else if (*v < 0) {
            prompts.error(f == Field::TotalPoints        ? QStringLiteral("Total Points must be 0 or more")
                          : f == Field::CollectivePoints ? QStringLiteral("Collectives must be 0 or more")
                                                         : QStringLiteral("Penalty Points must be 0 or more"));
            m_invalid.insert(f);
        }
    }
    // One summary error follows the per-box messages whenever any box was refused.
    if (!m_invalid.isEmpty()) {
        prompts.error(kErrors);
        return false;
    }
    return true;
}

std::optional<WorkingRecord> Form::accept(manualscoring::ManualScoring &grid, Prompts &prompts)
{
    if (!check(prompts))
        return std::nullopt;
    // With no current class there is no line to build, and the user is not told.
    const ClassRow *cls = grid.currentClass();
    if (!cls)
        return std::nullopt;
    // Blank boxes convert to 0, so a blank bridle number or rank is stored as 0.
    const auto value = [this](Field f) { return text(f).trimmed(); };
    WorkingRecord w;
    w.show = grid.show().showIndex;
    w.classFcc = cls->classFcc;
    w.classDate = cls->date;
    w.classIdentifier = cls->identifier;
    w.classTestNumber = cls->testNumber;
    w.bridleNumber = value(Field::BridleNumber).toLongLong();
    w.horseName = value(Field::HorseName);
    w.riderSurname = value(Field::RiderSurname);
    w.riderFirstName = value(Field::RiderFirstName);
    w.totalPoints = value(Field::TotalPoints).toDouble();
    w.ranking = value(Field::ClassRanking).toInt();
    w.collectivePoints = value(Field::CollectivePoints).toDouble();
    w.penaltyPoints = value(Field::PenaltyPoints).toDouble();
    w.percentage = value(Field::Percentage).toDouble();
    w.riderBDNumber = value(Field::RiderBDNumber);
    w.horseBDNumber = value(Field::HorseBDNumber);
    // Section codes are stored upper-cased whatever case was typed.
    w.section = value(Field::Section).toUpper();
    w.info = value(Field::Info);
    w.sectionRank = value(Field::SectionRank).toInt();
    w.tbNumber = value(Field::TBNumber);
    w.passportNumber = value(Field::PassportNumber);
    w.rcNumber = value(Field::RCNumber);

    // A second line for the same horse and rider would overwrite that
    // start's result when saved.
    if (grid.startsInClass(w)) {
        // The three name boxes replace check's set so the clash is drawn on them.
        prompts.error(classrecordrules::kResultKeyClash);
        prompts.error(rowrules::kKeyViolation);
        m_invalid = {Field::HorseName, Field::RiderSurname, Field::RiderFirstName};
        return std::nullopt;
    }
    // The horse is asked about before the rider. A No to either gives nothing and leaves the boxes
    // unmarked.
    const auto horse = grid.exactHorse(w);
    if (!horse && prompts.confirm(kNoHorseQuestion, Button::Yes | Button::No) != Button::Yes)
        return std::nullopt;
    const auto rider = grid.exactRider(w);
    if (!rider && prompts.confirm(kNoRiderQuestion, Button::Yes | Button::No) != Button::Yes)
        return std::nullopt;
    // A horse or rider the registers do not hold is stored with key 0, leaving the line unlinked.
    w.horseIndex = horse.value_or(0);
    w.riderIndex = rider.value_or(0);
    return w;
}

} // namespace rw::newrecord
