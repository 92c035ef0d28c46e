/*
 * A group box with one row per judge, up to kMaxJudges. Each row has a list of judges from the
 * register, a surname, a read-only first name and a one-letter position. fillLists reads the
 * register into m_register and gives every list the same lines, so a list index is also an index
 * into m_register. Picking from a list copies that judge's surname, first name and register key
 * into the row. rows() and setRows move the whole set to and from judgerows::JudgeRows, while
 * setCount and setEditable decide which rows can be edited.
 */
#include "judgepanel.h"

#include "boxlook.h"
#include "columncombobox.h"
#include "datastore.h"
#include "fieldfilter.h"
#include "rowrules.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace rw {

namespace {
// One opener is shared by every panel through a function-local static; it stays empty until
// setRegisterOpener is called.
JudgePanel::RegisterOpener &registerOpener()
{
    static JudgePanel::RegisterOpener open;
    return open;
}
} // namespace

// A panel reads the opener only at construction and in setEditable, so a panel built before this
// call keeps New Judge disabled until setEditable runs again.
void JudgePanel::setRegisterOpener(RegisterOpener open)
{
    registerOpener() = std::move(open);
}

JudgePanel::JudgePanel(DataStore &store, QWidget *parent) : QGroupBox(tr("Judges"), parent), m_store(store)
{
    auto *grid = new QGridLayout(this);
    auto *pickHead = new QLabel(tr("From the register"), this);
    auto *surnameHead = new QLabel(tr("Surname"), this);
    auto *firstHead = new QLabel(tr("First Name"), this);
    auto *positionHead = new QLabel(tr("Position"), this);
    grid->addWidget(pickHead, 0, 1);
    grid->addWidget(surnameHead, 0, 2);
    grid->addWidget(firstHead, 0, 3);
    grid->addWidget(positionHead, 0, 4);

    FieldFilter::Rules rules;
    // Each key typed in a position box is judged by positionKey against all the panel's current
    // rows.
    rules.keyTyped = [this](QLineEdit *, const QString &key) {
        return judgerows::positionKey(key, rows(), m_store.prompts());
    };
    m_filter = new FieldFilter(this, rules);

    const QStringList headings = {tr("Surname"), tr("First Name"), tr("Address"), tr("Post Code"), tr("Judge Index")};
    for (int r = 0; r < judgerows::kMaxJudges; ++r) {
        Row &w = m_rows[size_t(r)];
        auto *title = new QLabel(judgerows::pickButtonText(r), this);
        w.list = new ColumnComboBox(headings, this);
        w.list->setAccessibleName(judgerows::pickButtonText(r));
        w.list->setMinimumWidth(150);
        title->setBuddy(w.list);
        w.surname = new QLineEdit(this);
        w.surname->setMaxLength(36);
        boxlook::sizeForField(w.surname, 36);
        w.surname->setAccessibleName(tr("Surname %1").arg(r + 1));
        w.firstName = new QLineEdit(this);
        w.firstName->setMaxLength(24);
        boxlook::showReadOnly(w.firstName, true); // first names come only from the register
        boxlook::sizeForField(w.firstName, 24);
        w.firstName->setFocusPolicy(Qt::NoFocus);
        w.position = new QLineEdit(this);
        w.position->setMaxLength(1);
        w.position->setMaximumWidth(40);
        w.position->setAccessibleName(tr("Position %1").arg(r + 1));
        m_filter->watch(w.position);
        connect(w.surname, &QLineEdit::textEdited, this, &JudgePanel::edited);
        connect(w.position, &QLineEdit::textEdited, this, &JudgePanel::edited);
        // activated fires only on a user's choice, so setRows and fillLists, which set the index
        // in code, never trigger picked.
        connect(w.list, &QComboBox::activated, this, [this, r](int index) { picked(r, index); });
        // If the register is empty, for example after a failed read, it is read again just before
        // a list opens.
        connect(w.list, &ColumnComboBox::aboutToOpen, this, [this] {
            if (m_register.isEmpty())
                fillLists();
        });
        grid->addWidget(title, r + 1, 0);
        grid->addWidget(w.list, r + 1, 1);
        grid->addWidget(w.surname, r + 1, 2);
        grid->addWidget(w.firstName, r + 1, 3);
        grid->addWidget(w.position, r + 1, 4);
    }
    pickHead->setBuddy(m_rows[0].list);
    surnameHead->setBuddy(m_rows[0].surname);
    firstHead->setBuddy(m_rows[0].firstName);
    positionHead->setBuddy(m_rows[0].position);
    // A judge not yet in the register is added there; the lists then read
    // the register again.
    m_newJudge = new QPushButton(QStringLiteral("New &Judge"), this);
    m_newJudge->setAutoDefault(false); // Enter in a box never opens the register
    m_newJudge->setEnabled(bool(registerOpener()));
    connect(m_newJudge, &QPushButton::clicked, this, [this] {
        if (!registerOpener())
            return;
        // The opener gets the top-level window as parent; the lists are then refilled so a judge
        // just added can be picked.
        registerOpener()(window());
        fillLists();
    });
    grid->addWidget(m_newJudge, judgerows::kMaxJudges + 1, 1);
    fillLists();
}

QWidget *JudgePanel::firstBox() const
{
    return m_rows[0].list;
}

// A failed read empties the register, so list indices stay in step with m_register. Signals are
// blocked on each list while its rows are replaced.
void JudgePanel::fillLists()
{
    const Outcome read = rowrules::guarded(m_store, [&] {
        m_register = judgerows::registerJudges(m_store.db());
        return Outcome::Done;
    });
    if (read != Outcome::Done)
        m_register.clear();
    QList<QStringList> lines;
    for (const judgerows::RegisterJudge &j : std::as_const(m_register))
        lines << QStringList{j.surname, j.firstName, j.addressLine1, j.postCode, QString::number(j.judgeIndex)};
    for (Row &w : m_rows) {
        const QSignalBlocker block(w.list);
        w.list->setRows(lines);
    }
}

// index is a row of m_register, and out-of-range values such as -1 are ignored. The position box
// is left as it was, and m_picked records that a row came from the register.
void JudgePanel::picked(int row, int index)
{
    if (index < 0 || index >= m_register.size())
        return;
    const judgerows::RegisterJudge &j = m_register.at(index);
    Row &w = m_rows[size_t(row)];
    w.surname->setText(j.surname);
    w.firstName->setText(j.firstName);
    w.registerKey = QString::number(j.judgeIndex);
    m_picked = true;
    emit edited();
}

// Clears each list's selection with signals blocked, so loading rows reports no pick, and resets
// m_picked.
void JudgePanel::setRows(const judgerows::JudgeRows &rows)
{
    for (int r = 0; r < judgerows::kMaxJudges; ++r) {
        Row &w = m_rows[size_t(r)];
        w.surname->setText(rows[size_t(r)].surname);
        w.firstName->setText(rows[size_t(r)].firstName);
        w.position->setText(rows[size_t(r)].position);
        w.registerKey = rows[size_t(r)].registerKey;
        const QSignalBlocker block(w.list);
        w.list->setCurrentIndex(-1);
    }
    m_picked = false;
}

judgerows::JudgeRows JudgePanel::rows() const
{
    judgerows::JudgeRows out;
    for (int r = 0; r < judgerows::kMaxJudges; ++r) {
        const Row &w = m_rows[size_t(r)];
        out[size_t(r)] = {w.surname->text(), w.firstName->text(), w.position->text(), w.registerKey};
    }
    return out;
}

// Rows at or beyond count are disabled, and also emptied when clear is true; count 2 with clear
// empties every row from the third on. The first-name box is never enabled here, since it stays
// read-only.
void JudgePanel::setCount(int count, bool clear)
{
    m_count = count;
    for (int r = 0; r < judgerows::kMaxJudges; ++r) {
        Row &w = m_rows[size_t(r)];
        const bool on = r < count;
        if (!on && clear) {
            w.surname->clear();
            w.firstName->clear();
            w.position->clear();
            w.registerKey.clear();
        }
        for (QWidget *x : {static_cast<QWidget *>(w.list), static_cast<QWidget *>(w.surname),
                           static_cast<QWidget *>(w.position)})
            x->setEnabled(on && m_editable);
    }
}

// Reapplies the current count without clearing, so the rows' enabled state follows the new
// editable flag.
void JudgePanel::setEditable(bool editable)
{
    m_editable = editable;
    m_newJudge->setEnabled(editable && bool(registerOpener()));
    setCount(m_count, false);
}

} // namespace rw
