#pragma once

#include "resultspage.h"
#include "showspage.h"

#include <QString>
#include <optional>

namespace rw {
class DataStore;
}

// Building a page of a show and writing it to the Output folder, as the
// windows' "Create Webpage" and the --publish job both do it.
namespace rw::publishing {

enum class PageKind { Shows, Entries, Results };

struct PageRequest {
    PageKind kind = PageKind::Results;
    qint64 show = 0;
    ResultsOrder order = ResultsOrder::ByClass;
    ShowsPageLayout showsLayout;
    // The shows page: the details changed in the window for this run; the
    // preferences' when not given (they are never written from here).
    std::optional<Organisation> organisation;
};

// The server folder, module title and kind of file of each page.
QString folderOf(PageKind kind);
QString moduleTitleOf(PageKind kind);
QString pageNameOf(PageKind kind);

// Checks the organiser identifier, reads the rows and writes the page;
// the page's path, or empty when it was refused (said through the store's
// prompts) or could not be written ("Webpage NOT created", ...).
QString buildPage(DataStore &store, const PageRequest &request);

} // namespace rw::publishing
