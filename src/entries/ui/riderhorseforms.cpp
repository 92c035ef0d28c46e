/*
 * Opens the rider and horse forms and finder windows modally and returns the key each hands back.
 * The form functions build their window on the stack, run it and return its result. The finder
 * functions go through runFinder, which fills a finder model under rowrules::guarded and opens the
 * window only when that read comes back Done.
 */
#include "riderhorseforms.h"

#include "datastore.h"
#include "horsefinder.h"
#include "horseformwindow.h"
#include "riderfinder.h"
#include "riderformwindow.h"
#include "riderhorsefinderwindow.h"
#include "rowrules.h"

#include <memory>

namespace rw {

namespace {

// Reads the candidates into `model` and lets the user pick one.
template <typename Model, typename Row>
qint64 runFinder(QWidget *parent, DataStore &store, const Row &given, const FinderTexts &texts)
{
    auto model = std::make_unique<Model>();
    // A read that does not come back Done returns 0 with no window, and the unique_ptr deletes the
    // model.
    const Outcome read = rowrules::guarded(store, [&] {
        model->search(store.db(), given);
        return Outcome::Done;
    });
    if (read != Outcome::Done)
        return 0;
    // release hands the model to the window, which makes itself its parent.
    RiderHorseFinderWindow window(model.release(), Model::KeyRole, Model::MatchRole, texts, parent);
    window.exec();
    return window.result();
}

} // namespace

qint64 openRiderForm(QWidget *parent, DataStore &store, const RiderFormOptions &options)
{
    RiderFormWindow window(store, options, parent);
    window.exec();
    return window.result();
}

qint64 openHorseForm(QWidget *parent, DataStore &store, const HorseFormOptions &options)
{
    HorseFormWindow window(store, options, parent);
    window.exec();
    return window.result();
}

qint64 findRider(QWidget *parent, DataStore &store, const RiderRow &given)
{
    return runFinder<RiderFinderModel>(parent, store, given, riderFinderTexts(given));
}

qint64 findHorse(QWidget *parent, DataStore &store, const HorseRow &given)
{
    return runFinder<HorseFinderModel>(parent, store, given, horseFinderTexts(given));
}

} // namespace rw
