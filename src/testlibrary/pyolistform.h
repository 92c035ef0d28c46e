#pragma once

#include "rowrules.h"

#include <QString>

namespace rw {

class DataStore;
class TestChooser;

// "Manage PYO Allowable Tests": the line of test codes allowed in
// choose-your-own classes, changed with tests chosen in the test selector
// and stored in the preferences on OK.
class PyoListForm {
public:
    explicit PyoListForm(DataStore &store);

    const QString &line() const { return m_line; }

    static QString explanation();

    // "Add Test" / "Remove Test": a test chosen in the selector; nothing
    // happens when the selector is cancelled. True when the line changed.
    bool addTest(TestChooser &chooser);
    bool removeTest(TestChooser &chooser);
    // The same with a code already chosen.
    bool addCode(const QString &code);
    bool removeCode(const QString &code);
    void clear() { m_line.clear(); }

    // "OK": the line goes into the preferences, which are read again.
    Outcome store();

private:
    DataStore &m_store;
    QString m_line;
};

} // namespace rw
