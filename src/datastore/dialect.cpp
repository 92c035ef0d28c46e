#include "dialect.h"

#include "schema.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

namespace rw::dialect {

namespace {

// Every name of the show database, by its lower-case spelling. Two fields
// of different tables may differ in case only ("Firstname", "FirstName"):
// an exact spelling is taken as written, a name in another case only when
// it is not ambiguous.
struct Names {
    QSet<QString> exact;
    QHash<QString, QStringList> byLower;

    void add(const QString &name)
    {
        if (exact.contains(name))
            return;
        exact.insert(name);
        byLower[name.toLower()] << name;
    }
};

const Names &names()
{
    static const Names n = [] {
        Names out;
        for (const auto *list : {&schema::permanentTables(), &schema::workTables()}) {
            for (const schema::TableDef &t : *list) {
                out.add(t.name);
                for (const schema::FieldDef &f : t.fields)
                    out.add(f.name);
            }
        }
        static const QRegularExpression alias(QStringLiteral("\\bAS\\s+([A-Za-z_][A-Za-z0-9_]*)"));
        for (const schema::ViewDef &v : schema::views()) {
            out.add(v.name);
            for (auto it = alias.globalMatch(v.select); it.hasNext();)
                out.add(it.next().captured(1));
        }
        return out;
    }();
    return n;
}

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isIdentPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The spelling a bare word takes on the server, or an empty text when it is
// not one of our names.
QString serverName(const QString &word)
{
    const Names &n = names();
    if (n.exact.contains(word))
        return word;
    // A word in capitals that is not a name as written is a keyword (DATE,
    // INTERVAL ...), even when a field shares its letters.
    if (word.size() > 2 && word == word.toUpper())
        return {};
    const QStringList candidates = n.byLower.value(word.toLower());
    return candidates.size() == 1 ? candidates.first() : QString();
}

QString quotedName(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString translate(const QString &s)
{
    QString out;
    out.reserve(s.size() + s.size() / 4);
    const int n = int(s.size());
    int i = 0;
    QChar previous; // the last character that is not a space, outside names
    while (i < n) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A text or a quoted name, with its doubled quotes, as written.
            int j = i + 1;
            while (j < n) {
                if (s.at(j) == c) {
                    if (j + 1 < n && s.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += s.mid(i, j + 1 - i);
            i = j + 1;
            previous = c;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            int j = s.indexOf(QLatin1Char('\n'), i);
            j = j < 0 ? n : j;
            out += s.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            int j = s.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += s.mid(i, j - i);
            i = j;
            continue;
        }
        if (isIdentStart(c)) {
            int j = i + 1;
            while (j < n && isIdentPart(s.at(j)))
                ++j;
            const QString word = s.mid(i, j - i);
            i = j;
            // A type after "::" is a keyword of the server's SQL.
            if (previous == QLatin1Char(':')) {
                out += word;
            } else if (word.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0) {
                out += QStringLiteral("ctid");
            } else {
                const QString name = serverName(word);
                out += name.isEmpty() ? word : quotedName(name);
            }
            previous = QLatin1Char('a');
            continue;
        }
        if (c.isDigit()) {
            // A number (or a placeholder such as $1): never a name.
            int j = i + 1;
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('.')))
                ++j;
            out += s.mid(i, j - i);
            i = j;
            previous = QLatin1Char('0');
            continue;
        }
        out += c;
        if (!c.isSpace())
            previous = c;
        ++i;
    }
    return out;
}

} // namespace

Dialect of(const QSqlDatabase &db)
{
    return db.driverName() == kServerDriver ? Dialect::PostgreSQL : Dialect::SQLite;
}

QString forServer(const QString &statement)
{
    static QMutex mutex;
    static QHash<QString, QString> cache;
    {
        QMutexLocker lock(&mutex);
        const auto it = cache.constFind(statement);
        if (it != cache.cend())
            return it.value();
    }
    const QString translated = translate(statement);
    QMutexLocker lock(&mutex);
    if (cache.size() > 20000)
        cache.clear();
    cache.insert(statement, translated);
    return translated;
}

QString createCaseInsensitiveCollationSql()
{
    return QStringLiteral("CREATE COLLATION IF NOT EXISTS nocase "
                          "(provider = icu, locale = 'und-u-ks-level2', deterministic = false)");
}

} // namespace rw::dialect
