#pragma once

#include "scoringchoice.h"

#include <QDialog>

class QComboBox;

namespace rw {

class ClassPickerModel;
class Prompts;

// "Show Class Selection": a drop-down of the classes that may be scored
// (identifier, description, class key, test number), OK and Cancel.
class ShowClassPickerDialog : public QDialog {
    Q_OBJECT
public:
    ShowClassPickerDialog(const QList<PickerRow> &rows, ShowClassPickerView::RowRule rule, Prompts &prompts,
                          QWidget *parent = nullptr);

    std::optional<PickedClass> picked() const { return m_picked; }
    QComboBox *list() const { return m_list; }

    // The list closed on a row: apply the rules to it.
    void settleOn(int row);

public slots:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void restart();

    QList<PickerRow> m_rows;
    ShowClassPickerView::RowRule m_rule;
    Prompts &m_prompts;
    ClassPickerModel *m_model = nullptr;
    QComboBox *m_list = nullptr;
    std::optional<PickedClass> m_picked;
};

// Shows the picker modally over a parent window.
class ShowClassPickerWindow : public ShowClassPickerView {
public:
    ShowClassPickerWindow(Prompts &prompts, QWidget *parent) : m_prompts(prompts), m_parent(parent) {}
    std::optional<PickedClass> pickClass(const QList<PickerRow> &rows, const RowRule &choose) override;

private:
    Prompts &m_prompts;
    QWidget *m_parent;
};

} // namespace rw
