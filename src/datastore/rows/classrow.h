#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTime>
#include <array>
#include <optional>

namespace rw {

// One of a class's up to five judges as the class row holds them.
struct ClassJudge {
    QString surname;
    QString firstName;
    QString position;
    std::optional<qint64> registerKey; // JudgeFCC…, nothing when not from the register
};

// One row of Classes, every field. A class is known by its date and
// identifier; ClassFCC is the number other tables point at.
struct ClassRow {
    static constexpr int kMaxJudges = 5;

    // The number fields that a grid shows as an empty cell when they hold
    // nothing; their int members read such a field as 0.
    enum class Number : unsigned { TestLength = 1, JudgingTime = 2, TestNumber = 4 };
    // How a show's classes of one date are ordered: "a" beside "A", or by
    // character code (capitals first).
    enum class IdentifierOrder { IgnoringCase, ByCase };

    QDate date;
    QString identifier;
    qint64 show = 0;
    QTime startTime;
    QString arenaName;
    int testLength = 0;
    int judgingTime = 0;
    QString description;
    QString code;
    QString sponsor; // the field is spelt Sponser
    int numberOfJudges = 0;
    std::array<ClassJudge, kMaxJudges> judges; // judges[0] is JudgeSurname, JudgeFCC, …
    qint64 classFcc = 0;
    qint64 starters = 0;
    qint64 entries = 0;
    QString colour;
    QString quillbrookeGroup;
    qint64 quillbrookeGroupFcc = 0;
    QString quillbrookeGroupId;
    QString sectionDefault;
    int testNumber = 0;
    unsigned emptyNumbers = 0; // the Number fields that hold nothing

    bool isEmpty(Number field) const { return (emptyNumbers & unsigned(field)) != 0; }
    // The field as a grid shows it: its number, or nothing when it is empty.
    QString numberText(Number field) const;
    bool isGrouping() const { return quillbrookeGroup == QLatin1String("Y"); }

    // The column of judge k (1 to 5) for a field: "JudgeSurname", "JudgeSurname2", …
    static QString judgeColumn(const QString &field, int judge);

    static ClassRow fromQuery(const QSqlQuery &q);

    static std::optional<ClassRow> read(const QSqlDatabase &db, qint64 classFcc);
    static std::optional<ClassRow> readByDateIdentifier(const QSqlDatabase &db, const QDate &date,
                                                        const QString &identifier);
    // A show's classes by date, then identifier.
    static QList<ClassRow> ofShow(const QSqlDatabase &db, qint64 showIndex,
                                  IdentifierOrder order = IdentifierOrder::IgnoringCase);
    // The classes of every show dated from `from` to `to`, by date, then
    // identifier by case.
    static QList<ClassRow> onDates(const QSqlDatabase &db, const QDate &from, const QDate &to);
};

} // namespace rw
