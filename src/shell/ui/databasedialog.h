#pragma once

#include "storesetting.h"

#include <QDialog>

class QLineEdit;

namespace rw {

// File > "Database…": which show database this desk works on. For a server
// its address, database, user and TLS mode; for the SQLite store the file.
// Never a password: there is none to show, libpq reads it from ~/.pgpass.
class DatabaseDialog : public QDialog {
    Q_OBJECT
public:
    DatabaseDialog(const StoreSetting &setting, const DataPaths &paths, QWidget *parent = nullptr);

    // The value shown against a label ("Server:", "File:"); empty when the
    // dialog has no such row.
    QString value(const QString &label) const;

private:
    void addRow(const QString &label, const QString &value);

    QList<std::pair<QString, QLineEdit *>> m_rows;
};

} // namespace rw
