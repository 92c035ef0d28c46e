/*
 * Backs the show editing window. It has a table of the boxes mapped to Shows columns, loads a
 * stored row into box texts, makes an Equo show's timing boxes read-only, and applies typing and
 * leaving checks by kind. accept reruns the leaving check on every editable box. Then, in one
 * transaction, it rereads the row, builds a column-to-value map from the texts, checks the end of
 * set against the last bridle number and any added days against other shows, and passes the map to
 * showwrite::updateShow.
 */
#include "showedit.h"

#include "datastore.h"
#include "formats.h"
#include "showdays.h"
#include "showrow.h"
#include "showwrite.h"
#include "sql.h"
#include "validation.h"

namespace rw::showedit {

namespace {

using F = ShowEditField;
using K = forms::FieldKind;


} // namespace

namespace {

const forms::FieldTable<ShowEditField> &table()
{
    // Each entry gives the id, label, Shows column, kind and the name used in messages; this order
    // is the order that fields() returns and accept checks. Days uses the Minutes kind, so it gets
    // the below-60 limit as well.
    static const forms::FieldTable<ShowEditField> all{QStringLiteral("Shows"), {
        {F::Name, "Name", "Name", K::Text, "DBEditName"},
        {F::Sponsor, "Sponsor", "Sponser", K::Text, "DBEditSponser"},
        {F::Location, "Location", "Location", K::Text, "DBEditLocation"},
        {F::StartTime, "Start Time", "StartTime", K::Time, "DBEditStartTime"},
        {F::Interval, "Interval Between Classes", "Interval", K::Minutes, "DBEditInterval"},
        {F::Days, "Length of Show in Days", "Days", K::Minutes, "DBEditDays"},
        {F::HorseConflict, "Conflict time between Horses", "HorseConflict", K::Minutes, "DBEditHorseConflict"},
        {F::RiderConflict, "Conflict time between Riders", "RiderConflict", K::Minutes, "DBEditRiderConflict"},
        {F::BridleNumberConflict, "Bridle Number Conflict Time", "BridleNumberConflict", K::Minutes,
         "DBEditBridleNumberConflict"},
        {F::EndOfSet, "Bridle Number End of Set", "BridleNumberEndOfSet", K::EndOfSet, "DBEditEndOfSet"},
        {F::DefaultSection, "Default Section", "SectionDefault", K::ReadOnly, "DBEditSectionDefault"},
    }};
    return all;
}

} // namespace

const QList<forms::Field<ShowEditField>> &fields()
{
    return table().all();
}

const forms::Field<ShowEditField> &info(ShowEditField field)
{
    return table().info(field);
}

std::optional<ShowForEdit> load(DataStore &store, int showIndex)
{
    // With no row there is nothing to edit, and the caller gets nullopt.
    const std::optional<ShowRow> row = ShowRow::read(store.db(), showIndex);
    if (!row)
        return std::nullopt;
    ShowForEdit s;
    s.showIndex = showIndex;
    s.startDate = row->startDate;
    // Days and end of set are also kept as numbers, and bridleNumberEndOfSet decides isEquo for
    // the whole editing session.
    s.days = row->days;
    s.bridleNumberEndOfSet = row->bridleNumberEndOfSet;
    s.quillbrookeFormat = row->quillbrookeFormat;
    s.texts.insert(F::Name, row->name);
    s.texts.insert(F::Sponsor, row->sponsor);
    s.texts.insert(F::Location, row->location);
    // The boxes show the time through formats::time and the numbers as plain decimals, which are
    // the forms that leaving and accept parse back.
    s.texts.insert(F::StartTime, formats::time(row->startTime));
    s.texts.insert(F::Interval, QString::number(row->interval));
    s.texts.insert(F::Days, QString::number(s.days));
    s.texts.insert(F::HorseConflict, QString::number(row->horseConflict));
    s.texts.insert(F::RiderConflict, QString::number(row->riderConflict));
    s.texts.insert(F::BridleNumberConflict, QString::number(row->bridleNumberConflict));
    s.texts.insert(F::EndOfSet, QString::number(s.bridleNumberEndOfSet));
    s.texts.insert(F::DefaultSection, row->sectionDefault);
    return s;
}

QString caption(const ShowForEdit &show)
{
    return QStringLiteral("Edit Details for Show number ") + QString::number(show.showIndex)
        + QStringLiteral(" dated ") + formats::date(show.startDate);
}

bool isReadOnly(const ShowForEdit &show, ShowEditField field)
{
    if (field == F::DefaultSection)
        return true;
    // An Equo show has an end of set of 0; only Name, Sponsor and Location stay editable then.
    if (!show.isEquo())
        return false;
    return field != F::Name && field != F::Sponsor && field != F::Location;
}

keyrules::KeyResult keyTyped(ShowEditField field, const QString &key, Prompts &prompts)
{
    // The kind from the table decides the rule: Minutes (Days included) and EndOfSet take digits
    // only, Time takes digits and a colon, and Text or ReadOnly boxes get the default result.
    switch (info(field).kind) {
    case K::Minutes:
    case K::EndOfSet:
        return keyrules::digitsOnly(key, prompts, keyrules::kMustBeNumeric);
    case K::Time:
        return keyrules::digitsOnly(key, prompts, {}, QStringLiteral(":"));
    default:
        return {};
    }
}

bool leaving(ShowEditField field, const QString &text, Prompts &prompts)
{
    const forms::Field<ShowEditField> &i = info(field);
    switch (i.kind) {
    case K::Minutes: {
        // For example Interval "75" fails the limit, Days "0" fails the at-least-one rule, and
        // Interval "0" passes.
        const auto v = validation::typedWholeNumber(text);
        if (!v) {
            prompts.error(i.internalName + QStringLiteral(" must contain a numeric value less than 60"));
            return false;
        }
        if (*v >= 60) {
            prompts.error(i.internalName + QStringLiteral(" must be less than 60"));
            return false;
        }
        if (field == F::Days && *v < 1) {
            prompts.error(showdays::kDaysAtLeastOne);
            return false;
        }
        return true;
    }
    case K::EndOfSet: {
        const auto v = validation::typedWholeNumber(text);
        if (!v) {
            prompts.error(i.internalName + QStringLiteral(" must contain a numeric value less than 60"));
            return false;
        }
        // 0 would silently turn the show into an Equo show, so it is refused
        // with 1000 and over; the message names the numbers that are taken.
        if (*v >= 1000 || *v < 1) {
            prompts.error(QStringLiteral("Bridle Number End Of set must be") + kCrLf
                          + QStringLiteral("1 or more and 999 or less"));
            return false;
        }
        return true;
    }
    case K::Time:
        // A time box with only its mask, and no digits, counts as empty.
        if (formats::isBlankMasked(text)) {
            prompts.error(i.internalName + QStringLiteral(" must contain a value"));
            return false;
        }
        if (!formats::parseTime(text)) {
            prompts.error(QStringLiteral("Time entered is not valid"));
            return false;
        }
        return true;
    default:
        return true;
    }
}

AcceptResult accept(DataStore &store, const ShowForEdit &show, const QMap<ShowEditField, QString> &texts)
{
    AcceptResult result;
    Prompts &prompts = store.prompts();
    // The first editable box that fails stops the accept, after leaving has shown its message, and
    // returns with outcome Refused and that field set.
    for (const forms::Field<ShowEditField> &i : fields()) {
        if (isReadOnly(show, i.id))
            continue;
        if (!leaving(i.id, texts.value(i.id), prompts)) {
            result.failedField = i.id;
            return result;
        }
    }

    const QSqlDatabase db = store.db();
    // The lambda's Outcome goes through rowrules::inTransaction, and what that returns becomes
    // result.outcome; the lambda sets failedField through the capture.
    result.outcome = rowrules::inTransaction(store, [&] {
        // The row is reread inside the transaction, so the last bridle number and the days are the
        // stored values now, not those seen by load.
        const std::optional<ShowRow> stored = ShowRow::read(db, show.showIndex);
        if (!stored) {
            prompts.error(QStringLiteral("Show Record Not Located"));
            return Outcome::Refused;
        }
        const int lastBridle = stored->lastBridleNumber;
        // A stored 0 or negative day count is treated as 1, matching showdays' rule that every
        // show occupies its first day.
        const int oldDays = qMax(stored->days, 1);

        QVariantMap changes;
        for (const forms::Field<ShowEditField> &i : fields()) {
            if (isReadOnly(show, i.id))
                continue;
            const QString text = texts.value(i.id);
            // Text is saved as typed, time as ISO, and the other kinds as whole numbers; the
            // leaving checks above have already confirmed that these texts parse.
            switch (i.kind) {
            case K::Text:
                changes.insert(i.column, text);
                break;
            case K::Time:
                changes.insert(i.column, formats::isoTime(*formats::parseTime(text)));
                break;
            default:
                changes.insert(i.column, *validation::typedWholeNumber(text));
                break;
            }
        }

        if (!isReadOnly(show, F::EndOfSet)) {
            const int endOfSet = changes.value(QStringLiteral("BridleNumberEndOfSet")).toInt();
            // For example, with a last bridle number of 120, an end of set of 100 is refused.
            if (endOfSet < lastBridle) {
                prompts.error(QStringLiteral("Bridle Number End of Set (") + QString::number(endOfSet)
                              + QStringLiteral(")") + QStringLiteral("\r\n")
                              + QStringLiteral("must not be less than the Last Bridle Number Allocated (")
                              + QString::number(lastBridle) + QStringLiteral(")"));
                result.failedField = F::EndOfSet;
                return Outcome::Refused;
            }
        }

        if (!isReadOnly(show, F::Days)) {
            const int newDays = changes.value(QStringLiteral("Days")).toInt();
            if (newDays > oldDays) {
                // Only the added days are checked, since the old ones already belong to this show:
                // with start date D, 2 old days and 4 new ones, the range is D+2 to D+3.
                const auto clash = showdays::firstClash(db, show.startDate.addDays(oldDays),
                                                        showdays::lastDay(show.startDate, newDays), show.showIndex);
                if (clash) {
                    prompts.error(showdays::clashMessage(*clash));
                    result.failedField = F::Days;
                    return Outcome::Refused;
                }
            } else if (newDays < oldDays) {
                prompts.error(QStringLiteral("New Number of Show Days less than old. Check all Class dates manually!"));
            }
        }

        showwrite::updateShow(store, show.showIndex, changes);
        return Outcome::Done;
    });
    return result;
}

bool confirmRecreateBridleNumbers(Prompts &prompts)
{
    // True only when OK is pressed; Cancel or any other answer gives false.
    return prompts.ask({MessageKind::Warning, {}, kRecreateWarning, Button::Ok | Button::Cancel}) == Button::Ok;
}

} // namespace rw::showedit
