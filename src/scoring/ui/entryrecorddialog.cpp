/*
 * Edits the results of one class one record at a time. The constructor takes the list of result
 * keys and a starting index and builds a form of line edits; load reads the chosen record and
 * fills the boxes. Typing in an editable box marks the record dirty. That enables Post and Cancel
 * and disables navigation, Delete and Rank until the change is posted or dropped. post saves the
 * edits and reloads the record, and remove deletes the current result and moves to a neighbour.
 * Closing with unposted changes first asks whether to post them.
 */
#include "entryrecorddialog.h"

#include "boxlook.h"
#include "datastore.h"
#include "enternavigation.h"
#include "fieldfilter.h"
#include "formats.h"
#include "ranking.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rw {

namespace {

// These boxes show the class and test that a result belongs to. They are read-only, take no focus
// and never mark the record dirty, and post does not read them.
const QStringList kLocked{QStringLiteral("ClassDate"), QStringLiteral("ClassIdentifier"), QStringLiteral("TestNumber"),
                          QStringLiteral("Test Standard"), QStringLiteral("Test release Year")};

} // namespace

EntryRecordDialog::EntryRecordDialog(DataStore &store, const QList<qint64> &results, int current, QWidget *parent)
    : QDialog(parent), m_store(store), m_results(results)
{
    setWindowTitle(entryrecord::kCaption);
    auto *form = new QFormLayout;
    // Each name serves as the box's label and as its key in m_boxes; width is the longest text the
    // box accepts.
    const struct {
        const char *name;
        int width;
    } boxes[] = {{"ClassDate", 10},   {"ClassIdentifier", 2}, {"TestNumber", 6},   {"HorseName", 36},
                 {"RiderSurname", 36}, {"RiderFirstName", 25}, {"StartTime", 5},   {"BridleNumber", 6},
                 {"RiderNumber", 18},  {"HorseNumber", 18},    {"Section", 1},     {"Test Standard", 24},
                 {"Test release Year", 4}, {"Extra Info", 12}};
    FieldFilter::Rules rules;
    // Only the Section box is filtered. A key that sectionKey maps to a text replaces the box
    // contents, marks the record dirty and is dropped; any other key, or a key in another box,
    // gets an empty result.
    rules.keyTyped = [this](QLineEdit *box, const QString &key) -> forms::KeyResult {
        if (box != m_boxes.value(QStringLiteral("Section")))
            return {};
        const auto text = entryrecord::sectionKey(key, m_store.prompts());
        if (!text)
            return {};
        box->setText(*text);
        setDirty(true);
        return {forms::KeyAction::Drop, {}};
    };
    auto *filter = new FieldFilter(this, rules);
    for (const auto &b : boxes) {
        const QString name = QString::fromLatin1(b.name);
        auto *box = new QLineEdit(this);
        box->setMaxLength(b.width);
        m_boxes.insert(name, box);
        if (kLocked.contains(name)) {
            boxlook::showReadOnly(box, true);
            box->setFocusPolicy(Qt::NoFocus);
        } else {
            // load sets m_loading while it fills the boxes, so loading a record does not mark it
            // dirty.
            connect(box, &QLineEdit::textChanged, this, [this] {
                if (!m_loading)
                    setDirty(true);
            });
        }
        // Section gets the key filter, a hint and an extra caption row above its own row.
        if (name == QLatin1String("Section")) {
            filter->watch(box);
            box->setToolTip(entryrecord::sectionHint());
            box->setPlaceholderText(entryrecord::sectionHint());
            form->addRow(QString(), new QLabel(entryrecord::sectionCaption(), this));
        }
        auto *title = new QLabel(name, this);
        title->setBuddy(box);
        form->addRow(title, box);
    }

    auto *buttons = new QHBoxLayout;
    // Each button's object name is its tr() name, and setDirty tells the buttons apart by the
    // names "Post", "Cancel" and "Close".
    for (QPushButton *b : {addButton(QStringLiteral("|<"), tr("First"), &EntryRecordDialog::first),
                           addButton(QStringLiteral("<"), tr("Prior"), &EntryRecordDialog::prior),
                           addButton(QStringLiteral(">"), tr("Next"), &EntryRecordDialog::next),
                           addButton(QStringLiteral(">|"), tr("Last"), &EntryRecordDialog::last),
                           addButton(QStringLiteral("- &Delete"), tr("Delete"), &EntryRecordDialog::remove),
                           addButton(QStringLiteral("\u2713 &Post"), tr("Post"), &EntryRecordDialog::postClicked),
                           addButton(QStringLiteral("x Canc&el"), tr("Cancel"), &EntryRecordDialog::cancelEdit)})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(addButton(QStringLiteral("&Rank Results"), tr("Rank Results"), &EntryRecordDialog::rank));
    // Close gets no slot from addButton and is wired to reject instead, so it goes through done
    // and its post prompt; setDirty never disables it.
    auto *close = addButton(tr("&Close"), tr("Close"), nullptr);
    connect(close, &QPushButton::clicked, this, &EntryRecordDialog::reject);
    buttons->addWidget(close);

    auto *notes = new QLabel(entryrecord::kInstruction + QLatin1Char('\n') + entryrecord::kCautionNote
                                 + QLatin1Char('\n') + entryrecord::kDeletionNote,
                             this);
    notes->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(notes);
    layout->addLayout(buttons);
    EnterNavigation::install(this);
    load(current);
    boxlook::sizeBoxesForFields(this);
    m_boxes.value(QStringLiteral("HorseName"))->setFocus();
}

QPushButton *EntryRecordDialog::addButton(const QString &text, const QString &name, void (EntryRecordDialog::*slot)())
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setToolTip(name);
    b->setAccessibleName(name);
    b->setAutoDefault(true);
    if (slot)
        connect(b, &QPushButton::clicked, this, slot);
    m_buttons << b;
    return b;
}

QPushButton *EntryRecordDialog::button(const QString &name) const
{
    for (QPushButton *b : m_buttons) {
        if (b->objectName() == name)
            return b;
    }
    return nullptr;
}

// Returns 0 when no record has been loaded (m_current is -1) or the index is out of range.
qint64 EntryRecordDialog::currentKey() const
{
    return m_current >= 0 && m_current < m_results.size() ? m_results.at(m_current) : 0;
}

// Clamps index into the key list, so Prior on the first record or Next on the last reloads the
// same record; with 5 keys, load(5) shows index 4. If the read yields no row, the current index
// and boxes stay as they were. Otherwise the boxes are filled with m_loading set, and the record
// is then marked clean.
void EntryRecordDialog::load(int index)
{
    if (m_results.isEmpty())
        return;
    index = qBound(0, index, int(m_results.size()) - 1);
    std::optional<ResultRow> row;
    rowrules::guarded(m_store, [&] {
        row = ResultRow::read(m_store.db(), m_results.at(index));
        return Outcome::Done;
    });
    if (!row)
        return;
    m_current = index;
    m_row = *row;
    const entryrecord::Entry e = entryrecord::fromRow(m_row);
    m_loading = true;
    auto set = [this](const char *name, const QString &text) { m_boxes.value(QString::fromLatin1(name))->setText(text); };
    set("ClassDate", formats::date(m_row.classDate));
    set("ClassIdentifier", m_row.classIdentifier);
    set("TestNumber", QString::number(m_row.classTestNumber));
    set("HorseName", e.horseName);
    set("RiderSurname", e.riderSurname);
    set("RiderFirstName", e.riderFirstName);
    set("StartTime", e.startTime);
    set("BridleNumber", e.bridleNumber);
    set("RiderNumber", e.riderNumber);
    set("HorseNumber", e.horseNumber);
    set("Section", e.section);
    set("Test Standard", m_row.classTestStandard);
    set("Test release Year", QString::number(m_row.classTestYear));
    set("Extra Info", e.info);
    m_loading = false;
    setDirty(false);
}

// While dirty, only Post and Cancel are enabled among the command buttons. While clean they are
// disabled and the others are enabled, provided any results remain. Close is never touched.
void EntryRecordDialog::setDirty(bool dirty)
{
    m_dirty = dirty;
    for (QPushButton *b : std::as_const(m_buttons)) {
        const QString n = b->objectName();
        if (n == QLatin1String("Post") || n == QLatin1String("Cancel"))
            b->setEnabled(dirty);
        else if (n != QLatin1String("Close"))
            b->setEnabled(!dirty && !m_results.isEmpty());
    }
}

// A clean record counts as posted. If saving fails, false is returned and the boxes keep the typed
// text, still dirty, so done keeps the dialog open. On success the record is reread so the boxes
// show what was stored.
bool EntryRecordDialog::post()
{
    if (!m_dirty)
        return true;
    auto text = [this](const char *name) { return m_boxes.value(QString::fromLatin1(name))->text(); };
    const entryrecord::Entry e{text("HorseName"),   text("RiderSurname"), text("RiderFirstName"),
                               text("StartTime"),   text("BridleNumber"), text("RiderNumber"),
                               text("HorseNumber"), text("Section"),      text("Extra Info")};
    if (entryrecord::save(m_store, currentKey(), e) != Outcome::Done)
        return false;
    load(m_current);
    return true;
}

// After a delete, the key leaves the list and the same index points at the following result,
// clamped to the new end; deleting index 3 of 4 loads index 2. When none remain, the dialog closes
// as accepted through QDialog::done, skipping the post prompt. No prompt is needed there, because
// Delete is enabled only while the record is clean.
void EntryRecordDialog::remove()
{
    if (entryrecord::remove(m_store, currentKey()) != Outcome::Done)
        return;
    m_results.removeAt(m_current);
    if (m_results.isEmpty()) {
        QDialog::done(QDialog::Accepted);
        return;
    }
    load(qMin(m_current, int(m_results.size()) - 1));
}

// Reranks every result of the current record's class, then reloads the record so its new ranking
// is read.
void EntryRecordDialog::rank()
{
    ranking::rankClass(m_store, m_row.classDate, m_row.classIdentifier);
    load(m_current);
}

// Yes closes only if posting succeeds, No closes and drops the changes, and Cancel keeps the
// dialog open.
void EntryRecordDialog::done(int result)
{
    if (m_dirty) {
        const Answer answer = m_store.prompts().confirm(tr("Post the changes made to this entry?"),
                                                        Button::Yes | Button::No | Button::Cancel);
        if (answer == Button::Cancel || (answer == Button::Yes && !post()))
            return;
    }
    QDialog::done(result);
}

} // namespace rw
