/*
 * Shows every class from the Classes table in an upper grid and, below it, the results scored into
 * the class on the current row. readClasses fills the class model and then calls readResults,
 * which reads that class's results; each later change of current row calls readResults again. A
 * double click or Enter on a class opens ClassDataDialog with the keys of all listed classes, and
 * on a result opens EntryRecordDialog with the keys of all listed results. When either dialog
 * returns, the affected grid is reread. The DataStore is shared with those dialogs, and its
 * classDeleteYesToAll flag is reset when this window closes.
 */
#include "classmaintenancewindow.h"

#include "classcolourui.h"
#include "classdatadialog.h"
#include "datastore.h"
#include "entryrecorddialog.h"
#include "formats.h"
#include "rowgrid.h"
#include "rowvalues.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {

// Formats a point value with exactly two decimals, so 7.5 shows as "7.50" and 12 as "12.00".
QString number(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

ClassMaintenanceWindow::ClassMaintenanceWindow(DataStore &store, QWidget *parent) : QDialog(parent), m_store(store)
{
    setWindowTitle(QStringLiteral("Class Maintenance"));
    m_classModel = new QStandardItemModel(this);
    // Cells are appended by position, so these headers must stay in the same order as the add()
    // calls in readClasses.
    QStringList classHeads{QStringLiteral("Date"),        QStringLiteral("Identifier"), QStringLiteral("Start Time"),
                           QStringLiteral("Section Default"), QStringLiteral("Description"), QStringLiteral("Colour"),
                           QStringLiteral("Code"),        QStringLiteral("Entries"),    QStringLiteral("Arena Name"),
                           QStringLiteral("Sponser"),     QStringLiteral("Judge 1 Position"),
                           QStringLiteral("Judge's Surname"), QStringLiteral("Judge's First Name")};
    // Adds three headers for each of judges 2 to 5. readClasses adds three cells for each judge
    // after the first, so the columns line up only when a ClassRow holds five judges.
    for (int k = 2; k <= 5; ++k)
        classHeads << QStringLiteral("Judge %1 Position").arg(k) << QStringLiteral("Judge %1 Surname").arg(k)
                   << QStringLiteral("Judge %1 First Name").arg(k);
    classHeads << QStringLiteral("QuillbrookeGroup") << QStringLiteral("QuillbrookeGroupID");
    m_classModel->setHorizontalHeaderLabels(classHeads);
    m_resultModel = new QStandardItemModel(this);
    // The 21 result headers line up one for one with the 21 add() calls in readResults.
    m_resultModel->setHorizontalHeaderLabels(
        {QStringLiteral("Date"), QStringLiteral("Identifier"), QStringLiteral("ClassTestStandard"),
         QStringLiteral("Number"), QStringLiteral("ClassTestYear"), QStringLiteral("Bridle No."),
         QStringLiteral("Rider's Surname"), QStringLiteral("Rider's First Name"), QStringLiteral("Horse's Name"),
         QStringLiteral("Tot. Pnts."), QStringLiteral("Ranking"), QStringLiteral("Open/Restricted/Hors"),
         QStringLiteral("SectionRank"), QStringLiteral("Cllctive Pnts"), QStringLiteral("Penalty Pnts"),
         QStringLiteral("%age"), QStringLiteral("Sort Pnts"), QStringLiteral("Start Time"), QStringLiteral("Rider No."),
         QStringLiteral("Horse No."), QStringLiteral("Info")});

    m_classGrid = newRowGrid(m_classModel, this);
    m_resultGrid = newRowGrid(m_resultModel, this);
    // The filter lets Enter on either grid open the same dialog that a double click opens.
    m_classGrid->installEventFilter(this);
    m_resultGrid->installEventFilter(this);
    connect(m_classGrid, &QTableView::doubleClicked, this, &ClassMaintenanceWindow::openClass);
    connect(m_resultGrid, &QTableView::doubleClicked, this, &ClassMaintenanceWindow::openResult);
    auto *classLabel = new QLabel(tr("C&lasses"), this);
    classLabel->setBuddy(m_classGrid);
    auto *resultLabel = new QLabel(QStringLiteral("Any entries displayed below are the ones that have been scored into "
                                                  "this class."),
                                   this);
    resultLabel->setBuddy(m_resultGrid);
    auto *hint = new QLabel(QStringLiteral("Double click on an entry to see details and to  be able to  remove the "
                                           "scoring posted into this class."),
                            this);
    hint->setWordWrap(true);
    auto *close = new QPushButton(tr("&Close"), this);
    close->setAutoDefault(true);
    connect(close, &QPushButton::clicked, this, &ClassMaintenanceWindow::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(classLabel);
    layout->addWidget(m_classGrid, 3);
    layout->addWidget(resultLabel);
    layout->addWidget(m_resultGrid, 2);
    layout->addWidget(hint);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(1200, 640);

    // -1 asks readClasses to select the last class, and readClasses then loads that class's
    // results.
    readClasses(-1);
    m_classGrid->setFocus();
}

// Rereads all classes ordered by date and identifier, rebuilds the class model, selects a row and
// loads its results. keepRow is clamped to the new last row, so with 4 classes and keepRow 6, row
// 3 is chosen; -1 picks the last class.
void ClassMaintenanceWindow::readClasses(int keepRow)
{
    // Blocks current-row signals while the model is cleared and refilled, so readResults does not
    // run for each passing change; it is called once at the end instead.
    const QSignalBlocker block(m_classGrid->selectionModel());
    // Cleared first, so if the guarded read does not assign, the grid shows no classes rather than
    // the previous list.
    m_classes.clear();
    rowrules::guarded(m_store, [&] {
        m_classes = rowvalues::all<ClassRow>(m_store.db(),
                                             rowvalues::selectFrom(QStringLiteral("Classes"))
                                                 + QStringLiteral(" ORDER BY Date, Identifier"),
                                             {});
        return Outcome::Done;
    });
    m_classModel->removeRows(0, m_classModel->rowCount());
    for (const ClassRow &c : std::as_const(m_classes)) {
        QList<QStandardItem *> items;
        auto add = [&](const QString &text) { items << new QStandardItem(text); };
        add(formats::date(c.date));
        add(c.identifier);
        add(c.startTime.isValid() ? formats::time(c.startTime) : QString());
        add(c.sectionDefault);
        add(c.description);
        add(c.colour);
        // The colour cell is painted in the class's own colour, with a foreground chosen by
        // classcolourui.
        items.last()->setBackground(classcolourui::background(c.colour));
        items.last()->setForeground(classcolourui::foreground(c.colour));
        add(c.code);
        add(QString::number(c.entries));
        add(c.arenaName);
        add(c.sponsor);
        add(c.judges[0].position);
        add(c.judges[0].surname);
        add(c.judges[0].firstName);
        // Each judge after the first adds three cells, matching the headers built in the
        // constructor.
        for (size_t k = 1; k < c.judges.size(); ++k) {
            add(c.judges[k].position);
            add(c.judges[k].surname);
            add(c.judges[k].firstName);
        }
        add(c.quillbrookeGroup);
        add(c.quillbrookeGroupId);
        m_classModel->appendRow(items);
    }
    m_classGrid->resizeColumnsToContents();
    // The last class is the current one on opening.
    const int row = keepRow >= 0 ? qMin(keepRow, int(m_classes.size()) - 1) : int(m_classes.size()) - 1;
    // With no classes the row is -1, so nothing is selected and readResults finds no current
    // class.
    if (row >= 0) {
        m_classGrid->setCurrentIndex(m_classModel->index(row, 0));
        m_classGrid->selectRow(row);
    }
    // UniqueConnection stops repeated calls of readClasses from stacking duplicate connections,
    // which would run readResults several times per row change.
    connect(m_classGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ClassMaintenanceWindow::readResults, Qt::UniqueConnection);
    readResults();
}

// Loads the results scored into the current class, matched on its date and identifier. An invalid
// or out-of-range current row leaves the list empty, so the lower grid is cleared. The first
// result is then made current, so Enter on that grid has a row to open.
void ClassMaintenanceWindow::readResults()
{
    m_results.clear();
    const int row = m_classGrid->currentIndex().row();
    if (row >= 0 && row < m_classes.size()) {
        const ClassRow &c = m_classes.at(row);
        rowrules::guarded(m_store, [&] {
            m_results = ResultRow::ofClass(m_store.db(), c.date, c.identifier);
            return Outcome::Done;
        });
    }
    m_resultModel->removeRows(0, m_resultModel->rowCount());
    for (const ResultRow &r : std::as_const(m_results)) {
        QList<QStandardItem *> items;
        auto add = [&](const QString &text) { items << new QStandardItem(text); };
        add(formats::date(r.classDate));
        add(r.classIdentifier);
        add(r.classTestStandard);
        add(QString::number(r.classTestNumber));
        add(QString::number(r.classTestYear));
        add(QString::number(r.bridleNumber));
        add(r.riderSurname);
        add(r.riderFirstName);
        add(r.horseName);
        add(number(r.totalPoints));
        add(QString::number(r.ranking));
        add(r.openRestrictedHors);
        add(QString::number(r.sectionRank));
        add(number(r.collectivePoints));
        add(number(r.penaltyPoints));
        add(number(r.percentage));
        add(QString::number(r.sortPoints, 'f', 2));
        add(r.startTime.isValid() ? formats::time(r.startTime) : QString());
        add(r.riderNumber);
        add(r.horseNumber);
        add(r.info);
        m_resultModel->appendRow(items);
    }
    m_resultGrid->resizeColumnsToContents();
    if (!m_results.isEmpty())
        m_resultGrid->setCurrentIndex(m_resultModel->index(0, 0));
}

// Opens Class Data on the current class with the keys of every listed class. The classes are then
// reread, keeping the same row, because the dialog may have changed them.
void ClassMaintenanceWindow::openClass()
{
    const int row = m_classGrid->currentIndex().row();
    // A double click or Enter with no current row, for example on an empty grid where row is -1,
    // does nothing.
    if (row < 0 || row >= m_classes.size())
        return;
    QList<qint64> keys;
    for (const ClassRow &c : std::as_const(m_classes))
        keys << c.classFcc;
    ClassDataDialog::editClass(m_store, keys, row, false, this);
    readClasses(row);
    m_classGrid->setFocus();
}

// Opens Entry Record, modally, on the current result with the keys of every result of this class.
// Afterwards only the results are reread, since that dialog edits, removes and reranks results of
// this one class.
void ClassMaintenanceWindow::openResult()
{
    const int row = m_resultGrid->currentIndex().row();
    if (row < 0 || row >= m_results.size())
        return;
    QList<qint64> keys;
    for (const ResultRow &r : std::as_const(m_results))
        keys << r.classEntriesFcc;
    EntryRecordDialog dialog(m_store, keys, row, this);
    dialog.exec();
    readResults();
    m_resultGrid->setFocus();
}

// Return and Enter on either grid open the current row and are consumed. Every other event goes on
// to the base filter.
bool ClassMaintenanceWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == m_classGrid) {
                openClass();
                return true;
            }
            if (watched == m_resultGrid) {
                openResult();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The Close button, Escape and the window's own close all end here, so the shared
// classDeleteYesToAll flag never stays set after this window closes.
void ClassMaintenanceWindow::done(int result)
{
    m_store.state().classDeleteYesToAll = false;
    QDialog::done(result);
}

} // namespace rw
