/*
 * Shows a read-only description of the store this desk uses, with a note on sharing. For a server
 * it shows host and port, database, user and TLS mode; otherwise it shows the SQLite file's path.
 * addRow only collects label and box pairs in m_rows; the constructor lays them out afterwards
 * with buddies. value finds a row by its label without the mnemonic ampersand.
 */
#include "databasedialog.h"

#include "boxlook.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rw {

DatabaseDialog::DatabaseDialog(const StoreSetting &setting, const DataPaths &paths, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Database"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    QString note;
    // The setting decides which set of rows and which note is shown.
    if (setting.isServer()) {
        addRow(tr("&Store:"), tr("PostgreSQL server"));
        // Host and port are joined with a colon, for example "db:5432".
        addRow(tr("Se&rver:"), QStringLiteral("%1:%2").arg(setting.host).arg(setting.port));
        addRow(tr("&Database:"), setting.database);
        addRow(tr("&User:"), setting.user);
        addRow(tr("&TLS mode:"), setting.sslMode);
        note = tr("Every desk named to this database works on the same shows at once. The password is read "
                  "from ~/.pgpass and is never shown or kept by Ringwell.");
    } else {
        addRow(tr("&Store:"), tr("SQLite file on this computer"));
        addRow(tr("&File:"), QDir::toNativeSeparators(paths.showDatabaseFile()));
        note = tr("Only this desk works on this file. To share the shows of an office between several desks, "
                  "copy them to a PostgreSQL server (--copy-to) and name it with --database.");
    }
    // Rows go into the form in the order addRow collected them; the buddy lets Alt plus the
    // label's marked letter move focus to its box.
    for (const auto &[label, box] : std::as_const(m_rows)) {
        auto *l = new QLabel(label, this);
        l->setBuddy(box);
        form->addRow(l, box);
    }
    auto *text = new QLabel(note, this);
    text->setWordWrap(true);
    layout->addWidget(text);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &DatabaseDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(560);
}

void DatabaseDialog::addRow(const QString &label, const QString &value)
{
    auto *box = new QLineEdit(value, this);
    boxlook::showReadOnly(box, true); // selectable, so that a path or name can be copied
    boxlook::fitText(box);
    // Cursor at the start, so a long path shows its beginning instead of its end.
    box->setCursorPosition(0);
    m_rows.append({label, box});
}

QString DatabaseDialog::value(const QString &label) const
{
    for (const auto &[l, box] : m_rows) {
        // The stored label "Se&rver:" matches "Server:"; the match is exact, colon included, and
        // the first matching row wins.
        if (QString(l).remove(QLatin1Char('&')) == label)
            return box->text();
    }
    return {};
}

} // namespace rw
