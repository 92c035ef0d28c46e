/*
 * Dialog for keeping the register of teams, with a searchable, steppable list on the left and the
 * current team's fields on the right. m_mode holds one of three modes. Browsing shows the current
 * row through showCurrent with the boxes locked. Inserting and Editing unlock the boxes and lock
 * the list until Accept saves through saveTeam, or Cancel shows the stored team again. reload
 * refills m_teams and the grid model together, so a grid row indexes m_teams directly. Closing
 * with a change pending runs Accept first.
 */
#include "teamnameswindow.h"

#include "datastore.h"
#include "enternavigation.h"
#include "fieldfilter.h"
#include "formats.h"
#include "teamregister.h"
#include "textgridmodel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {

const QString kHelp = QStringLiteral(
    "Use the buttons and box on the left to locate the required Team. Then use the buttons below or double click on "
    "the name in the table to edit the information held for the selected Team.");

// The boxes' labels: the field names as the register shows them.
QString labelOf(const QString &field)
{
    return field == QLatin1String("TeamName") ? QStringLiteral("Team Name") : field;
}

} // namespace

TeamNamesWindow::TeamNamesWindow(DataStore &store, QWidget *parent) : QDialog(parent), m_store(store)
{
    setWindowTitle(teams::kRegisterCaption);
    auto *layout = new QHBoxLayout(this);

    // Left: finding a team.
    auto *left = new QVBoxLayout;
    auto *help = new QLabel(kHelp, this);
    help->setWordWrap(true);
    left->addWidget(help);
    auto *searchLabel = new QLabel(tr("Enter the first letters of the Team Name"), this);
    m_search = new QLineEdit(this);
    searchLabel->setBuddy(m_search);
    left->addWidget(searchLabel);
    left->addWidget(m_search);
    auto *navigator = new QHBoxLayout;
    // Steps -2 and 2 jump to the first and last rows; -1 and 1 move one row, held within the list.
    // Prior on row 0 gives clamp(-1, 0, last) = 0.
    const QList<std::pair<QString, int>> moves{{tr("First"), -2}, {tr("Prior"), -1}, {tr("Next"), 1}, {tr("Last"), 2}};
    for (const auto &[caption, step] : moves) {
        auto *b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        navigator->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, step = step] {
            if (m_mode != Mode::Browsing || m_teams.isEmpty())
                return;
            const int last = int(m_teams.size()) - 1;
            // With no current row, steps count from row 0.
            const int now = std::max(0, m_list->currentIndex().row());
            const int row = step == -2 ? 0 : step == 2 ? last : std::clamp(now + step, 0, last);
            m_list->selectRow(row);
        });
    }
    left->addLayout(navigator);
    m_model = new TextGridModel({QStringLiteral("Team Name")}, this);
    m_list = new QTableView(this);
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setTabKeyNavigation(false);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    left->addWidget(m_list, 1);
    layout->addLayout(left, 1);

    // Right: the team's boxes and the commands.
    auto *right = new QVBoxLayout;
    auto *form = new QFormLayout;
    m_salutation = new QComboBox(this);
    m_salutation->addItems(teams::kSalutations);
    // The form follows kTeamFields' order. Salutation uses the combo box; every other field gets a
    // line edit in m_boxes under its field name, which later code uses to read and fill it.
    for (const QString &field : teams::kTeamFields) {
        auto *label = new QLabel(labelOf(field) + QLatin1Char(':'), this);
        QWidget *editor = nullptr;
        if (field == QLatin1String("Salutation")) {
            editor = m_salutation;
        } else {
            auto *box = new QLineEdit(this);
            box->setMaxLength(field == QLatin1String("Email") ? 100 : field == QLatin1String("TeamName") ? 72 : 48);
            m_boxes.insert(field, box);
            editor = box;
        }
        label->setBuddy(editor);
        form->addRow(label, editor);
    }
    // Key and dates are shown as labels and are never edited here.
    m_key = new QLabel(this);
    m_created = new QLabel(this);
    m_lastUsed = new QLabel(this);
    form->addRow(tr("Key:"), m_key);
    form->addRow(QStringLiteral("DateCreated:"), m_created);
    form->addRow(QStringLiteral("DateLastUsed:"), m_lastUsed);
    right->addLayout(form);
    auto *buttons = new QHBoxLayout;
    // The captions are also the keys button() looks up. Renaming one means changing each button()
    // call, because an unknown caption finds nullptr.
    for (const QString &caption : {QStringLiteral("&Insert"), QStringLiteral("&Edit"), QStringLiteral("Ca&ncel"),
                                   QStringLiteral("&Accept"), QStringLiteral("&Delete"), QStringLiteral("&Close")}) {
        auto *b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        m_buttons << b;
    }
    right->addLayout(buttons);
    right->addStretch();
    layout->addLayout(right, 1);

    connect(button(QStringLiteral("&Insert")), &QPushButton::clicked, this, &TeamNamesWindow::insertTeam);
    connect(button(QStringLiteral("&Edit")), &QPushButton::clicked, this, &TeamNamesWindow::editTeam);
    connect(button(QStringLiteral("Ca&ncel")), &QPushButton::clicked, this, &TeamNamesWindow::cancelChange);
    connect(button(QStringLiteral("&Accept")), &QPushButton::clicked, this, &TeamNamesWindow::acceptChange);
    connect(button(QStringLiteral("&Delete")), &QPushButton::clicked, this, &TeamNamesWindow::deleteTeam);
    connect(button(QStringLiteral("&Close")), &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTableView::doubleClicked, this, &TeamNamesWindow::editTeam);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &typed) {
        // A negative row from nearestTeam, or any match while changing, leaves the selection
        // alone.
        const int row = teams::nearestTeam(m_teams, typed);
        if (row >= 0 && m_mode == Mode::Browsing)
            m_list->selectRow(row);
    });

    // A small letter typed into an empty name box becomes a capital.
    FieldFilter::Rules rules;
    // The filter acts only while inserting or editing. keyTyped finds the box's field name by
    // reverse lookup in m_boxes, and only fields in kCapitalFields are changed.
    rules.active = [this](QLineEdit *) { return m_mode != Mode::Browsing; };
    rules.keyTyped = [this](QLineEdit *box, const QString &key) {
        return teams::kCapitalFields.contains(m_boxes.key(box)) ? forms::capitalFirst(key, box->text())
                                                               : forms::KeyResult{};
    };
    auto *filter = new FieldFilter(this, rules);
    for (QLineEdit *box : std::as_const(m_boxes))
        filter->watch(box);
    EnterNavigation::install(this);

    // The list is filled before the current-row signal is connected, so showCurrent is called by
    // hand. setMode comes after reload because Edit and Delete depend on m_teams being non-empty.
    reload(0);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TeamNamesWindow::showCurrent);
    showCurrent();
    setMode(Mode::Browsing);
    m_search->setFocus();
}

QPushButton *TeamNamesWindow::button(const QString &caption) const
{
    for (QPushButton *b : m_buttons)
        if (b->text() == caption)
            return b;
    return nullptr;
}

qint64 TeamNamesWindow::currentTeam() const
{
    // Callers treat 0 as no team selected.
    return m_model->key(m_list->currentIndex().row());
}

void TeamNamesWindow::reload(qint64 teamToShow)
{
    m_teams = teams::registerOrder(m_store.db());
    QList<TextGridModel::Row> rows;
    for (const TeamRow &t : std::as_const(m_teams))
        rows.append({t.teamFcc, {t.teamName}});
    m_model->setRows(rows);
    if (!m_teams.isEmpty())
        m_list->selectRow(std::max(0, m_model->rowOfKey(teamToShow)));
    showCurrent();
}

void TeamNamesWindow::showCurrent()
{
    const int row = m_list->currentIndex().row();
    // With no current row, an empty TeamRow blanks every box and label.
    const TeamRow team = row >= 0 && row < m_teams.size() ? m_teams.at(row) : TeamRow{};
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        it.value()->setText(teams::fieldText(team, it.key()));
    // A salutation not in kSalutations gives indexOf -1, which shows the first entry.
    m_salutation->setCurrentIndex(std::max(0, int(teams::kSalutations.indexOf(team.salutation))));
    m_key->setText(team.teamFcc ? QString::number(team.teamFcc) : QString());
    m_created->setText(team.dateCreated.isValid() ? formats::date(team.dateCreated) : QString());
    m_lastUsed->setText(team.dateLastUsed.isValid() ? formats::date(team.dateLastUsed) : QString());
}

void TeamNamesWindow::setMode(Mode mode)
{
    m_mode = mode;
    const bool changing = mode != Mode::Browsing;
    for (QLineEdit *box : std::as_const(m_boxes))
        box->setEnabled(changing);
    m_salutation->setEnabled(changing);
    button(QStringLiteral("Ca&ncel"))->setEnabled(changing);
    button(QStringLiteral("&Accept"))->setEnabled(changing);
    // Insert is enabled whenever the list is browsed. Edit and Delete also need at least one team.
    for (const QString &c : {QStringLiteral("&Insert"), QStringLiteral("&Edit"), QStringLiteral("&Delete")})
        button(c)->setEnabled(!changing && (c == QLatin1String("&Insert") || !m_teams.isEmpty()));
    m_list->setEnabled(!changing);
    m_search->setEnabled(!changing);
}

void TeamNamesWindow::insertTeam()
{
    if (m_mode != Mode::Browsing)
        return;
    for (QLineEdit *box : std::as_const(m_boxes))
        box->clear();
    m_salutation->setCurrentIndex(0);
    m_key->clear();
    m_created->clear();
    m_lastUsed->clear();
    setMode(Mode::Inserting);
    m_boxes.value(QStringLiteral("TeamName"))->setFocus();
}

void TeamNamesWindow::editTeam()
{
    if (m_mode != Mode::Browsing || currentTeam() == 0)
        return;
    setMode(Mode::Editing);
    // Editing puts the cursor in Surname rather than the name box.
    m_boxes.value(QStringLiteral("Surname"))->setFocus();
}

void TeamNamesWindow::cancelChange()
{
    if (m_mode == Mode::Browsing)
        return;
    setMode(Mode::Browsing);
    showCurrent();
    m_list->setFocus();
}

bool TeamNamesWindow::acceptChange()
{
    if (m_mode == Mode::Browsing)
        return true;
    QVariantMap fields;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        fields.insert(it.key(), it.value()->text());
    fields.insert(QStringLiteral("Salutation"), m_salutation->currentText());
    // Editing passes the current team's key; inserting passes none.
    const std::optional<qint64> key = teams::saveTeam(
        m_store, m_mode == Mode::Editing ? std::optional<qint64>(currentTeam()) : std::nullopt, fields);
    // A refused save keeps the mode and the typed values so they can be corrected.
    if (!key) {
        m_boxes.value(QStringLiteral("TeamName"))->setFocus();
        return false;
    }
    setMode(Mode::Browsing);
    reload(*key);
    m_list->setFocus();
    return true;
}

void TeamNamesWindow::deleteTeam()
{
    if (m_mode != Mode::Browsing || currentTeam() == 0)
        return;
    // The row is taken before deletion so the next team to show can be found. Deleting row 2 of
    // rows 0..4 shows the team from row 3; deleting row 4 shows the one from row 3.
    const int row = m_list->currentIndex().row();
    if (teams::deleteTeam(m_store, currentTeam()) == Outcome::Done) {
        reload(m_model->key(row + 1 < m_model->rowCount() ? row + 1 : row - 1));
        // setMode runs after reload so Edit and Delete turn off if the list is now empty.
        setMode(Mode::Browsing);
    }
    m_list->setFocus();
}

void TeamNamesWindow::done(int result)
{
    // A pending insert or edit is saved on closing, with Accept's checks; a
    // refusal keeps the window open.
    if (m_mode != Mode::Browsing && !acceptChange())
        return;
    // Close, Escape and closing the window all reach done, so each of them goes through the check
    // above.
    QDialog::done(result);
}

} // namespace rw
