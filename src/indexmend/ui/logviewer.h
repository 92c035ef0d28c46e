#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace rw::indexmend {

// Shows the repair log read-only, scrolled to its latest run.
class LogViewer : public QDialog {
    Q_OBJECT
public:
    explicit LogViewer(const QString &logFile, QWidget *parent = nullptr);

    QString text() const;

private:
    QPlainTextEdit *m_text = nullptr;
};

} // namespace rw::indexmend
