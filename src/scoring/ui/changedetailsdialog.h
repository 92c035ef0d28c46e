#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QLineEdit;

namespace rw {

class Prompts;

// "Change Rider Details" / "Change Horse Details" for a line not linked to
// the register: its names and numbers, changed and handed back on "Update
// and Close".
class ChangeDetailsDialog : public QDialog {
    Q_OBJECT
public:
    using Check = std::function<QStringList(const QStringList &values)>;

    ChangeDetailsDialog(const QString &caption, const QStringList &labels, const QStringList &values, Check check,
                        Prompts &prompts, QWidget *parent = nullptr);

    QStringList values() const;
    QLineEdit *box(int i) const { return m_boxes.value(i); }
    void done(int result) override;

private:
    void update();
    void restore();

    QList<QLineEdit *> m_boxes;
    QStringList m_shown;
    Check m_check;
    Prompts &m_prompts;
    bool m_updating = false;
};

} // namespace rw
