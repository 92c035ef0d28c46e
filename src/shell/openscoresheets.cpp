/*
 * Keeps the list of open score sheets, matched by class key and test number together.
 */
#include "openscoresheets.h"

namespace rw {

void OpenScoreSheets::add(const Sheet &sheet)
{
    // Duplicates are not refused here, and remove takes out only the first matching sheet.
    m_sheets << sheet;
}

void OpenScoreSheets::remove(qint64 classFcc, int testNumber)
{
    for (qsizetype i = 0; i < m_sheets.size(); ++i) {
        if (m_sheets.at(i).classFcc == classFcc && m_sheets.at(i).testNumber == testNumber) {
            m_sheets.removeAt(i);
            return;
        }
    }
}

bool OpenScoreSheets::isBeingScored(qint64 classFcc, int testNumber) const
{
    for (const Sheet &s : m_sheets) {
        if (s.classFcc == classFcc && s.testNumber == testNumber)
            return true;
    }
    return false;
}

} // namespace rw
