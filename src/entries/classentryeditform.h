#pragma once

#include "classentryrow.h"
#include "classrow.h"
#include "forms/keyrule.h"
#include "testselection.h"

#include <QMap>
#include <optional>

namespace rw {

class DataStore;

enum class ClassEntryField { Section, Timing, Lorry, NotTogether };

// The rules of "Class Entry Edit": the section and special requests of one
// class entry, the placeholder start time that follows timing and lorry, and
// a choose-your-own class's test. The window shows the texts and forwards
// keys, leaving and the buttons.
class ClassEntryEditForm {
public:
    static inline const QString kCaption = QStringLiteral("Class Entry Edit");
    static inline const QString kPyoNote = QStringLiteral("This is a PYO class, Timing and Lorry Number cannot be changed");

    // Nothing when the class entry or its class cannot be read.
    static std::optional<ClassEntryEditForm> open(DataStore &store, qint64 fcc);

    const ClassEntryRow &row() const { return m_row; }
    const ClassRow &classRow() const { return m_class; }
    bool isChooseYourOwn() const;
    QString text(ClassEntryField field) const { return m_texts.value(field); }
    void setText(ClassEntryField field, const QString &text);
    QString startTimeText() const;
    QString pyoCode() const { return m_row.info; }
    static QString sectionHint();

    forms::KeyResult keyTyped(ClassEntryField field, const QString &key);
    bool leaving(ClassEntryField field); // false: the cursor goes back

    // "Change PYO Test": the rider's test, checked against the allowed list.
    void changePyoTest(TestChooser &chooser);

    bool hasChange() const { return m_changed; }
    // "OK": stores the row; false (after its message) when it cannot.
    bool accept();
    enum class Closing { Store, Abandon, Stay };
    // Closing another way asks "Do you want to accept any changes made?".
    Closing closing();

private:
    ClassEntryEditForm(DataStore &store, ClassEntryRow row, ClassRow cls);
    void movePlaceholder();

    DataStore &m_store;
    ClassEntryRow m_row;
    ClassRow m_class;
    QMap<ClassEntryField, QString> m_texts;
    QString m_timingLeft; // the values when their boxes were last left
    QString m_lorryLeft;
    bool m_changed = false;
};

} // namespace rw
