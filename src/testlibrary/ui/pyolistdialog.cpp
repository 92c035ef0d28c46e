/*
 * A dialog around PyoListForm for editing the list of allowed choose-your-own test codes. It shows
 * the form's codes in a read-only line, so the buttons are the only way to change them. Add and
 * Remove work through the test chooser. Each button action refreshes the line from the form. OK
 * closes the dialog only when the form stores its codes with the outcome Done. Cancel rejects
 * without storing. managePyoTests builds a chooser over the store's test library and runs the
 * dialog modally.
 */
#include "pyolistdialog.h"

#include "boxlook.h"
#include "datastore.h"
#include "pyotests.h"
#include "testlibrarycompanion.h"
#include "testselectordialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rw {

PyoListDialog::PyoListDialog(DataStore &store, TestChooser &chooser, QWidget *parent)
    : QDialog(parent)
    , m_form(store)
    , m_chooser(chooser)
{
    setWindowTitle(QStringLiteral("Manage PYO Allowable Tests"));
    auto *explanation = new QLabel(PyoListForm::explanation(), this);
    explanation->setWordWrap(true);
    m_line = new QLineEdit(this);
    m_line->setReadOnly(true);
    // The line is shown with the read-only look as well as being read-only.
    boxlook::showReadOnly(m_line, true);
    m_line->setMaxLength(pyotests::kMaximumLength);
    auto *lineLabel = new QLabel(tr("Allowed test &codes:"), this);
    lineLabel->setBuddy(m_line);

    m_add = new QPushButton(QStringLiteral("Add Test"), this);
    m_remove = new QPushButton(QStringLiteral("Remove Test"), this);
    m_clear = new QPushButton(QStringLiteral("Clear Description"), this);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Auto-default is off on every button, so Enter presses OK, the one default button, whichever
    // button has focus.
    for (QPushButton *b : {m_add, m_remove, m_clear, m_ok, m_cancel})
        b->setAutoDefault(false);
    m_ok->setDefault(true);

    connect(m_add, &QPushButton::clicked, this, [this] {
        m_form.addTest(m_chooser);
        refresh();
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        m_form.removeTest(m_chooser);
        refresh();
    });
    connect(m_clear, &QPushButton::clicked, this, [this] {
        m_form.clear();
        refresh();
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // When storing fails, the dialog stays open with the codes as they are.
        if (m_form.store() == Outcome::Done)
            accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addWidget(m_clear);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(lineLabel);
    layout->addWidget(m_line);
    layout->addLayout(buttons);

    setTabOrder(m_line, m_add);
    setTabOrder(m_add, m_remove);
    setTabOrder(m_remove, m_clear);
    setTabOrder(m_clear, m_ok);
    setTabOrder(m_ok, m_cancel);
    refresh();
    // Sixty characters of codes fit in the line.
    resize(qMax(sizeHint().width(), m_line->fontMetrics().horizontalAdvance(QString(62, QLatin1Char('M')))),
           sizeHint().height());
    m_add->setFocus();
}

void PyoListDialog::refresh()
{
    m_line->setText(m_form.line());
}

void managePyoTests(DataStore &store, QWidget *parent)
{
    // The chooser and the dialog live on the stack until exec returns. The return value is not
    // used, because saving happens in the OK handler.
    DialogTestChooser chooser(testLibraryOf(store), store.prompts(), parent);
    PyoListDialog dialog(store, chooser, parent);
    dialog.exec();
}

} // namespace rw
