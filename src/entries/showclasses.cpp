/*
 * Decides how a class is inserted: ordinary unless the show is a Quillbrooke format show. Then the
 * user chooses between a group and an ordinary class. Cancel, or a show already at kMaxGroups
 * groups, gives nothing.
 */
#include "showclasses.h"

#include "datastore.h"
#include "showrow.h"

namespace rw::showclasses {

std::optional<newclass::Mode> insertMode(DataStore &store, int showIndex)
{
    const std::optional<ShowRow> show = ShowRow::read(store.db(), showIndex);
    // A show that cannot be read, or a flag other than exactly "Y", gives Ordinary without asking.
    if (!show || show->quillbrookeFormat != QLatin1String("Y"))
        return newclass::Mode::Ordinary;
    const Answer a = store.prompts().confirm(
        QStringLiteral("This is a Quillbrooke Format Show - Do you want to insert a new Quillbrooke Class Group?"),
        Button::Yes | Button::No | Button::Cancel, newclass::kHelpTopic);
    if (a == Button::Cancel)
        return std::nullopt;
    if (a == Button::No)
        return newclass::Mode::Ordinary;
    // At 9 groups or more the group is refused with an error, even after Yes.
    if (show->quillbrookeGroups >= kMaxGroups) {
        store.prompts().error(QStringLiteral("Maximum of 9 Quillbrooke Groups reached - insert not possible"));
        return std::nullopt;
    }
    return newclass::Mode::Grouping;
}

} // namespace rw::showclasses
