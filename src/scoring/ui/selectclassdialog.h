#pragma once

#include "classrow.h"
#include "scoringwindows.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <optional>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace rw {

class DataStore;

// "Select a Class": today's classes of the scored test (or of the
// choose-your-own test, or of none yet). Enter or a double click on a row
// chooses it after the chooser's questions.
class SelectClassDialog : public QDialog {
    Q_OBJECT
public:
    SelectClassDialog(DataStore &store, int testNumber, const QString &sheetCaption, QStringList openSheetCaptions,
                      const QDate &today, QWidget *parent = nullptr);

    std::optional<ChosenClass> choice() const { return m_choice; }
    QTableView *grid() const { return m_grid; }
    QPushButton *insertButton() const { return m_insert; }
    QPushButton *editButton() const { return m_edit; }
    QPushButton *closeButton() const { return m_close; }

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void chooseCurrent();
    void insertClass();
    void editClass();
    void moveTo(int row);

    DataStore &m_store;
    int m_testNumber;
    QString m_sheetCaption;
    QStringList m_openSheets;
    QDate m_today;
    QList<ClassRow> m_rows;
    std::optional<ChosenClass> m_choice;
    QStandardItemModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_insert = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace rw
