/*
 * Keeps an edited copy of the line of codes allowed in pick-your-own classes, first read from the
 * preferences through pyotests::normalised. Adding and removing go through pyotests::added and
 * pyotests::removed, which either refuse with a text that is shown as an error or return the new
 * line; the form reports whether the line really changed. store writes the line into the PrefName6
 * preference field inside a transaction and, only when that succeeds, has the store read its
 * preferences again.
 */
#include "pyolistform.h"

#include "datastore.h"
#include "preferences.h"
#include "prompts.h"
#include "pyotests.h"
#include "testselection.h"
#include "sql.h"

#include <QCoreApplication>

namespace rw {

PyoListForm::PyoListForm(DataStore &store)
    : m_store(store)
    , m_line(pyotests::normalised(store.preferences().pickYourOwnTestCodes))
{
}

QString PyoListForm::explanation()
{
    return QStringLiteral("The codes below relate to the tests that have been allocated to the Pick Your Own test "
                          "class(es). This will not prohibit other tests being selected for a PYO Class but a warning "
                          "message will be produced.");
}

bool PyoListForm::addTest(TestChooser &chooser)
{
    const TestSelection s =
        chooser.chooseTest(QStringLiteral("Select Test to be ") + QStringLiteral("Added"),
                           TestSelectorMode::ClassPlanning, m_store.preferences().testLength);
    // The selector's result is tested first, so a cancelled choice never reaches addCode and
    // simply returns false.
    return s.chosen() && addCode(s.code);
}

bool PyoListForm::removeTest(TestChooser &chooser)
{
    const TestSelection s = chooser.chooseTest(QStringLiteral("Select Test to be ") + QStringLiteral("Removed"),
                                               TestSelectorMode::ClassPlanning,
                                               m_store.preferences().testLength);
    return s.chosen() && removeCode(s.code);
}

bool PyoListForm::addCode(const QString &code)
{
    // A refused change leaves m_line untouched and returns false after the error. Otherwise the
    // new list is compared with the old one, so an accepted change that yields an equal line still
    // returns false.
    const pyotests::ListChange change = pyotests::added(m_line, code);
    if (change.refused()) {
        m_store.prompts().error(change.refusal);
        return false;
    }
    const bool changed = change.list != m_line;
    m_line = change.list;
    return changed;
}

bool PyoListForm::removeCode(const QString &code)
{
    const pyotests::ListChange change = pyotests::removed(m_line, code);
    if (change.refused()) {
        m_store.prompts().error(change.refusal);
        return false;
    }
    const bool changed = change.list != m_line;
    m_line = change.list;
    return changed;
}

Outcome PyoListForm::store()
{
    // The handler given to inTransaction for a failed write: the message, then the database
    // error's text on the next line, and Failed as the outcome.
    const auto report = [this](const sql::SqlError &e) {
        m_store.prompts().error(QCoreApplication::translate("PyoListForm", "The preferences could not be stored:")
                                + kCrLf + e.text());
        return Outcome::Failed;
    };
    const Outcome o = rowrules::inTransaction(m_store.db(), report, [&] {
        preferences::writeFields(m_store.db(), {{QStringLiteral("PrefName6"), m_line}});
        return Outcome::Done;
    });
    // Preferences are read again only after Done, so a failed store leaves the ones in memory as
    // they were.
    if (o == Outcome::Done)
        m_store.readPreferences();
    return o;
}

} // namespace rw
