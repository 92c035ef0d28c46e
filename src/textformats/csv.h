#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Comma-separated lines as the receiving systems read them: every cell
// quoted, a quote inside doubled, lines ending CR LF.
namespace rw::textformats {

QString csvQuote(const QString &cell);

// One line of quoted cells, CR LF included.
QString csvLine(const QStringList &cells, QChar separator = QLatin1Char(','));

} // namespace rw::textformats
