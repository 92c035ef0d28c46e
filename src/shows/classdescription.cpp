/*
 * Joins the standard and the test identifier with a space, then cuts the result to the column
 * width.
 */
#include "classdescription.h"

#include "testselection.h"

namespace rw::classdescription {

QString fromTest(const QString &standard, const QString &testIdentifier, int testNumber,
                 const QString &sectionDefault)
{
    const QString text = standard + QLatin1Char(' ') + testIdentifier;
    if (testNumber == kChooseYourOwnTestNumber)
        return text;
    // For a 40-character text the result is the first 32 characters plus " (Q)", which makes 36.
    if (sectionDefault == QLatin1String("Q"))
        return text.left(kQualifierWidth) + kQualifierSuffix;
    return text.left(kWidth);
}

} // namespace rw::classdescription
