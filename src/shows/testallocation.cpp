/*
 * Gives each ordinary class of a show a test. It walks the show's classes in identifier order,
 * skipping grouping classes. For each class it asks a TestChooser for a test and writes each
 * chosen test to the class row in its own transaction. At the end it reminds the user about class
 * groups when the show has any. offerAllocation puts a Yes/No question in front of the whole walk.
 */
#include "testallocation.h"

#include "classdescription.h"
#include "classrow.h"
#include "classwrite.h"
#include "datastore.h"
#include "sql.h"

namespace rw::testallocation {

QString allocateToGroupsMessage()
{
    return QStringLiteral("Classes must be allocated to Groups using the Class Detail change process")
        + QStringLiteral("\r\n") + QStringLiteral("Click on help button for further information");
}

QString selectorCaption(const QString &classIdentifier)
{
    return QStringLiteral("Select Test For Class ") + classIdentifier;
}

Outcome applyTest(DataStore &store, qint64 classFcc, const TestSelection &test)
{
    const QSqlDatabase db = store.db();
    return rowrules::inTransaction(store, [&] {
        const QVariant section =
            sql::scalar(db, QStringLiteral("SELECT SectionDefault FROM Classes WHERE ClassFCC = ?"), {classFcc});
        // When the query gives no valid value for the class, the test is refused and nothing is
        // written.
        if (!section.isValid())
            return Outcome::Refused;
        // The class description is built from the test and the class's stored default section.
        return classwrite::writeClass(
            store, classFcc,
            {{QStringLiteral("TestLength"), test.minutes},
             {QStringLiteral("TestNumber"), test.testNumber},
             {QStringLiteral("Code"), test.code},
             {QStringLiteral("Description"),
              classdescription::fromTest(test.standard, test.testIdentifier, test.testNumber, section.toString())}});
    });
}

void remindOfGroups(DataStore &store, int showIndex)
{
    // toInt() on an invalid result gives 0, so a show that is not found counts as having no
    // groups.
    const int groups = sql::scalar(store.db(), QStringLiteral("SELECT QuillbrookeGroups FROM Shows WHERE ShowIndex = ?"),
                                   {showIndex})
                           .toInt();
    if (groups > 0)
        store.prompts().information(allocateToGroupsMessage(), kGroupsHelpTopic);
}

void allocateTests(DataStore &store, int showIndex, TestChooser &chooser)
{
    QList<ClassRow> classes;
    const Outcome read = rowrules::guarded(store, [&] {
        // The planning order goes by the identifiers' character codes, capitals first.
        classes = ClassRow::ofShow(store.db(), showIndex, ClassRow::IdentifierOrder::ByCase);
        classes.removeIf([](const ClassRow &c) { return c.isGrouping(); });
        return Outcome::Done;
    });
    // A failed read ends here, before any selector opens and before the group reminder.
    if (read != Outcome::Done)
        return;
    for (const ClassRow &c : classes) {
        const TestSelection test =
            chooser.chooseTest(selectorCaption(c.identifier), TestSelectorMode::ClassPlanning, c.testLength);
        if (test.chosen())
            applyTest(store, c.classFcc, test);
    }
    remindOfGroups(store, showIndex);
}

bool offerAllocation(DataStore &store, int showIndex, TestChooser &chooser)
{
    const Answer a = store.prompts().confirm(kAllocateQuestion, Button::Yes | Button::No);
    if (a != Button::Yes)
        return false;
    allocateTests(store, showIndex, chooser);
    return true;
}

} // namespace rw::testallocation
