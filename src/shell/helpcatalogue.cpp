/*
 * Reads a help folder's topic list and turns topic numbers into addresses of its pages. fromFolder
 * marks the folder available only when index.html exists. It then keeps each topics.txt line whose
 * number parses, has at least three fields and names a page that exists. contentsUrl and topicUrl
 * give an empty address when the folder is not available. builtIn reads the resource folder once
 * and keeps the result for the process.
 */
#include "helpcatalogue.h"

#include <QFile>
#include <QFileInfo>

namespace rw {

namespace {

QUrl urlOf(const QString &folder, const QString &page)
{
    // Resource paths (":/help") become qrc: addresses, files file: addresses.
    if (folder.startsWith(QLatin1Char(':')))
        return QUrl(QStringLiteral("qrc") + folder + QLatin1Char('/') + page);
    return QUrl::fromLocalFile(folder + QLatin1Char('/') + page);
}

} // namespace

const HelpCatalogue &HelpCatalogue::builtIn()
{
    static const HelpCatalogue catalogue = fromFolder(QStringLiteral(":/help"));
    return catalogue;
}

HelpCatalogue HelpCatalogue::fromFolder(const QString &folder)
{
    HelpCatalogue c;
    c.m_folder = folder;
    c.m_available = QFileInfo::exists(folder + QStringLiteral("/index.html"));
    if (!c.m_available)
        return c;
    QFile f(folder + QStringLiteral("/topics.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return c;
    // Lines "number|page|title"; '#' starts a comment.
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char('|'));
        bool ok = false;
        const int number = parts.value(0).trimmed().toInt(&ok);
        if (!ok || parts.size() < 3)
            continue;
        const QString page = parts.at(1).trimmed();
        if (!QFileInfo::exists(folder + QLatin1Char('/') + page))
            continue;
        // insert replaces an existing key, so a later line with the same number wins.
        c.m_topics.insert(number, {number, page, parts.at(2).trimmed()});
    }
    return c;
}

QUrl HelpCatalogue::contentsUrl() const
{
    return m_available ? urlOf(m_folder, QStringLiteral("index.html")) : QUrl();
}

QUrl HelpCatalogue::topicUrl(int topic) const
{
    if (!m_available)
        return {};
    const auto it = m_topics.constFind(topic);
    // An unknown number falls back to the contents page rather than an empty address.
    if (it == m_topics.constEnd())
        return contentsUrl();
    QUrl url = urlOf(m_folder, it->page);
    // Topic 42 on page "a.html" gives "a.html#t42".
    url.setFragment(QStringLiteral("t") + QString::number(topic));
    return url;
}

} // namespace rw
