/*
 * A browse dialog for riders or horses: the register in a grid, radio buttons that pick a sort
 * order, and a filter box that jumps to the nearest row. Its buttons open the rider or horse form
 * or the clear-out window through the replaceable callbacks openForm and openClearOut, each run
 * modally. After either one, reload reads the register again and tries to keep the cursor on the
 * row that was current before. Failing that it uses the key the form ended on, and then the first
 * row.
 */
#include "registerlistwindow.h"

#include "clearoutwindow.h"
#include "datastore.h"
#include "horseformwindow.h"
#include "registergrid.h"
#include "riderformwindow.h"
#include "rowrules.h"
#include "textgridmodel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

RegisterListWindow::RegisterListWindow(DataStore &store, registers::Register kind, QWidget *parent)
    : QDialog(parent), m_store(store), m_kind(kind), m_list(kind)
{
    const bool riders = kind == registers::Register::Riders;
    setWindowTitle(riders ? QStringLiteral("Riders") : QStringLiteral("Horses"));
    m_model = new TextGridModel(m_list.headings(), this);
    m_grid = registergrid::make(m_model, this);

    auto *navigation = new QHBoxLayout;
    // Each move computes a target row and goTo clamps it, so Prior on row 0 stays on row 0 and
    // Next on the last row stays there.
    const QList<std::pair<QString, std::function<int()>>> moves{
        {tr("First"), [] { return 0; }},
        {tr("Prior"), [this] { return m_grid->currentIndex().row() - 1; }},
        {tr("Next"), [this] { return m_grid->currentIndex().row() + 1; }},
        {tr("Last"), [this] { return m_model->rowCount() - 1; }}};
    for (const auto &[text, target] : moves) {
        auto *b = new QPushButton(text, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, target] { registergrid::goTo(m_grid, target()); });
        navigation->addWidget(b);
    }
    navigation->addStretch();

    auto *orderBox = new QHBoxLayout;
    auto *group = new QButtonGroup(this);
    // Radio button ids are order indexes, which idClicked hands to chooseOrder.
    for (int i = 0; i < m_list.orders().size(); ++i) {
        auto *radio = new QRadioButton(m_list.orders().at(i).caption, this);
        group->addButton(radio, i);
        orderBox->addWidget(radio);
        m_orders << radio;
    }
    orderBox->addStretch();
    connect(group, &QButtonGroup::idClicked, this, &RegisterListWindow::chooseOrder);

    m_filterLabel = new QLabel(this);
    m_filter = new QLineEdit(this);
    m_filterLabel->setBuddy(m_filter);
    // Typing jumps to the nearest row in the current order.
    connect(m_filter, &QLineEdit::textEdited, this,
            [this](const QString &text) { registergrid::goTo(m_grid, m_list.nearest(text)); });
    // Enter in the filter box opens the form on the row found.
    connect(m_filter, &QLineEdit::returnPressed, this, &RegisterListWindow::runForm);

    m_form = new QPushButton(QStringLiteral("Insert, &Change or Delete"), this);
    m_clearOut = new QPushButton(QStringLiteral("Clear Out"), this);
    auto *close = new QPushButton(tr("Close"), this);
    for (QPushButton *b : {m_form, m_clearOut, close})
        b->setAutoDefault(false);
    connect(m_form, &QPushButton::clicked, this, &RegisterListWindow::runForm);
    connect(m_clearOut, &QPushButton::clicked, this, &RegisterListWindow::runClearOut);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_grid, &QTableView::activated, this, &RegisterListWindow::runForm);

    auto *commands = new QHBoxLayout;
    commands->addWidget(m_form);
    commands->addWidget(m_clearOut);
    commands->addStretch();
    commands->addWidget(close);

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(m_filterLabel);
    filterRow->addWidget(m_filter, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(orderBox);
    layout->addLayout(filterRow);
    layout->addWidget(m_grid, 1);
    layout->addLayout(navigation);
    layout->addLayout(commands);
    setTabOrder(m_filter, m_grid);

    // The default form runner opens the rider or horse form on the given key and returns the
    // form's current key at close, which reload falls back to when the old row is gone.
    openForm = [this, riders](qint64 current) -> qint64 {
        if (riders) {
            RiderFormOptions options;
            options.currentRider = current;
            options.deleteAllowed = true;
            RiderFormWindow window(m_store, options, this);
            window.exec();
            return window.form().currentRider();
        }
        HorseFormOptions options;
        options.currentHorse = current;
        options.deleteAllowed = true;
        HorseFormWindow window(m_store, options, this);
        window.exec();
        return window.form().currentHorse();
    };
    openClearOut = [this, riders] {
        ClearOutWindow window(m_store, riders ? clearout::Register::Riders : clearout::Register::Horses, this);
        window.exec();
    };

    // Fills the grid before the first showing. showEvent then sorts it by the first order.
    reload(0);
    resize(riders ? 900 : 700, 560);
}

qint64 RegisterListWindow::currentKey() const
{
    return registergrid::currentKey(m_grid);
}

// Every showing resets to the first order, which rebuilds the rows in that order, clears the
// filter and focuses it.
void RegisterListWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Every showing starts in the first order.
    m_orders.first()->setChecked(true);
    chooseOrder(0);
}

void RegisterListWindow::chooseOrder(int order)
{
    // Sorts the list already loaded without reading the store. The filter label then names the new
    // order, and the filter starts empty on row 0.
    m_list.sortBy(order);
    m_model->setRows(m_list.rows());
    m_filterLabel->setText(m_list.orders().at(order).label);
    m_filter->clear();
    registergrid::goTo(m_grid, 0);
    m_filter->setFocus(Qt::OtherFocusReason);
}

// Prefers the row of keep, then the row of otherwise, then row 0. For example, if the current
// rider is deleted in the form and the form ends on another rider, keep has no row, so that other
// rider's row becomes current.
void RegisterListWindow::reload(qint64 keep, qint64 otherwise)
{
    rowrules::guarded(m_store, [&] {
        m_list.load(m_store.db());
        return Outcome::Done;
    });
    m_model->setRows(m_list.rows());
    m_grid->resizeColumnsToContents();
    int row = m_list.rowOf(keep);
    if (row < 0)
        row = m_list.rowOf(otherwise);
    registergrid::goTo(m_grid, row < 0 ? 0 : row);
}

void RegisterListWindow::runForm()
{
    // before is 0 when no row is current. Without an openForm callback, atClose is 0 too.
    const qint64 before = currentKey();
    const qint64 atClose = openForm ? openForm(before) : 0;
    reload(before, atClose);
}

void RegisterListWindow::runClearOut()
{
    // Clear-out returns no key, so the earlier row is kept if it still exists and the first row is
    // used otherwise.
    const qint64 before = currentKey();
    if (openClearOut)
        openClearOut();
    reload(before);
}

} // namespace rw
