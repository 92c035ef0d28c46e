/*
 * Converts a show's dressage classes into an event by listing the show's classes and adding Show
 * Jumping and Cross Country classes to them. When the show already has non-dressage classes, the
 * dialog first offers only to delete them through ec::deleteCompanions. Otherwise it shows the
 * discipline start time, gaps, entry intervals and arenas, seeded from ec::defaultSettings, and
 * passes them to ec::generate. Success sets m_generated, which hides the settings, stops the red
 * marking in the grid and lets a double click or Enter on a row open the class editor. fillGrid
 * re-reads the store after each change, so the grid always shows the stored classes.
 */
#include "conversionwindow.h"

#include "classrow.h"
#include "datastore.h"
#include "formats.h"
#include "rowenterfilter.h"

#include <QApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

namespace rw::workbooks {

namespace ec = eventconversion;

namespace {

// A box that takes digits (and Backspace) only; any other key is said.
class DigitsFilter : public QObject {
public:
    // The prompts are held by reference, so they must outlive the filter.
    DigitsFilter(Prompts &prompts, QObject *parent) : QObject(parent), m_prompts(prompts) {}

protected:
    // A key whose first text character is printable but not a digit is reported and swallowed, so
    // typing "a" shows "Invalid input a" and inserts nothing. Backspace, arrows and Tab carry
    // empty or non-printable text and pass through.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            const QString text = key->text();
            if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isDigit()) {
                m_prompts.error(QStringLiteral("Invalid input ") + text);
                return true;
            }
        }
        // Non-key events and accepted keys go on to normal handling.
        return QObject::eventFilter(watched, event);
    }

private:
    Prompts &m_prompts;
};

} // namespace

ConversionWindow::ConversionWindow(DataStore &store, qint64 showIndex, ClassEditorHooks hooks, QWidget *parent)
    : QDialog(parent), m_store(store), m_show(showIndex), m_hooks(std::move(hooks))
{
    setWindowTitle(QStringLiteral("Convert Dressage show to an Event"));
    auto *layout = new QVBoxLayout(this);
    m_grid = new QTableWidget(this);
    m_grid->setColumnCount(8);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Class"), QStringLiteral("Start Time"),
                                       QStringLiteral("Arena Name"), QStringLiteral("Class Description"),
                                       QStringLiteral("Class Sponsor"), QStringLiteral("Test Length"),
                                       QStringLiteral("Judging Time")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(m_grid, 1);
    // Double click and Enter both reach editClassAt, which does nothing until the classes have
    // been generated.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { editClassAt(row); });
    m_grid->installEventFilter(new RowEnterFilter([this] { editClassAt(m_grid->currentRow()); }, this));

    m_found = new QFrame(this);
    auto *foundLayout = new QHBoxLayout(m_found);
    foundLayout->addWidget(new QLabel(QStringLiteral("ShowJumping and Cross Country classes found and will be deleted"),
                                      m_found), 1);
    m_deleteOk = new QPushButton(QStringLiteral("OK"), m_found);
    foundLayout->addWidget(m_deleteOk);
    layout->addWidget(m_found);
    connect(m_deleteOk, &QPushButton::clicked, this, &ConversionWindow::deleteCompanions);

    const ec::Settings defaults = ec::defaultSettings(store, showIndex);
    // One filter serves every number box and the time box, and it is parented to the dialog so it
    // lives as long as they do.
    auto *digits = new DigitsFilter(store.prompts(), this);
    // The lambda captures the filter by reference and is used only while the constructor runs.
    const auto numberBox = [&](int value, QWidget *parentBox) {
        auto *edit = new QLineEdit(QString::number(value), parentBox);
        // Four characters cap each value at 9999.
        edit->setMaxLength(4);
        edit->installEventFilter(digits);
        return edit;
    };
    auto *settingsRow = new QHBoxLayout;
    auto *times = new QGroupBox(QStringLiteral("Discipline Start Times and Intervals"), this);
    auto *timesForm = new QFormLayout(times);
    m_dressageStart = new QLineEdit(times);
    // The mask fills unset digits with '_', which settings() then reads as an invalid time.
    m_dressageStart->setInputMask(QStringLiteral("99:99;_"));
    // A default start time that is not valid is shown as 00:00.
    m_dressageStart->setText(formats::time(defaults.dressageStart.isValid() ? defaults.dressageStart : QTime(0, 0)));
    m_dressageStart->installEventFilter(digits);
    m_sjGap = numberBox(defaults.sjGap, times);
    m_sjGap->setToolTip(QStringLiteral("Target interval in minutes between Dressage and Show Jumping"));
    m_xcGap = numberBox(defaults.xcGap, times);
    m_xcGap->setToolTip(QStringLiteral("Target interval in minutes between Show Jumping and Cross Country"));
    timesForm->addRow(QStringLiteral("Dressage:"), m_dressageStart);
    timesForm->addRow(QStringLiteral("Show Jumping:"), m_sjGap);
    timesForm->addRow(QStringLiteral("Cross Country:"), m_xcGap);
    auto *intervals = new QGroupBox(QStringLiteral("Entry Intervals"), this);
    auto *intervalsForm = new QFormLayout(intervals);
    intervalsForm->addRow(new QLabel(QStringLiteral("Dressage:  As per class"), intervals));
    m_sjInterval = numberBox(defaults.sjInterval, intervals);
    m_xcInterval = numberBox(defaults.xcInterval, intervals);
    intervalsForm->addRow(QStringLiteral("Show Jumping:"), m_sjInterval);
    intervalsForm->addRow(QStringLiteral("Cross Country:"), m_xcInterval);
    auto *arenas = new QGroupBox(QStringLiteral("Arenas"), this);
    auto *arenasForm = new QFormLayout(arenas);
    arenasForm->addRow(new QLabel(QStringLiteral("Dressage:  As per class"), arenas));
    m_sjArena = new QLineEdit(defaults.sjArena, arenas);
    m_xcArena = new QLineEdit(defaults.xcArena, arenas);
    m_sjArena->setMaxLength(12); // the class's arena field
    m_xcArena->setMaxLength(12);
    arenasForm->addRow(QStringLiteral("Show Jumping:"), m_sjArena);
    arenasForm->addRow(QStringLiteral("Cross Country:"), m_xcArena);
    // Each row that has a label gets its field as buddy, so the label's mnemonic focuses the
    // field. The "As per class" rows were added as a single widget, have no label item, and are
    // skipped.
    for (QFormLayout *form : {timesForm, intervalsForm, arenasForm})
        for (int r = 0; r < form->rowCount(); ++r)
            if (auto *label = qobject_cast<QLabel *>(form->itemAt(r, QFormLayout::LabelRole)
                                                         ? form->itemAt(r, QFormLayout::LabelRole)->widget()
                                                         : nullptr))
                label->setBuddy(form->itemAt(r, QFormLayout::FieldRole)->widget());
    m_settingBoxes = {times, intervals, arenas};
    for (QGroupBox *box : std::as_const(m_settingBoxes)) {
        // The settings stay read-only until the Change button is pressed.
        box->setEnabled(false);
        settingsRow->addWidget(box);
    }
    layout->addLayout(settingsRow);

    m_closing = new QLabel(QStringLiteral("To allocate start times to all entries please run Manage Start Times from "
                                          "the Show Menu\nDouble click on a class below to set class specific "
                                          "parameters and descriptions\nIt would be helpful if jump heights are added "
                                          "to SJ and XC class descriptions"),
                           this);
    m_closing->hide();
    layout->addWidget(m_closing);

    auto *buttons = new QHBoxLayout;
    m_change = new QPushButton(QStringLiteral("Change Intervals, Discipline Start Times and/or Arenas"), this);
    m_generate = new QPushButton(QStringLiteral("Generate SJ and XC Classes"), this);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    buttons->addWidget(m_change);
    buttons->addStretch();
    buttons->addWidget(m_generate);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    m_status = new QLabel(this);
    layout->addWidget(m_status);
    connect(m_change, &QPushButton::clicked, this, [this] {
        for (QGroupBox *box : std::as_const(m_settingBoxes)) {
            box->setEnabled(true);
            // The values in bold; the labels keep the width they were laid out for.
            for (QLineEdit *edit : box->findChildren<QLineEdit *>()) {
                QFont f = edit->font();
                f.setBold(true);
                edit->setFont(f);
            }
        }
        // Focus goes to the Show Jumping entry interval with its text selected, ready to be
        // overwritten.
        m_sjInterval->setFocus();
        m_sjInterval->selectAll();
    });
    connect(m_generate, &QPushButton::clicked, this, &ConversionWindow::generate);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    fillGrid();
    const QList<ClassRow> classes = ClassRow::ofShow(store.db(), showIndex);
    // A single class whose identifier is not a dressage one is enough to switch the dialog to the
    // delete panel instead of the settings.
    showFound(std::any_of(classes.cbegin(), classes.cend(),
                          [](const ClassRow &c) { return !ec::isDressageIdentifier(c.identifier); }));
    resize(1100, 600);
}

QString ConversionWindow::statusText() const
{
    return m_status->text();
}

void ConversionWindow::fillGrid()
{
    QList<ClassRow> classes = ClassRow::ofShow(m_store.db(), m_show);
    // Rows are ordered by classFcc, whatever order the store returns.
    std::sort(classes.begin(), classes.end(), [](const ClassRow &a, const ClassRow &b) { return a.classFcc < b.classFcc; });
    m_grid->setRowCount(int(classes.size()));
    for (int r = 0; r < classes.size(); ++r) {
        const ClassRow &c = classes.at(r);
        const QStringList cells{formats::date(c.date), c.identifier, formats::time(c.startTime), c.arenaName,
                                c.description, c.sponsor, c.numberText(ClassRow::Number::TestLength),
                                c.numberText(ClassRow::Number::JudgingTime)};
        // Before generation, red marks the non-dressage classes that the delete panel will remove.
        // After generation no row is red.
        const bool red = !m_generated && !ec::isDressageIdentifier(c.identifier);
        for (int col = 0; col < cells.size(); ++col) {
            auto *item = new QTableWidgetItem(cells.at(col));
            // Every cell carries the class key, and editClassAt reads it from column 0.
            item->setData(Qt::UserRole, c.classFcc);
            if (red)
                item->setForeground(Qt::red);
            m_grid->setItem(r, col, item);
        }
    }
}

// Shows either the delete panel or the settings with Change and Generate, never both, and moves
// focus to that panel's main button.
void ConversionWindow::showFound(bool found)
{
    m_found->setVisible(found);
    m_change->setVisible(!found);
    m_generate->setVisible(!found);
    for (QGroupBox *box : std::as_const(m_settingBoxes))
        box->setVisible(!found);
    if (found) {
        m_status->setText(QStringLiteral("ShowJumping and Cross Country classes found and will be deleted"));
        m_deleteOk->setFocus();
    } else {
        m_generate->setFocus();
    }
}

void ConversionWindow::deleteCompanions()
{
    m_status->setText(QStringLiteral("Deleting Jumping and XCountry classes"));
    // If deletion does not finish, the status keeps saying "Deleting" and the delete panel stays
    // up.
    if (ec::deleteCompanions(m_store, m_show) != Outcome::Done)
        return;
    m_status->setText(QStringLiteral("Jumping and XCountry classes deleted"));
    fillGrid();
    showFound(false);
}

ec::Settings ConversionWindow::settings() const
{
    ec::Settings s;
    // An entry with a blank, such as "9_:30", or an out-of-range one, such as "25:00", gives an
    // invalid QTime.
    s.dressageStart = QTime::fromString(m_dressageStart->text(), QStringLiteral("hh:mm"));
    // An empty or non-numeric box reads as 0.
    s.sjGap = m_sjGap->text().toInt();
    s.xcGap = m_xcGap->text().toInt();
    s.sjInterval = m_sjInterval->text().toInt();
    s.xcInterval = m_xcInterval->text().toInt();
    s.sjArena = m_sjArena->text();
    s.xcArena = m_xcArena->text();
    return s;
}

void ConversionWindow::generate()
{
    const ec::Settings s = settings();
    // An invalid start time is reported and nothing is generated or disabled.
    if (!s.dressageStart.isValid()) {
        m_store.prompts().error(QStringLiteral("Invalid Time ") + m_dressageStart->text());
        return;
    }
    m_status->setText(QStringLiteral("Creating ShowJumping and Cross Country classes"));
    // The boxes are disabled for the run. On failure only Change is re-enabled, so the user must
    // press it again to edit the values.
    for (QGroupBox *box : std::as_const(m_settingBoxes))
        box->setEnabled(false);
    m_change->setEnabled(false);
    // The wait cursor is restored before the outcome is checked, so every return path leaves the
    // normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome o = ec::generate(m_store, m_show, s);
    QApplication::restoreOverrideCursor();
    if (o != Outcome::Done) {
        m_change->setEnabled(true);
        return;
    }
    // m_generated is set before fillGrid, so the refilled grid has no red rows and becomes
    // editable.
    m_generated = true;
    m_status->setText(QStringLiteral("ShowJumping and Cross Country classes created"));
    for (QGroupBox *box : std::as_const(m_settingBoxes))
        box->hide();
    m_found->hide();
    m_change->hide();
    m_generate->hide();
    m_closing->show();
    fillGrid();
    Message m;
    m.kind = MessageKind::Information;
    m.text = ec::createdMessage();
    m.helpTopic = 6391;
    m_store.prompts().ask(m);
    m_close->setFocus();
}

void ConversionWindow::editClassAt(int row)
{
    // Nothing happens before generation, or when there is no current row (-1).
    if (!m_generated || row < 0)
        return;
    const qint64 classFcc = m_grid->item(row, 0)->data(Qt::UserRole).toLongLong();
    // The grid is reloaded only when the editor reports a change.
    if (ClassDetailsDialog::editClass(m_store, classFcc, ClassEditorKind::ClassDetails, nullptr, m_hooks, this))
        fillGrid();
}

} // namespace rw::workbooks
