#pragma once

#include "testmovementsmodel.h"

#include <QWidget>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace rw {

// The test preview's panel for one test: its details, its movements, and
// what the collective column means. "Return" goes back to the list.
class TestMovementsPanel : public QWidget {
    Q_OBJECT
public:
    explicit TestMovementsPanel(QWidget *parent = nullptr);

    void setTest(const TestDetails &details);
    TestMovementsModel *model() const { return m_model; }
    QTableView *movementsView() const { return m_view; }
    QString detailText(const QString &caption) const; // the value beside a caption
    QPushButton *returnButton() const { return m_return; }

    static QString collectiveExplanation();

signals:
    void returnRequested();

private:
    QLineEdit *addDetail(QFormLayout *form, const QString &caption);

    TestMovementsModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    QPushButton *m_return = nullptr;
    QList<QPair<QString, QLineEdit *>> m_details;
};

} // namespace rw
