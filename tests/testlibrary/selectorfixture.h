/*
 * Test helpers that open a data folder on the starter library and reach its TestLibrary.
 * LibraryFolder then adds organisations, standards and tests, returning each new key. The free
 * functions scan a TestSelector's current lists and return the index of the first entry whose name
 * matches, or whose identifier and year match, so tests can pick rows without relying on fixed
 * positions.
 */
#pragma once

#include "testdatafolder.h"
#include "testlibrary.h"
#include "testlibrarycompanion.h"
#include "testselector.h"

#include <QTest>

namespace rw::test {

// A data folder opened on the starter test library, with helpers that add
// rows and find entries of the selector's lists by name.
struct LibraryFolder {
    TestDataFolder folder;
    // Members initialise in declaration order, so folder exists before open() is called, and store
    // exists before testLibraryOf reads it; reordering these three members would bind the
    // references to unbuilt objects.
    DataStore &store = folder.open();
    TestLibrary &library = testLibraryOf(store);

    ScriptedPrompts &prompts() { return folder.prompts; }

    int addOrganisation(const QString &name, int seq)
    {
        LibraryOrganisation o = TestLibrary::newOrganisation();
        o.organisation = name;
        o.seq = seq;
        // Returns the new organisation key, or 0 when the insert gives an empty optional, so a
        // failed insert shows up later as a lookup of key 0.
        return library.insertOrganisation(o).value_or(0);
    }
    int addStandard(int organisationFcc, const QString &name, int seq = 0, const QString &version = {})
    {
        LibraryStandard s = TestLibrary::newStandard(organisationFcc);
        s.standard = name;
        s.seq = seq;
        s.version = version;
        return library.insertStandard(s).value_or(0);
    }
    // Every test added here has 3 movements and a maximum score of 30; only identifier, year, code
    // and length vary.
    int addTest(int standardFcc, const QString &identifier, int year, const QString &code = {}, int minutes = 5)
    {
        LibraryTest t = library.newTest(standardFcc);
        t.testIdentifier = identifier;
        t.releaseYear = year;
        t.numberMovements = 3;
        t.maxScore = 30;
        t.minutes = minutes;
        t.code = code;
        return library.createTest(t, 0).value_or(0);
    }
};

inline int organisationAt(const TestSelector &s, const QString &name)
{
    for (int i = 0; i < s.organisations().size(); ++i) {
        if (s.organisations().at(i).name == name)
            return i;
    }
    return -1;
}

inline int standardAt(const TestSelector &s, const QString &name)
{
    for (int i = 0; i < s.standards().size(); ++i) {
        if (s.standards().at(i).standard == name)
            return i;
    }
    return -1;
}

// Both identifier and year must match, because the same identifier can be listed once for each
// release year.
inline int testAt(const TestSelector &s, const QString &identifier, int year)
{
    for (int i = 0; i < s.tests().size(); ++i) {
        if (s.tests().at(i).testIdentifier == identifier && s.tests().at(i).releaseYear == year)
            return i;
    }
    return -1;
}

} // namespace rw::test
