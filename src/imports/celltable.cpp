/*
 * Small helpers for the readers: the width of a table whose rows differ in length,
 * spreadsheet-style cell names, clipping of values quoted in messages and a file lookup that
 * ignores case.
 */
#include "celltable.h"

#include <QDir>
#include <QFileInfo>

namespace rw::imports {

int CellTable::columnCount() const
{
    qsizetype most = 0;
    for (const QStringList &row : rows)
        most = std::max(most, row.size());
    return int(most);
}

QString columnLetters(int column)
{
    QString letters;
    // Counts in base 26 with no zero digit. For column 27, n = 28: (27 % 26) gives 'B', then n = 1
    // gives 'A', so the result is "AB".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

QString cellName(int row, int column)
{
    return columnLetters(column) + QString::number(row + 1);
}

QString clipped(const QString &value)
{
    constexpr int kLongest = 100;
    if (value.size() <= kLongest)
        return value;
    return value.left(kLongest) + QStringLiteral("...");
}

QString findFileAnyCase(const QString &folder, const QString &name)
{
    const QString exact = folder + QLatin1Char('/') + name;
    if (QFileInfo::exists(exact))
        return exact;
    // The exact name is tried first. After that, the first name in the folder listing that matches
    // ignoring case is used. With no match, the exact path is returned anyway, so opening it
    // reports the missing file.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &file : files) {
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + file;
    }
    return exact;
}

} // namespace rw::imports
