/*
 * Copies the whole test library into the test book's tree. It walks organisations, then the
 * standards of each organisation by its fcc, then the tests of each standard by its standardFcc,
 * then the movements of each test by its number. Organisations and standards without children are
 * kept, unlike in selectTests, so testListRows can give them a line of their own.
 */
#include "testbooksource.h"

#include "testlibrary.h"

namespace rw::reports {

QVector<BookOrganisation> testBookFromLibrary(const TestLibrary &library)
{
    QVector<BookOrganisation> book;
    for (const LibraryOrganisation &org : library.organisations()) {
        BookOrganisation bookOrg;
        bookOrg.organisation = org.organisation;
        for (const LibraryStandard &standard : library.standardsOf(org.fcc)) {
            BookStandard bookStandard;
            bookStandard.standard = standard.standard;
            bookStandard.version = standard.version;
            bookStandard.seq = standard.seq;
            for (const LibraryTest &test : library.testsOf(standard.standardFcc)) {
                BookTest bookTest;
                bookTest.testNumber = test.testNumber;
                bookTest.identifier = test.testIdentifier;
                bookTest.releaseYear = test.releaseYear;
                bookTest.numberMovements = test.numberMovements;
                bookTest.maxScore = test.maxScore;
                bookTest.minutes = test.minutes;
                bookTest.code = test.code;
                for (const LibraryMovement &m : library.movementsOf(test.testNumber))
                    bookTest.movements.append({m.movementNumber, m.maxMarks, m.multiplier, m.collective, m.decimalPlaces});
                bookStandard.tests.append(bookTest);
            }
            bookOrg.standards.append(bookStandard);
        }
        book.append(bookOrg);
    }
    return book;
}

} // namespace rw::reports
