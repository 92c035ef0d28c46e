#pragma once

#include "showselection.h"

#include <QDialog>

class QTableView;

namespace rw {

class ShowListModel;

// The show chooser: the shows newest first; double-click or Enter chooses the
// current show, closing otherwise chooses nothing.
class ShowChooserDialog : public QDialog {
    Q_OBJECT
public:
    ShowChooserDialog(const QList<ShowListRow> &shows, const QString &caption, QWidget *parent = nullptr);

    std::optional<qint64> chosenShow() const { return m_chosen; }
    QTableView *view() const { return m_view; }

public slots:
    void chooseCurrent();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveTo(int row);

    ShowListModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    std::optional<qint64> m_chosen;
};

// Shows the chooser modally over a parent window.
class ShowChooserWindow : public ShowChooserView {
public:
    ShowChooserWindow(const QSqlDatabase &db, QWidget *parent) : m_db(db), m_parent(parent) {}
    std::optional<qint64> chooseShow(const QString &caption) override;

private:
    QSqlDatabase m_db;
    QWidget *m_parent;
};

} // namespace rw
