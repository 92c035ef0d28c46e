/*
 * Loads the starter library from a JSON resource built into the program and inserts its
 * organisations, standards, tests and movements. write opens and parses the resource, then walks
 * organisations, their standards and their tests in order, chaining each new row to its parent
 * through lastInsertId. The small helpers read one typed key each and throw std::runtime_error
 * through malformed, so any missing or wrongly typed value stops the whole load. No transaction is
 * opened here; the caller holds it.
 */
#include "starterlibrary.h"

#include "sql.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

// The resource lives in a static library: its initialiser must be referenced
// or the linker leaves it out.
static void initStarterResource()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this wrapper sits outside
    // rw.
    Q_INIT_RESOURCE(testlibrary);
}

namespace rw::starterlibrary {

namespace {

// Marked noreturn so the helpers below need no value after calling it.
[[noreturn]] void malformed(const QString &what)
{
    throw std::runtime_error(qPrintable(QStringLiteral("The starter test library is malformed: ") + what));
}

QJsonArray arrayOf(const QJsonObject &o, const char *key)
{
    // A missing key gives an undefined value, which fails the type check, so a missing key and a
    // wrongly typed one are both reported as malformed.
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isArray())
        malformed(QStringLiteral("\"%1\" is not a list").arg(QLatin1String(key)));
    return v.toArray();
}

QString textOf(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString())
        malformed(QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)));
    return v.toString();
}

int numberOf(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isDouble())
        malformed(QStringLiteral("\"%1\" is not a number").arg(QLatin1String(key)));
    // Only the JSON number type is checked here; the conversion to int happens afterwards.
    return v.toInt();
}

void writeMovements(const QSqlDatabase &db, qint64 testNumber, const QJsonObject &test)
{
    const int maxMarks = numberOf(test, "maxMarks");
    const int decimalPlaces = numberOf(test, "decimalPlaces");
    const QString collectiveCode = textOf(test, "collectiveCode");
    // Captured by reference in the lambda so the numbering runs on from the technical movements
    // into the collectives: 3 technical and 2 collective entries give movements 1 to 5.
    int movementNumber = 0;
    auto add = [&](const QJsonArray &coefficients, const QString &collective) {
        for (const QJsonValue &c : coefficients) {
            // Each array entry is one movement's coefficient, stored as its Multiplier.
            if (!c.isDouble())
                malformed(QStringLiteral("a coefficient is not a number"));
            sql::exec(db,
                      QStringLiteral("INSERT INTO RingwellMovements (TestNumber, MovementNumber, MaxMarks, Multiplier, "
                                     "Collective, DecimalPlaces, JudgeScore, ValidateScore) "
                                     "VALUES (?, ?, ?, ?, ?, ?, 0, 0)"),
                      {testNumber, ++movementNumber, maxMarks, c.toDouble(), collective, decimalPlaces});
        }
    };
    // Technical movements always carry the collective code "N"; the collectives carry the test's
    // collectiveCode.
    add(arrayOf(test, "technical"), QStringLiteral("N"));
    add(arrayOf(test, "collectives"), collectiveCode);
}

} // namespace

QString resourcePath()
{
    return QStringLiteral(":/testlibrary/starterlibrary.json");
}

void write(const QSqlDatabase &db)
{
    // Must run before the resource is opened, or the path may not exist in the program.
    initStarterResource();
    QFile file(resourcePath());
    if (!file.open(QIODevice::ReadOnly))
        malformed(QStringLiteral("the resource cannot be read"));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Valid JSON whose top level is not an object also fails here.
    if (!doc.isObject())
        malformed(parseError.errorString());

    for (const QJsonValue &ov : arrayOf(doc.object(), "organisations")) {
        // A list entry that is not an object becomes an empty object, whose first key read then
        // fails as malformed.
        const QJsonObject org = ov.toObject();
        const qint64 orgFcc =
            sql::exec(db, QStringLiteral("INSERT INTO RingwellOrganisations (Organisation, Seq, OrgPriceBand) "
                                         "VALUES (?, ?, 0)"),
                      {textOf(org, "organisation"), numberOf(org, "seq")})
                .lastInsertId()
                .toLongLong();
        for (const QJsonValue &sv : arrayOf(org, "standards")) {
            const QJsonObject standard = sv.toObject();
            const qint64 standardFcc =
                sql::exec(db, QStringLiteral("INSERT INTO RingwellStandards (OrganisationFCC, Standard, Seq, Version) "
                                             "VALUES (?, ?, ?, ?)"),
                          {orgFcc, textOf(standard, "standard"), numberOf(standard, "seq"),
                           textOf(standard, "version")})
                    .lastInsertId()
                    .toLongLong();
            for (const QJsonValue &tv : arrayOf(standard, "tests")) {
                const QJsonObject test = tv.toObject();
                // NumberMovements is the count of both arrays together, the same count
                // writeMovements inserts, so the stored number matches the rows.
                const int movements = arrayOf(test, "technical").size() + arrayOf(test, "collectives").size();
                const qint64 testNumber =
                    sql::exec(db,
                              QStringLiteral("INSERT INTO RingwellTests (TestIdentifier, ReleaseYear, NumberMovements, "
                                             "MaxScore, Minutes, StandardFCC, Code, PriceBand) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
                              {textOf(test, "identifier"), numberOf(test, "releaseYear"), movements,
                               numberOf(test, "maxScore"), numberOf(test, "minutes"), standardFcc,
                               textOf(test, "code")})
                        .lastInsertId()
                        .toLongLong();
                writeMovements(db, testNumber, test);
            }
        }
    }
}

} // namespace rw::starterlibrary
