/*
 * Dialog that reads the log file once, when it is built, into a read-only, unwrapped, fixed-width
 * view; text() returns what was loaded.
 */
#include "logviewer.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace rw::indexmend {

LogViewer::LogViewer(const QString &logFile, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QDir::toNativeSeparators(logFile));
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // If the file cannot be opened, the view holds an error text instead, so the dialog still
    // opens.
    QFile f(logFile);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text))
        m_text->setPlainText(QString::fromUtf8(f.readAll()));
    else
        m_text->setPlainText(tr("The log file %1 cannot be read: %2").arg(QDir::toNativeSeparators(logFile), f.errorString()));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    resize(900, 560);
    // With focus on Close, Enter dismisses the dialog at once.
    buttons->button(QDialogButtonBox::Close)->setFocus();
    // Scrolling to the maximum after the text is set shows the end of the log.
    m_text->verticalScrollBar()->setValue(m_text->verticalScrollBar()->maximum());
}

QString LogViewer::text() const
{
    return m_text->toPlainText();
}

} // namespace rw::indexmend
