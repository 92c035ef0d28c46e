#pragma once

#include "paradoxtable.h"
#include "paradoxwriter.h"
#include "schema.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace rw::test {

// The old data folder of the fixtures: fifteen tables written in
// Windows-1252, and rows.json listing every row as written.
inline QString fixtureTables()
{
    return QStringLiteral(RINGWELL_PARADOX_FIXTURE "/DressTests");
}

inline QJsonObject fixtureRows()
{
    QFile f(fixtureTables() + QStringLiteral("/rows.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Copies the fixture's tables into `folder`/DressTests (writable copies).
inline QString copyFixture(const QString &folder)
{
    const QString target = folder + QStringLiteral("/DressTests");
    QDir().mkpath(target);
    const QDir source(fixtureTables());
    for (const QString &f : source.entryList({QStringLiteral("*.DB")}, QDir::Files)) {
        const QString to = target + QLatin1Char('/') + f;
        QFile::remove(to);
        QFile::copy(source.filePath(f), to);
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }
    return target;
}

// Every row of a table as the reader gives it, by field name.
inline QList<QVariantMap> readTable(const QString &file)
{
    QList<QVariantMap> rows;
    imports::ParadoxTable t;
    QString error;
    if (!t.open(file, &error)) {
        QTest::qFail(qPrintable(file + QStringLiteral(": ") + error), __FILE__, __LINE__);
        return rows;
    }
    t.readAll(
        [&](const QVariantList &values) {
            QVariantMap row;
            for (int i = 0; i < values.size(); ++i)
                row.insert(t.fields().at(i).name, values.at(i));
            rows << row;
            return true;
        },
        &error);
    return rows;
}

// Writes a table with the given fields; each row gives values by field name.
inline void writeTable(const QString &file, const QList<imports::ParadoxWriter::Field> &fields,
                       const QList<QVariantMap> &rows)
{
    QFile::remove(file);
    imports::ParadoxWriter w;
    QString error;
    QVERIFY2(w.create(file, fields, &error), qPrintable(error));
    for (const QVariantMap &row : rows) {
        QVariantList values;
        for (const auto &f : fields)
            values << row.value(f.name);
        w.append(values);
    }
    QVERIFY2(w.finish(&error), qPrintable(error));
}

} // namespace rw::test
