#pragma once

#include "classrow.h"
#include "registerrows.h"
#include "rowrules.h"
#include "showrow.h"
#include "workingrecord.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace rw {

class DataStore;
class TestLibrary;

// "Enter Manual Scoring": the results of a whole show keyed class by class
// from finished score sheets. The grid works on working copies of the show's
// results plus one line per class entry not scored yet; "Save" writes the
// changed lines into the results in one transaction and ranks every class
// that got a line.
namespace manualscoring {

inline const QString kCaption = QStringLiteral("Enter Manual Scoring");
inline const QString kNoClasses = QStringLiteral("No Class records in this Show");
inline const QString kSettingUp = QStringLiteral("Setting up working records");
inline const QString kRanking = QStringLiteral("Now Ranking Entries");
inline const QString kRanked = QStringLiteral("Entries Ranked");
inline const QString kNothingChanged = QStringLiteral("No changed records to save");
inline const QString kNothingTaken = QStringLiteral("Find first failed - there are no records to save");
inline const QString kInsertQuestion = QStringLiteral("Do you want to insert a new record?");
inline const QString kSortHint = QStringLiteral("Some columns can be sorted by clicking on the title.");
inline const QString kRightClickHint = QStringLiteral("Right click in a cell to see further options.");
inline const QString kRedLettersHint = QStringLiteral("Red letters indicate horse or rider not in database.");
inline const QString kRedCellsHint = QStringLiteral("Red cells need values entered");
extern const QString kRedCellsQuestion;
extern const QString kCollectivesQuestion;
extern const QString kEqualRanking;
extern const QString kCancelQuestion1;
extern const QString kCancelQuestion2;
extern const QString kCancelQuestion3;
extern const QString kCloseQuestion;

enum class Column {
    Bridle, FirstName, Surname, RiderBD, Horse, HorseBD, Percentage, Total, Penalty, Collective, Section,
    SectionRank, ClassRank, StartTime, Info, Passport, TBNumber, RCNumber, Changed, Count
};
QString columnTitle(Column column);
bool isEditable(Column column);
bool isRiderColumn(Column column);
bool isHorseColumn(Column column);

// The orders of the grid; a title that sorts gives its order.
enum class Order { SurnameFirstnameHorse, HorseSurnameFirstName, BridleNumber, StartTime, SectionRank, ClassRank };
std::optional<Order> orderOfColumn(Column column);

enum class Status { Eliminated, Retired, Withdrawn };
QString statusWord(Status status);

// How a cell is drawn: red when a save needs a value there, light green
// when an empty value is allowed but worth a look.
enum class CellMark { None, Red, LightGreen };
CellMark cellMark(const WorkingRecord &row, Column column);

// The text a cell shows for a line's own values (points up to two
// decimals, the percentage exactly two, start time hh:mm).
QString cellText(const WorkingRecord &row, Column column);

// "Change Rider Details" / "Change Horse Details" on an unlinked line: what
// is wrong with the typed values (first name required, at most 25
// characters; surname and horse name required, at most 36), one message each.
inline const QString kCloseWithoutUpdate = QStringLiteral("Close requested without updating - OK?");
QStringList riderDetailsProblems(const RiderRow &details);
QStringList horseDetailsProblems(const HorseRow &details);

// The result's key of a line, as the messages name it.
QString missingResultMessage(const WorkingRecord &row);

class ManualScoring {
public:
    ManualScoring(DataStore &store, const TestLibrary &library, qint64 show);

    // Status texts while the grid is set up and saved ("Setting up working
    // records", "Now Ranking Entries", "Entries Ranked").
    void setStatus(std::function<void(const QString &)> status) { m_status = std::move(status); }

    // Builds the working lines again from the database: every result of the
    // show, then a line per class entry without one. A class or test that
    // cannot be found stops it with its message (false).
    bool setUp();

    const ShowRow &show() const { return m_show; }
    const QList<ClassRow> &classes() const { return m_classes; }
    const ClassRow *currentClass() const;
    int currentTab() const { return m_currentTab; }

    // Choosing a class tab: unsaved changes are saved first; when that save
    // found equal places the user stays on the class once. True when the
    // tab changed.
    bool chooseTab(int tab);

    // The lines of the current class in the grid's order, as indexes of rows().
    QList<int> visibleRows() const;
    Order order() const { return m_order; }
    void setOrder(Order order) { m_order = order; }
    const QList<WorkingRecord> &rows() const { return m_rows; }
    const WorkingRecord &row(int index) const { return m_rows.at(index); }

    // An edited cell. The points must be 0 or more and the percentage at
    // most 100; a refused value is reported and the line keeps its value.
    bool setCell(int index, Column column, const QString &text);
    void markStatus(int index, Status status);
    // A new line at the end of the current class ("Do you want to insert a
    // new record?"): its index, or nothing unless the answer was Yes.
    std::optional<int> askToAppend();
    // A line made by "Insert New Record", marked changed.
    int addRow(WorkingRecord row);
    bool hasUnsavedChanges() const { return m_unsaved; }

    enum class Saved { NothingChanged, Cancelled, NothingTaken, Failed, Done };
    struct SaveResult {
        Saved saved = Saved::NothingChanged;
        bool ties = false;
    };
    SaveResult save();
    // "Cancel": three questions, then the lines are built again.
    bool cancelChanges();
    // Closing: asks while changes are unsaved.
    bool mayClose();

    // The register's values a line shows when it is linked, read once.
    std::optional<RiderRow> linkedRider(int index) const;
    std::optional<HorseRow> linkedHorse(int index) const;
    // Reads the register rows again after a form changed one.
    void forgetRegisterRows()
    {
        m_riders.clear();
        m_horses.clear();
    }
    // A line linked to a register row takes its key; the line is changed.
    void linkRider(int index, qint64 riderIndex);
    void linkHorse(int index, qint64 horseIndex);
    // The register rider or horse with exactly a line's values.
    std::optional<qint64> exactRider(const WorkingRecord &row) const;
    std::optional<qint64> exactHorse(const WorkingRecord &row) const;

    // "Change Rider Details" / "Change Horse Details" on an unlinked line:
    // the stored result is re-keyed to the new names in one update (its
    // key, judges and team kept); without one the key is reported and
    // nothing changes. Then the line takes the new values.
    Outcome changeRider(int index, const RiderRow &details);
    Outcome changeHorse(int index, const HorseRow &details);

    // Whether a horse and rider already start in the line's class and test.
    bool startsInClass(const WorkingRecord &row) const;

private:
    bool buildRows();
    std::optional<qint64> storedResult(const WorkingRecord &row) const;
    Outcome rekey(int index, const QVariantMap &changes);
    qint64 nextFcc() { return ++m_lastFcc; }

    DataStore &m_store;
    const TestLibrary &m_library;
    ShowRow m_show;
    QList<ClassRow> m_classes;
    QList<WorkingRecord> m_rows;
    int m_currentTab = 0;
    Order m_order = Order::SurnameFirstnameHorse;
    bool m_unsaved = false;
    bool m_stayOnce = false;
    qint64 m_lastFcc = 0;
    std::function<void(const QString &)> m_status;
    mutable QHash<qint64, std::optional<RiderRow>> m_riders;
    mutable QHash<qint64, std::optional<HorseRow>> m_horses;
};

} // namespace manualscoring
} // namespace rw
