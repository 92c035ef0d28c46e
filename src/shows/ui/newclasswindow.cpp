/*
 * Shows one show's classes, ordinary or grouping depending on the mode, and asks whether to add
 * another. Each press of Yes reads the show's default section, asks for an arena and section
 * through m_askArena, and calls newclass::addClass. On success it counts the class, reloads the
 * list and selects the new row. m_askArena defaults to a modal ArenaDialog, and setArenaAsker can
 * replace it.
 */
#include "newclasswindow.h"

#include "arenadialog.h"
#include "classcolourui.h"
#include "classlistmodel.h"
#include "datastore.h"
#include "sql.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

NewClassWindow::NewClassWindow(DataStore &store, int showIndex, newclass::Mode mode, QWidget *parent)
    : QDialog(parent), m_store(store), m_show(showIndex), m_mode(mode)
{
    setWindowTitle(newclass::kCaption);
    setProperty("helpTopic", newclass::kHelpTopic);
    m_model = new ClassListModel(store.db(), this);
    m_model->setColourPainter(classcolourui::forRole);
    // The grouping mode lists only grouping classes; every other mode lists ordinary ones.
    m_model->load(showIndex, mode == newclass::Mode::Grouping ? ClassListModel::Filter::Grouping
                                                                : ClassListModel::Filter::Ordinary);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->resizeColumnsToContents();
    // Selecting the last row makes the latest class's arena the default for the first added class.
    if (m_model->rowCount() > 0)
        m_grid->selectRow(m_model->rowCount() - 1);

    auto *question = new QLabel(newclass::kQuestion, this);
    question->setWordWrap(true);
    question->setBuddy(m_grid);
    m_yes = new QPushButton(QStringLiteral("Yes"), this);
    m_no = new QPushButton(QStringLiteral("No"), this);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    m_yes->setDefault(true);
    m_no->setAutoDefault(false);
    close->setAutoDefault(false);
    connect(m_yes, &QPushButton::clicked, this, &NewClassWindow::addClass);
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // The result of exec is not examined. The dialog's arena and section are returned as they
    // stand when it closes.
    m_askArena = [this](const QString &arena, const QString &section) {
        ArenaDialog dialog(m_store.preferences(), arena, section, this);
        dialog.exec();
        return std::make_pair(dialog.arena(), dialog.section());
    };

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_yes);
    buttons->addWidget(m_no);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(question);
    layout->addLayout(buttons);
    resize(800, 450);
}

void NewClassWindow::addClass()
{
    // From the first press of Yes onward, No stays disabled, even when the add fails, leaving
    // Close to end the window.
    m_no->setEnabled(false);
    // With no current row the last row is used. On an empty list that is -1, and the arena then
    // comes from the preferences' first arena instead.
    const int current = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : m_model->rowCount() - 1;
    const QString arena = current >= 0 ? m_model->arena(current) : m_store.preferences().firstArena();
    QString section;
    // When the guarded read does not report Done, no arena is asked for and nothing is added.
    const Outcome read = rowrules::guarded(m_store, [&] {
        section = sql::scalar(m_store.db(), QStringLiteral("SELECT SectionDefault FROM Shows WHERE ShowIndex = ?"),
                              {m_show})
                      .toString();
        return Outcome::Done;
    });
    if (read != Outcome::Done)
        return;
    const auto [chosenArena, chosenSection] = m_askArena(arena, section);
    const newclass::AddResult r = newclass::addClass(m_store, m_show, m_mode, chosenArena, chosenSection);
    if (r.outcome != Outcome::Done)
        return;
    // Only successful adds are counted.
    ++m_added;
    m_model->reload();
    // The new class may fall outside the filtered list. rowOf then returns a negative row and the
    // selection is left alone.
    const int row = m_model->rowOf(r.classFcc);
    if (row >= 0)
        m_grid->selectRow(row);
}

} // namespace rw
