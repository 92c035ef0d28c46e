// One scoring desk of the several-desks test and benchmark: opens the show
// database named by its address and posts rides into one class, one
// transaction each, ranking the class after every ride as the score sheet
// does. Every message other than the ranking's "done" fails the run.
//
//   rw_desk_results URL DOCUMENTS CLASSFCC FIRST_BRIDLE COUNT

#include "classrow.h"
#include "clock.h"
#include "datastore.h"
#include "deskstore.h"
#include "formats.h"
#include "ranking.h"
#include "resultposting.h"
#include "scorearithmetic.h"
#include "stderrprompts.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

class CountingPrompts : public rw::StderrPrompts {
public:
    rw::Answer ask(const rw::Message &message) override
    {
        if (message.kind != rw::MessageKind::Information)
            ++shown;
        return message.effectiveDefault();
    }
    int shown = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: rw_desk_results URL DOCUMENTS CLASSFCC FIRST_BRIDLE COUNT\n");
        return 2;
    }
    CountingPrompts prompts;
    rw::SystemClock clock;
    rw::DataStore store(prompts, clock);
    if (const int failed = rw::test::openDeskStore(store, args.at(1), args.at(2)))
        return failed;
    const qint64 classFcc = args.at(3).toLongLong();
    const int first = args.at(4).toInt();
    const int count = args.at(5).toInt();

    const std::optional<rw::ClassRow> cls = rw::ClassRow::read(store.db(), classFcc);
    if (!cls)
        return 1;
    rw::ScoreHandover h;
    h.show = cls->show;
    h.classDate = cls->date;
    h.classDateText = rw::formats::date(h.classDate);
    h.classIdentifier = cls->identifier;
    h.classFcc = classFcc;
    h.testNumber = cls->testNumber;
    h.standard = "Novice";
    h.testIdentifier = "N24";
    h.releaseYear = 2024;
    for (int b = first; b < first + count; ++b) {
        // Marks spread so that some rides tie on percentage and collective.
        h.total = 150 + (b * 37) % 90;
        h.collective = 40 + b % 3;
        h.percentage = rw::scorearithmetic::percentage(h.total, 250);
        h.sortPoints = rw::scorearithmetic::sortPoints(h.percentage, h.collective);
        h.judges[0] = {"C", h.total, h.collective, 0};
        rw::bridlelookup::Competitor c;
        c.bridleNumber = b;
        c.horseName = QString("Horse %1").arg(b);
        c.riderSurname = QString("Rider %1").arg(b);
        c.section = b % 4 == 0 ? "R" : "O";
        h.competitor = c;
        if (rw::resultposting::post(store, h, rw::resultposting::prefilled(h)).outcome != rw::Outcome::Done)
            return 1;
        if (rw::ranking::rankClass(store, h.classDate, h.classIdentifier).outcome != rw::Outcome::Done)
            return 1;
    }
    return prompts.shown == 0 ? 0 : 1;
}
