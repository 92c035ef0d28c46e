/*
 * Supplies the section dialog's texts and checks, all built on validation's section set. The hint
 * lists the set, preselection and confirmation need one character from it, and typed keys are
 * upper-cased before they are tested.
 */
#include "sectionchoice.h"

#include "prompts.h"
#include "validation.h"

namespace rw::sectionchoice {

QString listHint()
{
    return QStringLiteral("Available Sections are: ") + validation::sectionSet().join(QLatin1Char(','));
}

bool preselects(const QString &defaultSection)
{
    const QString s = defaultSection.trimmed();
    return s.size() == 1 && validation::isSection(s.at(0));
}

keyrules::KeyResult keyTyped(const QString &key, Prompts &prompts)
{
    // Control keys get the default result and keep their usual effect.
    if (keyrules::isControlKey(key))
        return {};
    const QString upper = key.toUpper();
    // For example "a" becomes "A" and is taken if it is a section; otherwise the key is dropped
    // after validSection has shown its message.
    if (upper.size() != 1 || !validation::validSection(upper.at(0), prompts))
        return {keyrules::KeyAction::Drop, {}};
    return {keyrules::KeyAction::Accept, upper};
}

bool confirm(const QString &section, Prompts &prompts)
{
    // Surrounding blanks are ignored, so " A " confirms like "A".
    const QString s = section.trimmed();
    if (s.size() == 1 && validation::isSection(s.at(0)))
        return true;
    prompts.error(QStringLiteral("Invalid input,") + QStringLiteral("\n\r") + QStringLiteral("enter one of ")
                  + validation::sectionSet().join(QLatin1Char(',')));
    return false;
}

} // namespace rw::sectionchoice
