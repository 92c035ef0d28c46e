/*
 * Implements the ScoringWindows calls on one DataStore, either by running a modal dialog with
 * m_parent as its parent or by calling the ranking and report functions. The main-window
 * constructor supplies a callback that lists the window's open score sheet captions for class
 * selection. installResultCommands binds three main-window commands to creating a class, class
 * maintenance and the show results preview.
 */
#include "resultwindows.h"

#include "classdatadialog.h"
#include "classmaintenancewindow.h"
#include "datastore.h"
#include "mainwindow.h"
#include "ranking.h"
#include "resultinsertiondialog.h"
#include "selectclassdialog.h"
#include "showresultspreview.h"

namespace rw {

ResultWindows::ResultWindows(DataStore &store, QWidget *parent, SheetCaptions openSheetCaptions)
    : m_store(store), m_parent(parent), m_openSheetCaptions(std::move(openSheetCaptions))
{
}

// The lambda runs at each chooseClass call, so it lists the sheets open at that moment. It holds a
// reference to the window, which must therefore outlive this object.
ResultWindows::ResultWindows(MainWindow &window)
    : ResultWindows(window.store(), &window, [&window] {
          QStringList captions;
          for (const OpenScoreSheets::Sheet &sheet : window.openScoreSheets().sheets())
              captions << sheet.caption;
          return captions;
      })
{
}

std::optional<ChosenClass> ResultWindows::chooseClass(int testNumber, const QString &sheetCaption)
{
    // Without a callback, the dialog gets an empty caption list.
    SelectClassDialog dialog(m_store, testNumber, sheetCaption,
                             m_openSheetCaptions ? m_openSheetCaptions() : QStringList(), m_store.clock().today(),
                             m_parent);
    dialog.exec();
    return dialog.choice();
}

bool ResultWindows::insertResult(const ScoreHandover &handover)
{
    ResultInsertionDialog dialog(m_store, handover, m_parent);
    dialog.exec();
    // Success is read from the form's state, not from exec's result code.
    return dialog.form().state() == resultinsertion::Form::State::Accepted;
}

void ResultWindows::rankClass(const QDate &classDate, const QString &classIdentifier)
{
    ranking::rankClass(m_store, classDate, classIdentifier);
}

void ResultWindows::previewResults(qint64 classFcc)
{
    // The preview is given a callback that ranks the class through this object's rankClass.
    reports::previewClassResults(
        m_store, classFcc,
        [this](const QDate &classDate, const QString &classIdentifier) { rankClass(classDate, classIdentifier); },
        m_parent);
}

void installResultCommands(MainWindow &window)
{
    window.setCommandHandler(Command::ClassNew, [&window] {
        ClassDataDialog::createClass(window.store(), window.store().clock().today(), std::nullopt, &window);
    });
    window.setCommandHandler(Command::ClassOpen, [&window] {
        ClassMaintenanceWindow maintenance(window.store(), &window);
        maintenance.exec();
    });
    window.setCommandHandler(Command::PrintShowResults, [&window] {
        reports::previewShowResults(window.store(), window.state().show.showIndex, &window);
    });
}

} // namespace rw
