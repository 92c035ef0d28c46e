#pragma once

#include <QList>
#include <QString>

namespace rw {

// The score sheets open in the main window, keyed by class and test. A class
// is known by its ClassFCC: class "01" on two days of one show are two
// classes. A choose-your-own class may be open once per requested test.
class OpenScoreSheets {
public:
    struct Sheet {
        qint64 classFcc = 0;
        int testNumber = 0;
        QString identifier;
        QString caption;
    };

    void add(const Sheet &sheet);
    void remove(qint64 classFcc, int testNumber);
    bool isBeingScored(qint64 classFcc, int testNumber) const;
    const QList<Sheet> &sheets() const { return m_sheets; }

private:
    QList<Sheet> m_sheets;
};

} // namespace rw
