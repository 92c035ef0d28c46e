#pragma once

#include "celltable.h"
#include "csvregisterimport.h"
#include "prompts.h"
#include "rowrules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace rw {

class DataStore;

namespace imports {

// "Import Date" (riders) and "Import Data" (horses): riders or horses with
// their BD numbers from the first sheet of any workbook, step by step. The
// user says which column holds which value, the rows are checked, an action
// is proposed for each (insert, rename, nothing), and "Update Data" carries
// the actions out in one transaction. Messages and questions go through the
// store's prompts.
class SheetImport {
public:
    // The fields a column can be chosen for, in the order of the match grid.
    enum RiderField { FullName, RiderBD, FirstName, Surname };
    enum HorseField { HorseName, HorseBD };

    struct ProcessRow {
        QStringList values;  // by field: riders full name, BD, first name, surname; horses name, BD
        QString comments;
        qint64 holder = 0;   // the register row a proposed "Replace" renames
    };
    struct Match {
        QString columnName; // the column's first-row text
        int column = -1;    // -1: not chosen
    };

    SheetImport(DataStore &store, Register kind);

    Register kind() const { return m_kind; }
    static QStringList fieldNames(Register kind);   // "Rider Full Name", ...
    static QStringList processHeadings(Register kind);
    // Where each field's value sits among the process grid's columns.
    static int processColumn(Register kind, int field);
    static int commentsColumn(Register kind);
    static QString logTitle(Register kind);

    // 1. The open dialog was cancelled.
    void openCancelled();
    // 1. Reads the workbook's first sheet; false after telling the user.
    bool load(const QString &path);
    const CellTable &input() const { return m_input; }

    // 2. Matches field row `field` (-1: none chosen) with input column
    // `column`. False when nothing was matched.
    bool chooseColumn(int field, int column);
    const QList<Match> &matches() const { return m_matches; }
    bool canProcessFields() const;

    // 3. One process row per distinct input row (from the second row).
    void processFields();
    bool fieldsProcessed() const { return m_fieldsProcessed; }
    QList<ProcessRow> &rows() { return m_rows; }
    const QList<ProcessRow> &rows() const { return m_rows; }

    // 4. Checks every row, writing its findings into its comments. True
    // when no row has a finding.
    bool validate();

    // 5. Proposes an action per row. Abandoned when the user would not go on
    // past rows in error.
    Outcome propose();

    // 6. Carries out every row's action. Done when all were; Refused when a
    // row could not be (its comment says why); Failed when the database
    // refused a write (nothing written, the proposals kept).
    Outcome update();

    // The label above the grid after each step.
    QString statusLabel() const { return m_label; }

    // Told how many rows Update has gone through, now and then.
    using Progress = std::function<void(int done, int total)>;
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // Answers given in advance by a job run from the command line: the
    // three-word name question, the replace question, and the question
    // about going on past rows in error.
    void setMiddleNameAnswer(std::optional<Answer> answer) { m_middleName = answer; }
    void setReplaceAnswer(std::optional<Answer> answer) { m_replace = answer; }
    void setContinueAnswer(std::optional<Answer> answer) { m_continue = answer; }

private:
    bool riders() const { return m_kind == Register::Riders; }
    QString findings(ProcessRow &row, bool askAboutNames);
    Answer ask(const QString &text, Buttons buttons, const std::optional<Answer> &given);
    bool allEmpty(const ProcessRow &row) const;

    DataStore &m_store;
    Register m_kind;
    CellTable m_input;
    QList<Match> m_matches;
    QList<ProcessRow> m_rows;
    bool m_fieldsProcessed = false;
    bool m_fullNameMatching = false;
    QString m_label;
    std::optional<Answer> m_middleName;
    std::optional<Answer> m_replace;
    std::optional<Answer> m_continue;
    Progress m_progress;
};

} // namespace imports
} // namespace rw
