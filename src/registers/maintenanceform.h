#pragma once

#include "field.h"
#include "registerform.h"

#include <QList>
#include <QStringList>

namespace rw {

// The boxes of the judge and owner windows, in the order they are laid out.
// Owners have no salutation, list or comments.
enum class PersonField {
    Salutation,
    Surname,
    FirstName,
    AddressLine1,
    AddressLine2,
    AddressLine3,
    PostTown,
    County,
    PostCode,
    Country,
    Phone,
    Mobile,
    Fax,
    Email,
    List,
    Comments,
    DateCreated,
    DateLastUsed,
    Key,
};

// The rules of "Judge Maintenance" and "Owners" without the widgets: the
// judges (JudgesExtra) or owners register by surname and first name, edited
// in place. Accept checks the names and refuses a second row with the same
// name and address: judges compared with regard to case on eight fields,
// owners without regard to case on nine (the e-mail address too), against a
// copy of the register taken when the form opens and after every post.
class MaintenanceForm : public forms::RegisterForm<PersonField> {
public:
    enum class Kind { Judges, Owners };

    MaintenanceForm(DataStore &store, Kind kind, qint64 current = 0);

    Kind kind() const { return m_kind; }
    QString caption() const;
    const QList<forms::Field<PersonField>> &fields() const;
    // The choices of a list box (salutation, judge list); empty for a text box.
    static QStringList choices(PersonField field);

    bool isEditable(PersonField field) const override;

    void insert();
    void edit();
    void deleteRow();
    // "&Accept": true when the row was posted; otherwise it stays in
    // editing and focus() names the box for the cursor.
    bool accept();

    forms::KeyResult keyTyped(PersonField field, const QString &key) override;
    // Leaving an empty name box: "EditSurname must contain a value" (judge
    // surname and first name, owner first name) and the cursor stays.
    bool leaving(PersonField field) override;

    // Closing while a row is being inserted or edited is refused with its
    // message; the window puts the cursor on "Ca&ncel".
    bool mayClose();

protected:
    QList<qint64> readOrder() override;
    Texts readTexts(qint64 key) override;

private:
    struct Snapshot {
        qint64 key = 0;
        QStringList values;
    };
    QList<PersonField> comparedFields() const;
    void loadSnapshot();
    bool isDuplicate() const;
    QVariantMap fieldValues() const;

    Kind m_kind;
    QList<Snapshot> m_snapshot;
};

} // namespace rw
