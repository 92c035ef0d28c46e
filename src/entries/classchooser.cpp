/*
 * Enters a show entry into more classes. classesLeft lists the show's non-grouping classes the
 * entry is not in yet, and enter makes a class entry for each chosen class through
 * classentrycreation. Choosing a rider's test and a section is left to the TestChooser and
 * SectionAsker the caller passes in.
 */
#include "classchooser.h"

#include "classentrycreation.h"
#include "datastore.h"
#include "sql.h"

#include <QSet>

namespace rw::classchooser {

QString captionFor(const ShowEntry &entry)
{
    return QStringLiteral("Select Class(es) for Bridle Number ") + QString::number(entry.bridleNumber())
        + QLatin1Char(' ') + entry.riderName() + QStringLiteral(" riding ") + entry.horseName;
}

QList<ClassRow> classesLeft(const QSqlDatabase &db, qint64 showIndex, qint64 bridleNumber)
{
    // Holds the classes this bridle number is already entered in for the show, so each class below
    // is one lookup.
    QSet<qint64> entered;
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT ClassFCC FROM ShowClassEntries WHERE Show = ? AND BridleNumber = ?"),
                            {showIndex, bridleNumber});
    while (q.next())
        entered.insert(q.value(0).toLongLong());
    QList<ClassRow> left;
    for (const ClassRow &c : ClassRow::ofShow(db, showIndex)) {
        if (!c.isGrouping() && !entered.contains(c.classFcc))
            left << c;
    }
    return left;
}

int enter(DataStore &store, const ShowEntry &entry, const QList<qint64> &classFccs, TestChooser &chooser,
          const SectionAsker &askSection)
{
    int made = 0;
    for (qint64 fcc : classFccs) {
        const std::optional<ClassRow> cls = ClassRow::read(store.db(), fcc);
        if (!cls)
            continue;
        if (cls->isGrouping()) {
            store.prompts().information(QStringLiteral("Entries cannot be allocated to a Grouping class"));
            // break, not continue: later chosen classes are not entered either, while entries
            // already made stay.
            break;
        }
        std::optional<TestSelection> riderTest;
        if (classentrycreation::isChooseYourOwn(*cls))
            riderTest = classentrycreation::chooseRiderTest(store, chooser, *cls, false);
        const std::optional<QString> section = askSection(*cls);
        // Giving no section skips only this class.
        if (!section)
            continue;
        // A failed create lets the loop go on; only stored entries are counted.
        if (classentrycreation::create(store, entry, *cls, *section, riderTest))
            ++made;
    }
    return made;
}

} // namespace rw::classchooser
