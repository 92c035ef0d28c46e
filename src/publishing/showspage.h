#pragma once

#include "classrow.h"
#include "sheetmodel.h"
#include "showrow.h"

#include <QList>
#include <QString>
#include <optional>

namespace rw {
class DataStore;
struct PreferenceValues;
} // namespace rw

// The shows page: the organisation's schedule of the chosen show and every
// later one, with their classes.
namespace rw::publishing {

// The organisation's details as the page offers them (the window may change
// them for one run without touching the preferences).
struct Organisation {
    QString name;
    QString contact; // forename, a space, surname
    QString phone;
    QString email;
    QString website;

    static Organisation fromPreferences(const PreferenceValues &prefs);
};

struct ScheduledShow {
    ShowRow show;
    QList<ClassRow> classes; // by date and class key
};

// The chosen show and every show starting on or after its start date, by
// date; nothing when the chosen show cannot be found.
QList<ScheduledShow> readScheduledShows(const DataStore &store, qint64 chosenShow);

// Checks the chosen show has classes; warns "Publish Shows..." when not.
bool hasClassesToPublish(const DataStore &store, qint64 chosenShow);

// Before the shows window opens an editor: the show (and for a class, the
// class too) must still be there, else "ShowIndex n not found", "Class show
// index n not found" or "ClassFCC n not found" is said.
bool showToEditFound(const DataStore &store, qint64 showIndex);
bool classToEditFound(const DataStore &store, qint64 showIndex, qint64 classFcc);

// "Spring Show sponsored by Acme at Hill Farm": the name and a space, then
// the sponsor and the location when given.
QString showTitle(const ShowRow &show);

struct ShowsPageLayout {
    bool forWebPage = true; // the web page starts with the back-button note
    QString fontName = QStringLiteral("Times New Roman");
    double fontSize = 12;
    double widthScale = 1.0; // > 1 when the chosen font is wider
};

workbooks::Workbook showsWorkbook(const Organisation &organisation, const QList<ScheduledShow> &shows,
                                  const ShowsPageLayout &layout);

} // namespace rw::publishing
