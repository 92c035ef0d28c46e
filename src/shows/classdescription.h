#pragma once

#include <QString>

// The description a class gets from its test: the test's standard and
// identifier, fitted into the 36 characters of Classes.Description. A class
// whose default section is "Q" shows " (Q)" after at most 32 characters; the
// choose-your-own test keeps its description as it is.
namespace rw::classdescription {

inline constexpr int kWidth = 36;
inline constexpr int kQualifierWidth = 32;
inline const QString kQualifierSuffix = QStringLiteral(" (Q)");

QString fromTest(const QString &standard, const QString &testIdentifier, int testNumber,
                 const QString &sectionDefault);

} // namespace rw::classdescription
