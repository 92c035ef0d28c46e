#pragma once

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace rw {

class Prompts;

// The class entry the section dialog asks about, shown read-only above the
// list (hidden in the entry chooser's mode).
struct SectionDialogEntry {
    QString classIdentifier;
    QString bridleNumber;
    QString rider; // first name and surname
    QString horse;
};

// "Select Section": the section of a class entry. "OK" with a section gives
// it to the caller, who writes it to the class entry; closing with a section
// chosen gives nothing; with none chosen the dialog stays open.
class SectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit SectionDialog(Prompts &prompts, QWidget *parent = nullptr);

    // What the next showing starts from; the mode lasts for one showing.
    void setDefaultSection(const QString &section) { m_default = section; }
    void setMode(const QString &mode) { m_mode = mode; }
    void setEntry(const SectionDialogEntry &entry);

    // Shows the dialog modally; the section chosen with "OK", if any.
    std::optional<QString> ask();
    static std::optional<QString> ask(Prompts &prompts, const QString &defaultSection, const QString &mode,
                                      const SectionDialogEntry &entry, QWidget *parent);

    // Sets the dialog up as it is when shown (tests call it directly).
    void prepare();
    std::optional<QString> chosenSection() const { return m_chosen; }
    QComboBox *list() const { return m_list; }
    QWidget *entryPanel() const { return m_panel; }
    QPushButton *okButton() const { return m_ok; }

public slots:
    void confirm();         // "OK"
    void reject() override; // the close box

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Prompts &m_prompts;
    QString m_default;
    QString m_mode;
    std::optional<QString> m_chosen;
    QWidget *m_panel = nullptr;
    QLineEdit *m_class = nullptr;
    QLineEdit *m_bridle = nullptr;
    QLineEdit *m_rider = nullptr;
    QLineEdit *m_horse = nullptr;
    QComboBox *m_list = nullptr;
    QPushButton *m_ok = nullptr;
    bool m_dropsDown = false;
};

} // namespace rw
