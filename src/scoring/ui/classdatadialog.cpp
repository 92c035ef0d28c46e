/*
 * Runs the class editor in two kinds: browsing and editing a list of existing classes, or creating
 * one new class. A ClassForm is the working copy: load() or startNewClass() fill it, showForm()
 * pushes it into the boxes, readBoxes() pulls it back, and post() hands it to classforms to save.
 * setEditing() is the one place that enables boxes and buttons, finding the buttons by object
 * name, for the current kind and state. m_dirty is set by user edits and cleared when a form is
 * shown or posted, which lets done() refuse or question a close while edits remain unsaved.
 */
#include "classdatadialog.h"

#include "boxlook.h"
#include "classcolours.h"
#include "datastore.h"
#include "datebox.h"
#include "enternavigation.h"
#include "fieldfilter.h"
#include "formats.h"
#include "judgepanel.h"
#include "ranking.h"
#include "validation.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rw {

using classforms::Kind;

// The lock is set before setClasses, so the setEditing inside the first load already honours it.
void ClassDataDialog::editClass(DataStore &store, const QList<qint64> &classes, int current, bool locked,
                                QWidget *parent)
{
    ClassDataDialog dialog(store, Kind::ClassData, parent);
    dialog.setDescriptionLocked(locked);
    dialog.setClasses(classes, current);
    dialog.exec();
}

void ClassDataDialog::createClass(DataStore &store, const QDate &today,
                                  const std::optional<classforms::SheetOrigin> &origin, QWidget *parent)
{
    ClassDataDialog dialog(store, Kind::NewClass, parent);
    dialog.startNewClass(today, origin);
    dialog.exec();
}

ClassDataDialog::ClassDataDialog(DataStore &store, Kind kind, QWidget *parent)
    : QDialog(parent), m_store(store), m_kind(kind)
{
    setWindowTitle(kind == Kind::ClassData ? classforms::kClassDataCaption : classforms::kNewClassCaption);

    auto *boxes = new QFormLayout;
    // Each label is made the buddy of its box, so the & shortcut in the label moves focus to that
    // box.
    auto addRow = [&](const QString &label, QWidget *box) {
        auto *title = new QLabel(label, this);
        title->setBuddy(box);
        boxes->addRow(title, box);
    };
    m_date = new DateBox(this);
    addRow(tr("&Date"), m_date);
    m_identifier = new QLineEdit(this);
    m_identifier->setMaxLength(2);
    m_identifier->setMaximumWidth(60);
    addRow(tr("&Identifier"), m_identifier);
    m_description = new QLineEdit(this);
    m_description->setMaxLength(36);
    addRow(tr("D&escription"), m_description);
    m_judgeCount = new QLineEdit(this);
    m_judgeCount->setMaxLength(1);
    m_judgeCount->setMaximumWidth(40);
    addRow(tr("&Number of Judges"), m_judgeCount);
    m_colour = new QComboBox(this);
    for (const classcolours::ClassColour &c : classcolours::chooserColours())
        m_colour->addItem(c.label, c.name);
    addRow(tr("C&olour"), m_colour);
    m_section = new QComboBox(this);
    // The empty first entry stands for no default section. showForm falls back to it when the
    // stored section is not in the list.
    m_section->addItem(QString());
    m_section->addItems(validation::sectionSet());
    addRow(tr("Default &Section"), m_section);

    m_judges = new JudgePanel(store, this);

    FieldFilter::Rules rules;
    // classforms judges each key typed in the judge-count box for this dialog kind, and may show a
    // prompt.
    rules.keyTyped = [this](QLineEdit *, const QString &key) {
        forms::KeyResult r = classforms::judgeCountKey(m_kind, key, m_store.prompts());
        // The box holds one digit: a new one takes the old one's place.
        if (r.action == forms::KeyAction::Accept && r.replacement.isEmpty() && key.size() == 1 && key.at(0).isDigit())
            r.replacement = key;
        return r;
    };
    // setText does not emit textEdited, so a replacement is passed to judgeCountEdited explicitly.
    rules.type = [this](QLineEdit *box, const QString &replacement) {
        box->setText(replacement);
        judgeCountEdited(replacement);
    };
    auto *filter = new FieldFilter(this, rules);
    filter->watch(m_judgeCount);
    connect(m_judgeCount, &QLineEdit::textEdited, this, &ClassDataDialog::judgeCountEdited);
    // DateBox is connected here as a line edit. These three boxes only mark the form dirty.
    for (QLineEdit *box : {m_identifier, m_description, static_cast<QLineEdit *>(m_date)})
        connect(box, &QLineEdit::textEdited, this, [this] { m_dirty = true; });
    connect(m_judges, &JudgePanel::edited, this, [this] { m_dirty = true; });
    // activated fires only on a user's choice, so the setCurrentIndex calls in showForm do not
    // mark the form dirty.
    connect(m_colour, &QComboBox::activated, this, [this] { m_dirty = true; });
    connect(m_section, &QComboBox::activated, this, [this] { m_dirty = true; });

    auto *buttons = new QHBoxLayout;
    auto place = [&](QPushButton *b) { buttons->addWidget(b); };
    // Navigation, Delete and Ranking exist only when browsing a list. A new-class dialog gets only
    // Edit, Post, Cancel and Close.
    if (kind == Kind::ClassData) {
        place(addButton(QStringLiteral("|<"), tr("First"), &ClassDataDialog::first));
        place(addButton(QStringLiteral("<"), tr("Prior"), &ClassDataDialog::prior));
        place(addButton(QStringLiteral(">"), tr("Next"), &ClassDataDialog::next));
        place(addButton(QStringLiteral(">|"), tr("Last"), &ClassDataDialog::last));
        place(addButton(QStringLiteral("-"), tr("Delete"), &ClassDataDialog::deleteClass));
    }
    place(addButton(tr("&Edit"), tr("Edit"), &ClassDataDialog::edit));
    place(addButton(QStringLiteral("\u2713 &Post"), tr("Post"), &ClassDataDialog::postClicked));
    place(addButton(QStringLiteral("x C&ancel"), tr("Cancel"), &ClassDataDialog::cancelEdit));
    buttons->addStretch();
    if (kind == Kind::ClassData)
        place(addButton(QStringLiteral("&Ranking Results"), tr("Ranking Results"), &ClassDataDialog::rank));
    // Close is added to m_buttons by hand so that button("Close") finds it. setEditing leaves it
    // enabled in every state.
    auto *close = new QPushButton(tr("&Close"), this);
    close->setAutoDefault(true);
    close->setObjectName(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &ClassDataDialog::reject);
    m_buttons << close;
    buttons->addWidget(close);

    auto *top = new QHBoxLayout;
    top->addLayout(boxes);
    top->addWidget(m_judges, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new QLabel(classforms::kReduceJudgesNote, this));
    if (kind == Kind::ClassData) {
        m_instruction = new QLabel(classforms::kClassDataInstruction + QLatin1Char('\n') + classforms::kDeletionNote, this);
        m_instruction->setWordWrap(true);
        layout->addWidget(m_instruction);
    }
    layout->addLayout(buttons);

    setTabOrder(m_date, m_identifier);
    setTabOrder(m_identifier, m_description);
    setTabOrder(m_description, m_judgeCount);
    setTabOrder(m_judgeCount, m_judges->firstBox());
    EnterNavigation::install(this);
    boxlook::sizeBoxesForFields(this);
}

QPushButton *ClassDataDialog::addButton(const QString &text, const QString &name, void (ClassDataDialog::*slot)())
{
    auto *b = new QPushButton(text, this);
    // The object name is the key that button() and setEditing() use; button() returns the first
    // match.
    b->setObjectName(name);
    b->setToolTip(name);
    b->setAccessibleName(name);
    b->setAutoDefault(true);
    connect(b, &QPushButton::clicked, this, slot);
    m_buttons << b;
    return b;
}

QPushButton *ClassDataDialog::button(const QString &name) const
{
    for (QPushButton *b : m_buttons) {
        if (b->objectName() == name)
            return b;
    }
    return nullptr;
}

void ClassDataDialog::setClasses(const QList<qint64> &classes, int current)
{
    m_classes = classes;
    load(current);
}

void ClassDataDialog::startNewClass(const QDate &date, const std::optional<classforms::SheetOrigin> &origin)
{
    m_origin = origin;
    m_form = classforms::newClass(m_store, date);
    showForm();
    setEditing(true);
    m_identifier->setFocus();
}

void ClassDataDialog::setDescriptionLocked(bool locked)
{
    m_descriptionLocked = locked;
    setEditing(m_editing);
}

void ClassDataDialog::load(int index)
{
    // Browsing is ignored while editing, so unsaved edits are never replaced. The index is
    // clamped, so Prior at the first class simply reloads it.
    if (m_classes.isEmpty() || m_editing)
        return;
    index = qBound(0, index, int(m_classes.size()) - 1);
    std::optional<classforms::ClassForm> form;
    // If the read leaves form empty, the previous class stays on screen and m_current is
    // unchanged.
    rowrules::guarded(m_store, [&] {
        form = classforms::load(m_store, m_classes.at(index));
        return Outcome::Done;
    });
    if (!form)
        return;
    m_current = index;
    m_form = *form;
    showForm();
    setEditing(false);
}

void ClassDataDialog::showForm()
{
    m_date->setText(m_form.date);
    // The raw text is shown first; a date that formats can parse also sets the DateBox's date.
    if (const auto d = formats::parseDate(m_form.date))
        m_date->setDate(*d);
    m_identifier->setText(m_form.identifier);
    m_description->setText(m_form.description);
    m_judgeCount->setText(m_form.numberOfJudges);
    const int colour = m_colour->findData(classcolours::colourOf(m_form.colour).name);
    // An unknown colour or section falls back to the first entry rather than leaving the combo
    // empty.
    m_colour->setCurrentIndex(qMax(0, colour));
    m_section->setCurrentIndex(qMax(0, m_section->findText(m_form.sectionDefault.trimmed())));
    m_judges->setRows(m_form.judges);
    m_judges->setCount(m_form.judgeCount(), false);
    // Filling the boxes is not a user edit, so the dirty flag is cleared last.
    m_dirty = false;
}

void ClassDataDialog::readBoxes()
{
    // A date the DateBox can read is stored in the standard format; otherwise the typed text is
    // kept as it is.
    if (const auto d = m_date->date())
        m_form.date = formats::date(*d);
    else
        m_form.date = m_date->text();
    m_form.identifier = m_identifier->text();
    m_form.description = m_description->text();
    m_form.numberOfJudges = m_judgeCount->text();
    m_form.judges = m_judges->rows();
    // Once set, judgesPicked stays true across reads until a successful post clears it.
    m_form.judgesPicked = m_form.judgesPicked || m_judges->judgesPicked();
    m_form.colour = classcolours::storedName(m_colour->currentData().toString());
    m_form.sectionDefault = m_section->currentText();
}

void ClassDataDialog::setEditing(bool editing)
{
    m_editing = editing;
    // Date and identifier are open only for a new class that has no classFcc yet. Once saved, a
    // class keeps both.
    const bool newUnposted = m_kind == Kind::NewClass && m_form.classFcc == 0;
    m_date->setEnabled(editing && newUnposted);
    m_identifier->setEnabled(editing && newUnposted);
    m_description->setEnabled(editing && !m_descriptionLocked);
    for (QWidget *w : {static_cast<QWidget *>(m_judgeCount), static_cast<QWidget *>(m_colour),
                       static_cast<QWidget *>(m_section)})
        w->setEnabled(editing);
    m_judges->setEditable(editing);
    for (QPushButton *b : std::as_const(m_buttons)) {
        const QString n = b->objectName();
        if (n == QLatin1String("Post") || n == QLatin1String("Cancel"))
            b->setEnabled(editing);
        else if (n == QLatin1String("Edit"))
            b->setEnabled(!editing && (m_kind == Kind::ClassData || !newUnposted));
        else if (n != QLatin1String("Close"))
            b->setEnabled(!editing);
    }
}

void ClassDataDialog::edit()
{
    setEditing(true);
    if (m_description->isEnabled())
        m_description->setFocus();
    else
        m_judgeCount->setFocus();
}

bool ClassDataDialog::post()
{
    // When not editing there is nothing to save, and done() treats that as success.
    if (!m_editing)
        return true;
    readBoxes();
    const Outcome outcome = m_kind == Kind::NewClass ? classforms::saveNewClass(m_store, m_form, m_origin)
                                                     : classforms::saveClassData(m_store, m_form);
    if (outcome != Outcome::Done) {
        // A failed save of a new class with a blank identifier returns focus to the identifier
        // box.
        if (m_kind == Kind::NewClass && m_form.identifier.trimmed().isEmpty())
            m_identifier->setFocus();
        return false;
    }
    // Picked judges are cleared in both the panel and the form, so a later close is not
    // questioned.
    m_judges->resetPicked();
    m_form.judgesPicked = false;
    m_dirty = false;
    setEditing(false);
    if (m_kind == Kind::ClassData) {
        // A class from the list is reread from the store by id. A new class redisplays the form as
        // the save left it.
        load(m_current);
    } else {
        showForm();
        setEditing(false);
    }
    if (QPushButton *close = button(QStringLiteral("Close")))
        close->setFocus();
    return true;
}

void ClassDataDialog::cancelEdit()
{
    // A new class that was never posted closes at once. QDialog::done is called directly, which
    // skips this class's own close checks.
    if (m_kind == Kind::NewClass && m_form.classFcc == 0) {
        m_editing = false;
        m_dirty = false;
        QDialog::done(QDialog::Rejected);
        return;
    }
    m_editing = false;
    if (m_kind == Kind::ClassData) {
        load(m_current);
    } else {
        // A posted new class is reread by classFcc. If that read fails, the form as last shown is
        // put back, since typing alone never changes m_form.
        if (const auto reread = classforms::load(m_store, m_form.classFcc))
            m_form = *reread;
        showForm();
        setEditing(false);
    }
}

void ClassDataDialog::deleteClass()
{
    if (m_current < 0 || m_current >= m_classes.size())
        return;
    if (classforms::deleteClass(m_store, m_classes.at(m_current)) != Outcome::Done)
        return;
    // The class is removed from the list only after the store confirms the delete. Removing the
    // last class closes the dialog as accepted; otherwise the same position, or the new last one,
    // is loaded.
    m_classes.removeAt(m_current);
    if (m_classes.isEmpty()) {
        QDialog::done(QDialog::Accepted);
        return;
    }
    load(qMin(m_current, int(m_classes.size()) - 1));
}

void ClassDataDialog::rank()
{
    // Ranking needs a date that can be parsed; with none, the button does nothing.
    const auto date = formats::parseDate(m_form.date);
    if (date)
        ranking::rankClass(m_store, *date, m_form.identifier);
}

void ClassDataDialog::judgeCountEdited(const QString &text)
{
    // Text that is not a number gives 0 from toInt, so it and any count outside 1..kMaxJudges
    // leave the panel as it is.
    const int n = text.trimmed().toInt();
    if (n < 1 || n > judgerows::kMaxJudges)
        return;
    m_judges->setCount(n, true);
    m_dirty = true;
}

void ClassDataDialog::done(int result)
{
    // Unsaved edits while editing: Class Data refuses the close outright. A new class asks Yes, No
    // or Cancel. Yes posts first and stays open if the post fails; No closes without saving.
    if (m_editing && (m_dirty || m_judges->judgesPicked())) {
        if (m_kind == Kind::ClassData) {
            m_store.prompts().error(classforms::kClassDataCloseRefused);
            return;
        }
        const Answer answer =
            m_store.prompts().confirm(classforms::kNewClassCloseQuestion, Button::Yes | Button::No | Button::Cancel);
        if (answer == Button::Cancel)
            return;
        if (answer == Button::Yes && !post())
            return;
    }
    QDialog::done(result);
}

} // namespace rw
