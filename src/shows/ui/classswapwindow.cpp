/*
 * Lists one show's classes in ClassFCC order and lets the user choose two of them in turn, by
 * double click or activation, and then swaps them. Each choice is first checked by
 * classswap::choiceRefusal and then confirmed by a question. m_firstFcc being 0 means no first
 * class has been chosen yet. The final confirmation calls classswap::swap. On success the notes
 * are shown, and every round ends by forgetting both choices and refilling the grid.
 */
#include "classswapwindow.h"

#include "classswap.h"
#include "datastore.h"
#include "formats.h"
#include "sql.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

ClassSwapWindow::ClassSwapWindow(DataStore &store, qint64 showIndex, QWidget *parent)
    : QDialog(parent), m_store(store), m_show(showIndex)
{
    setWindowTitle(classswap::kCaption);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Use the table below to select the two classes to be swapped. Double "
                                                "click to select the required class."),
                                 this));
    layout->addWidget(new QLabel(QStringLiteral("The classes below are in the show sequence"), this));
    // The column order matters: chooseCurrent reads the identifier back from column 1 and the
    // ClassFCC from column 4.
    m_model = new QStandardItemModel(0, 5, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Identifier"), QStringLiteral("StartTime"),
                                        QStringLiteral("Description"), QStringLiteral("ClassFCC")});
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    connect(m_grid, &QTableView::doubleClicked, this, &ClassSwapWindow::chooseCurrent);
    // activated also covers activation from the keyboard, so a class can be chosen without the
    // mouse.
    connect(m_grid, &QTableView::activated, this, &ClassSwapWindow::chooseCurrent);
    layout->addWidget(m_grid, 1);
    auto *boxes = new QFormLayout;
    m_first = new QLineEdit(this);
    m_second = new QLineEdit(this);
    for (QLineEdit *box : {m_first, m_second}) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
    }
    boxes->addRow(QStringLiteral("First Class Selected"), m_first);
    boxes->addRow(QStringLiteral("Second Class Selected"), m_second);
    layout->addLayout(boxes);
    // Each after-note gets its own hidden label. One more hidden label is appended last, and
    // chooseCurrent fills it through m_notes.last() with the message the swap returns.
    for (const QString &text : classswap::kAfterNotes) {
        auto *note = new QLabel(text, this);
        note->hide();
        m_notes << note;
        layout->addWidget(note);
    }
    auto *done = new QLabel(this);
    done->hide();
    m_notes << done;
    layout->addWidget(done);
    auto *close = new QPushButton(tr("Close"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(760, 560);
    fill();
    m_grid->setFocus();
}

void ClassSwapWindow::openFor(DataStore &store, qint64 showIndex, QWidget *parent)
{
    const QString format =
        sql::scalar(store.db(), QStringLiteral("SELECT QuillbrookeFormat FROM Shows WHERE ShowIndex = ?"), {showIndex}).toString();
    // Only an exact "Y" raises the warning. The window opens after it either way.
    if (format == QLatin1String("Y"))
        store.prompts().information(classswap::kQuillbrookeWarning);
    ClassSwapWindow window(store, showIndex, parent);
    window.exec();
}

void ClassSwapWindow::fill()
{
    // Clearing first keeps a refill after a swap from adding the rows twice.
    m_model->removeRows(0, m_model->rowCount());
    QSqlQuery q = sql::exec(m_store.db(), QStringLiteral("SELECT Date, Identifier, StartTime, Description, ClassFCC "
                                                         "FROM Classes WHERE Show = ? ORDER BY ClassFCC"),
                            {m_show});
    while (q.next()) {
        // Date and start time are stored as ISO text and converted to the display formats here.
        // ClassFCC stays as plain text so it can be parsed back.
        QList<QStandardItem *> cells{new QStandardItem(formats::date(formats::fromIsoDate(q.value(0).toString()))),
                                     new QStandardItem(q.value(1).toString()),
                                     new QStandardItem(formats::time(formats::fromIsoTime(q.value(2).toString()))),
                                     new QStandardItem(q.value(3).toString()),
                                     new QStandardItem(q.value(4).toString())};
        m_model->appendRow(cells);
    }
    m_grid->resizeColumnsToContents();
    // Putting the current index on the first row gives keyboard activation a row to act on at
    // once.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 1));
}

bool ClassSwapWindow::ask(const QString &text)
{
    Message m;
    m.kind = MessageKind::Information;
    m.text = text;
    m.buttons = Button::No | Button::Ok;
    // Only Ok counts as agreement. No, or closing the box, gives false.
    return m_store.prompts().ask(m) == Button::Ok;
}

void ClassSwapWindow::forget()
{
    m_firstFcc = 0;
    m_firstId.clear();
    m_first->clear();
    m_second->clear();
}

void ClassSwapWindow::chooseCurrent()
{
    // There is no current index when the grid is empty, and then nothing happens.
    const int row = m_grid->currentIndex().row();
    if (row < 0)
        return;
    const qint64 fcc = m_model->item(row, 4)->text().toLongLong();
    const QString id = m_model->item(row, 1)->text();
    // The refusal check runs before either step, so a refused class can become neither the first
    // nor the second choice.
    if (const std::optional<QString> refusal = classswap::choiceRefusal(m_store.db(), fcc)) {
        m_store.prompts().error(*refusal);
        return;
    }
    if (m_firstFcc == 0) {
        // Declining here leaves no first class chosen.
        if (!ask(QStringLiteral("You have chosen Class ") + id + QStringLiteral(" as your first class")))
            return;
        // Starting a new round hides the notes left from the previous swap.
        for (QLabel *note : std::as_const(m_notes))
            note->hide();
        m_firstFcc = fcc;
        m_firstId = id;
        m_first->setText(id);
        return;
    }
    // Choosing the same class again clears only the second box. The first choice stays, so another
    // second class can be picked.
    if (fcc == m_firstFcc) {
        m_store.prompts().error(QStringLiteral("The second class selected is the same as the first. Please reselct."));
        m_second->clear();
        return;
    }
    // Declining here keeps the first class and leaves the second box empty.
    if (!ask(QStringLiteral("You have chosen Class ") + id + QStringLiteral(" as your second class")))
        return;
    m_second->setText(id);
    // Declining the final question drops both choices, and the round starts over.
    if (!ask(QStringLiteral("You have chosen to swap Class ") + m_firstId + QStringLiteral(" with Class ") + id)) {
        forget();
        return;
    }
    QString message;
    // The notes appear only when the swap reports Done. Whatever the outcome, both choices are
    // then forgotten and the grid is refilled in the new ClassFCC order.
    if (classswap::swap(m_store, m_show, m_firstFcc, fcc, &message) == Outcome::Done) {
        m_notes.last()->setText(message);
        for (QLabel *note : std::as_const(m_notes))
            note->show();
    }
    forget();
    fill();
}

} // namespace rw
