/*
 * Functions behind the owner panel, each called on its own by the window: reading a horse's owner
 * through its HorsesExtra row, listing owners sorted by surname and first name, checking the three
 * typed fields with messages, and the three saves. Refusals are reported through the store's
 * prompts. The writes go through registerrules; saveExisting wraps its link in a transaction,
 * while saveNew and saveEmail hand their values to registerrules directly.
 */
#include "ownerpanel.h"

#include "datastore.h"
#include "registerrules.h"
#include "sql.h"
#include "validation.h"

namespace rw::ownerpanel {

std::optional<OwnerRow> ownerOf(const QSqlDatabase &db, qint64 horseIndex)
{
    // A null OwnerIndex converts to 0, so the horse reads as having no owner; a key with no owner
    // row also gives nothing, through OwnerRow::read.
    const qint64 owner =
        sql::scalar(db, QStringLiteral("SELECT OwnerIndex FROM HorsesExtra WHERE HorseIndex = ?"), {horseIndex}).toLongLong();
    return owner > 0 ? OwnerRow::read(db, owner) : std::nullopt;
}

QList<OwnerRow> ownerList(const QSqlDatabase &db)
{
    QList<OwnerRow> owners = OwnerRow::byName(db);
    // stable_sort keeps byName's order among owners whose surname and first name agree when case
    // is ignored.
    std::stable_sort(owners.begin(), owners.end(), [](const OwnerRow &a, const OwnerRow &b) {
        const int s = QString::compare(a.surname, b.surname, Qt::CaseInsensitive);
        return s != 0 ? s < 0 : QString::compare(a.firstName, b.firstName, Qt::CaseInsensitive) < 0;
    });
    return owners;
}

QSet<OwnerField> validate(DataStore &store, const QString &firstName, const QString &surname, const QString &email)
{
    Prompts &prompts = store.prompts();
    QSet<OwnerField> failed;
    // All three checks run every time, so one call returns every failing field. A blank e-mail is
    // accepted only when the answer is Yes.
    if (!email.trimmed().isEmpty()) {
        if (!validation::validEmailAddress(email.trimmed(), prompts))
            failed << OwnerField::Email;
    } else if (prompts.confirm(QStringLiteral("Owner Email address is blank,\n\ris this OK?"), Button::Yes | Button::No)
               != Button::Yes) {
        failed << OwnerField::Email;
    }
    if (firstName.trimmed().isEmpty()) {
        prompts.error(QStringLiteral("Owner Firstname is blank"));
        failed << OwnerField::FirstName;
    }
    if (surname.trimmed().isEmpty()) {
        prompts.error(QStringLiteral("Owner Surname is blank"));
        failed << OwnerField::Surname;
    }
    return failed;
}

Outcome saveExisting(DataStore &store, qint64 horseIndex, qint64 ownerFcc)
{
    // The owner is looked up before the transaction opens, so a key that points nowhere is refused
    // with a message and nothing is written.
    if (!OwnerRow::read(store.db(), ownerFcc)) {
        store.prompts().error(QStringLiteral("Entry Module - \n\rOwner Index not found"));
        return Outcome::Refused;
    }
    return rowrules::inTransaction(store, [&] {
        registerrules::linkOwner(store, horseIndex, ownerFcc);
        return Outcome::Done;
    });
}

std::optional<qint64> saveNew(DataStore &store, qint64 horseIndex, const QString &firstName, const QString &surname,
                              const QString &email)
{
    // Duplicates are matched on trimmed values with case ignored, and those same trimmed values
    // are then stored; for example ' smith ' matches 'Smith'.
    for (const OwnerRow &o : OwnerRow::byName(store.db())) {
        if (o.firstName.trimmed().compare(firstName.trimmed(), Qt::CaseInsensitive) == 0
            && o.surname.trimmed().compare(surname.trimmed(), Qt::CaseInsensitive) == 0
            && o.contact.email.trimmed().compare(email.trimmed(), Qt::CaseInsensitive) == 0) {
            store.prompts().error(QStringLiteral("This Owner / Email combination already exists"));
            return std::nullopt;
        }
    }
    return registerrules::insertOwner(store,
                                      {{QStringLiteral("FirstName"), firstName.trimmed()},
                                       {QStringLiteral("Surname"), surname.trimmed()},
                                       {QStringLiteral("Email"), email.trimmed()}},
                                      horseIndex);
}

Outcome saveEmail(DataStore &store, qint64 ownerFcc, const QString &email)
{
    // Stored trimmed, like the new owner's e-mail in saveNew.
    return registerrules::setOwnerEmail(store, ownerFcc, email.trimmed());
}

} // namespace rw::ownerpanel
