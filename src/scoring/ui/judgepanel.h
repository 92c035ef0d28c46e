#pragma once

#include "judgerows.h"

#include <QGroupBox>
#include <array>
#include <functional>

class QLineEdit;
class QLabel;
class QPushButton;

namespace rw {

class ColumnComboBox;
class DataStore;
class FieldFilter;

// The judge rows of a class form: for each of the five judges a pick list of
// the judges register, the surname, the first name (filled only from the
// register) and the marker. Rows beyond the number of judges are disabled.
class JudgePanel : public QGroupBox {
    Q_OBJECT
public:
    JudgePanel(DataStore &store, QWidget *parent = nullptr);

    void setRows(const judgerows::JudgeRows &rows);
    judgerows::JudgeRows rows() const;
    // Rows 1..count take input; the others are cleared when `clear`.
    void setCount(int count, bool clear);
    void setEditable(bool editable);
    bool judgesPicked() const { return m_picked; }
    void resetPicked() { m_picked = false; }

    QLineEdit *surnameBox(int row) const { return m_rows[size_t(row)].surname; }
    QLineEdit *positionBox(int row) const { return m_rows[size_t(row)].position; }
    ColumnComboBox *pickList(int row) const { return m_rows[size_t(row)].list; }
    QWidget *firstBox() const;
    QPushButton *newJudgeButton() const { return m_newJudge; }

    // "New &Judge" opens the judges register, set once by the program (the
    // register's windows come after scoring); without it the button is
    // disabled.
    using RegisterOpener = std::function<void(QWidget *parent)>;
    static void setRegisterOpener(RegisterOpener open);

signals:
    void edited();

private:
    struct Row {
        ColumnComboBox *list = nullptr;
        QLineEdit *surname = nullptr;
        QLineEdit *firstName = nullptr;
        QLineEdit *position = nullptr;
        QString registerKey;
    };
    void fillLists();
    void picked(int row, int index);

    DataStore &m_store;
    std::array<Row, judgerows::kMaxJudges> m_rows;
    QList<judgerows::RegisterJudge> m_register;
    FieldFilter *m_filter = nullptr;
    QPushButton *m_newJudge = nullptr;
    int m_count = 1;
    bool m_editable = true;
    bool m_picked = false;
};

} // namespace rw
