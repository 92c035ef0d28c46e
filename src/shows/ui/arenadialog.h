#pragma once

#include <QDialog>

class QComboBox;

namespace rw {

struct PreferenceValues;

// "Arena Name and Default Section": the arena of a new class (chosen or
// typed) and its default section. "OK" and the close box both take what the
// boxes show.
class ArenaDialog : public QDialog {
    Q_OBJECT
public:
    ArenaDialog(const PreferenceValues &prefs, const QString &arena, const QString &section, QWidget *parent = nullptr);

    QString arena() const;
    QString section() const;
    QComboBox *arenaBox() const { return m_arena; }
    QComboBox *sectionBox() const { return m_section; }

public slots:
    void reject() override; // the close box takes the values too

private:
    QComboBox *m_arena = nullptr;
    QComboBox *m_section = nullptr;
};

} // namespace rw
