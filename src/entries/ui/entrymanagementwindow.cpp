/*
 * Builds a show's entry window: horse, rider, special-request and owner panels above a class grid,
 * all backed by an EntryForm that holds the choices and the rules. fillRegisters reads horses,
 * riders and owners into the combo lists and their parallel key lists. chooseHorse and chooseRider
 * record a choice in the form and select it again in every list; chooseHorse also loads the
 * horse's owner. The owner panel runs on setOwnerMode, whose mode decides which boxes can be
 * edited and which buttons show, and saveOwner acts according to that mode. acceptEntry asks the
 * form to accept, then either closes or resets every panel for another entry.
 */
#include "entrymanagementwindow.h"

#include "boxlook.h"
#include "columncombobox.h"
#include "datastore.h"
#include "entryclassgridmodel.h"
#include "enternavigation.h"
#include "fieldfilter.h"
#include "formats.h"
#include "ownerpanel.h"
#include "registerrules.h"
#include "sql.h"
#include "validation.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {

// Builds a read-only display box that focus skips.
QLineEdit *readOnlyBox(QWidget *parent, const QString &text = {})
{
    auto *e = new QLineEdit(text, parent);
    boxlook::showReadOnly(e, true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// The buddy lets the label's & mnemonic jump to its box.
QLabel *labelFor(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

QLabel *note(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// Returns the position of a key in a key list, or -1 when it is absent; -1 clears a combo's
// current item.
int indexOfKey(const QList<qint64> &keys, qint64 key)
{
    return int(keys.indexOf(key));
}

} // namespace

EntryManagementWindow::EntryManagementWindow(DataStore &store, int showIndex, EntryMode mode, int bridleNumber,
                                             TestChooser &chooser, EntryWindowHooks hooks, QWidget *parent)
    : QDialog(parent), m_store(store), m_form(store, showIndex, mode, bridleNumber), m_chooser(chooser),
      m_hooks(std::move(hooks))
{
    setWindowTitle(EntryForm::kCaption);
    FieldFilter::Rules rules;
    // Each box is mapped back to its EntryField, so the form's rules apply per field.
    rules.keyTyped = [this](QLineEdit *box, const QString &key) { return m_form.keyTyped(m_fieldOf.value(box), key); };
    rules.leaving = [this](QLineEdit *box) { return m_form.leaving(m_fieldOf.value(box)); };
    // The one-character timing box is overwritten rather than refusing a second letter; wider
    // boxes insert at the cursor.
    rules.type = [](QLineEdit *box, const QString &replacement) {
        if (box->maxLength() == 1)
            box->setText(replacement); // the timing letter is typed over
        else
            box->insert(replacement);
    };
    m_fields = new FieldFilter(this, rules);

    auto *top = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(buildHorse());
    left->addWidget(buildRider());
    auto *right = new QVBoxLayout;
    right->addWidget(buildRequests());
    right->addWidget(buildOwner());
    // The horse and rider column takes three parts of the width to the requests and owner column's
    // two.
    top->addLayout(left, 3);
    top->addLayout(right, 2);

    m_accept = new QPushButton(QStringLiteral("&Accept Entry"), this);
    m_cancel = new QPushButton(QStringLiteral("&Cancel Changes"), this);
    m_accept->setDefault(true);
    m_cancel->setAutoDefault(false);
    m_fields->leaveFreelyTo(m_cancel);
    connect(m_accept, &QPushButton::clicked, this, &EntryManagementWindow::acceptEntry);
    connect(m_cancel, &QPushButton::clicked, this, &EntryManagementWindow::cancelChanges);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_accept);
    buttons->addWidget(m_cancel);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    layout->addLayout(top);
    layout->addWidget(buildGrid());
    layout->addLayout(buttons);

    // fillRegisters must run first, because chooseHorse finds positions in the key lists it
    // builds. In edit mode the form already holds the entry's horse and rider, and choosing them
    // again fills the lists, the owner and the rider details. A new entry starts with an empty
    // owner panel.
    fillRegisters();
    if (mode == EntryMode::Edit) {
        chooseHorse(m_form.choice().horse);
        chooseRider(m_form.choice().rider);
    } else {
        setOwnerMode(OwnerMode::None);
    }
    EnterNavigation::install(this);
    boxlook::sizeBoxesForFields(this);
    // The window opens at its natural size, capped at 1300 by 700.
    resize(qMin(sizeHint().width(), 1300), qMin(sizeHint().height(), 700));
    m_horseByName->setFocus();
}

QWidget *EntryManagementWindow::buildHeader()
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    const auto &show = m_form.show();
    // When the form has no show, the name, date and number boxes stay blank.
    auto *name = readOnlyBox(box, show ? show->name : QString());
    auto *date = readOnlyBox(box, show ? formats::date(show->startDate) : QString());
    auto *number = readOnlyBox(box, show ? QString::number(show->showIndex) : QString());
    m_bridle = readOnlyBox(box);
    auto *mode = new QLabel(QStringLiteral("<b>%1</b>").arg(m_form.modeTitle()), box);
    row->addWidget(mode);
    row->addWidget(labelFor(tr("Show"), name, box));
    row->addWidget(name, 3);
    row->addWidget(labelFor(tr("Date"), date, box));
    row->addWidget(date);
    row->addWidget(labelFor(tr("Show No."), number, box));
    row->addWidget(number);
    row->addWidget(labelFor(tr("Bridle No."), m_bridle, box));
    row->addWidget(m_bridle);
    // The bridle box is filled now; acceptEntry fills it again after another entry starts.
    showBridleNumber();
    return box;
}

QGroupBox *EntryManagementWindow::buildHorse()
{
    auto *box = new QGroupBox(tr("Horse"), this);
    const QStringList headings{tr("Horse Name"), tr("BD Number"), tr("Passport Number")};
    m_horseByName = new ColumnComboBox(headings, box);
    m_horseByBd = new ColumnComboBox({tr("BD Number"), tr("Horse Name"), tr("Passport Number")}, box);
    m_horseByPassport = new ColumnComboBox({tr("Passport Number"), tr("Horse Name"), tr("BD Number")}, box);
    // The three lists show the same horses in different sort orders. m_horseKeys[i] holds horse
    // indexes in list i's row order, so an activated row maps back to its horse.
    ColumnComboBox *lists[3] = {m_horseByName, m_horseByBd, m_horseByPassport};
    for (int i = 0; i < 3; ++i) {
        connect(lists[i], qOverload<int>(&QComboBox::activated), this, [this, i](int row) {
            chooseHorse(m_horseKeys[i].value(row));
        });
    }
    m_findHorse = new QPushButton(QStringLiteral("Cannot Find &Horse"), box);
    m_findHorse->setAutoDefault(false);
    // The button works only when a hook for inserting a horse was supplied.
    m_findHorse->setEnabled(bool(m_hooks.insertHorse));
    connect(m_findHorse, &QPushButton::clicked, this, [this] {
        // The hook returns the new horse's index, or 0 when there is no hook. The registers are
        // refilled either way, and the new horse is chosen only for an index above 0.
        const qint64 horse = m_hooks.insertHorse ? m_hooks.insertHorse(this) : 0;
        fillRegisters();
        if (horse > 0)
            chooseHorse(horse);
    });
    auto *form = new QFormLayout(box);
    form->addRow(labelFor(tr("Horse &Name"), m_horseByName, box), m_horseByName);
    form->addRow(labelFor(tr("Horse &BD No."), m_horseByBd, box), m_horseByBd);
    form->addRow(labelFor(tr("&Passport No."), m_horseByPassport, box), m_horseByPassport);
    form->addRow(m_findHorse);
    return box;
}

QGroupBox *EntryManagementWindow::buildRider()
{
    auto *box = new QGroupBox(tr("Rider"), this);
    m_riderBySurname = new ColumnComboBox({tr("Surname"), tr("First Name"), tr("BD Number"), tr("TB Number"),
                                           tr("RC Number")},
                                          box);
    // m_riders is in the same order as the rows given to the list, so the activated row indexes
    // it. value() gives a default row for an index out of range.
    connect(m_riderBySurname, qOverload<int>(&QComboBox::activated), this,
            [this](int row) { chooseRider(m_riders.value(row).riderIndex); });
    m_firstName = readOnlyBox(box);
    m_mobile = readOnlyBox(box);
    m_phone = readOnlyBox(box);
    m_email = readOnlyBox(box);
    m_mobile->setMaxLength(24);
    m_phone->setMaxLength(24);
    m_email->setMaxLength(100);
    m_changeNumbers = new QPushButton(tr("Change Numbers"), box);
    m_changeNumbers->setAutoDefault(false);
    connect(m_changeNumbers, &QPushButton::clicked, this, [this] {
        // While the boxes are still read-only, the first press unlocks them and relabels the
        // button; the next press checks the e-mail and saves.
        const bool editing = m_mobile->isReadOnly();
        if (editing) {
            for (QLineEdit *e : {m_mobile, m_phone, m_email}) {
                boxlook::showReadOnly(e, false);
                e->setFocusPolicy(Qt::StrongFocus);
            }
            m_changeNumbers->setText(tr("Save Numbers"));
            m_mobile->setFocus();
            return;
        }
        // An empty e-mail is allowed. A non-empty one must pass validation, otherwise nothing is
        // saved and the boxes stay editable.
        const QString email = m_email->text().trimmed();
        if (!email.isEmpty() && !validation::validEmailAddress(email, m_store.prompts()))
            return;
        registerrules::updateRiderContact(m_store, m_form.choice().rider,
                                          {{QStringLiteral("Mobile"), m_mobile->text()},
                                           {QStringLiteral("Phone"), m_phone->text()},
                                           {QStringLiteral("Email"), email}});
        // Reading the stored numbers back also locks the boxes and restores the button's label.
        showRiderDetails();
    });
    m_findRider = new QPushButton(QStringLiteral("Cannot Find &Rider"), box);
    m_findRider->setAutoDefault(false);
    m_findRider->setEnabled(bool(m_hooks.insertRider));
    connect(m_findRider, &QPushButton::clicked, this, [this] {
        const qint64 rider = m_hooks.insertRider ? m_hooks.insertRider(this) : 0;
        fillRegisters();
        if (rider > 0)
            chooseRider(rider);
    });
    auto *form = new QFormLayout(box);
    form->addRow(labelFor(tr("Rider &Surname"), m_riderBySurname, box), m_riderBySurname);
    form->addRow(labelFor(tr("First Name"), m_firstName, box), m_firstName);
    form->addRow(labelFor(tr("Mobile"), m_mobile, box), m_mobile);
    form->addRow(labelFor(tr("Phone"), m_phone, box), m_phone);
    form->addRow(labelFor(tr("E-mail"), m_email, box), m_email);
    auto *row = new QHBoxLayout;
    row->addWidget(m_findRider);
    row->addWidget(m_changeNumbers);
    form->addRow(row);
    return box;
}

QGroupBox *EntryManagementWindow::buildRequests()
{
    auto *box = new QGroupBox(tr("Special requests"), this);
    auto *form = new QFormLayout(box);
    // In edit mode the panel holds only a note, so no request box is built or watched and
    // m_fieldOf stays empty.
    if (m_form.mode() == EntryMode::Edit) {
        form->addRow(note(EntryForm::kEditNote, box));
        return box;
    }
    struct Spec {
        EntryField field;
        QString label;
        QString hint;
        int width;
    };
    const QList<Spec> specs{{EntryField::Timing, QStringLiteral("&Timing within Classes"), EntryForm::kTimingHint, 1},
                            {EntryField::NotTogether, QStringLiteral("N&ot Together with Bridle Number"),
                             EntryForm::kNotTogetherHint, 3},
                            // A class entry's lorry holds 10 characters, the entry's 12: the narrower wins.
                            {EntryField::Lorry, QStringLiteral("Together identifier (&Lorry Number?)"),
                             EntryForm::kLorryHint, 10}};
    for (const Spec &s : specs) {
        auto *edit = new QLineEdit(m_form.text(s.field), box);
        edit->setMaxLength(s.width);
        edit->setToolTip(s.hint);
        // m_fieldOf serves both the filter rules and the reset of request texts in acceptEntry.
        m_fieldOf.insert(edit, s.field);
        m_fields->watch(edit);
        connect(edit, &QLineEdit::textChanged, this, [this, field = s.field](const QString &t) { m_form.setText(field, t); });
        form->addRow(labelFor(s.label, edit, box), edit);
    }
    return box;
}

QGroupBox *EntryManagementWindow::buildOwner()
{
    auto *box = new QGroupBox(tr("Owner of the horse"), this);
    m_ownerFirst = new QLineEdit(box);
    m_ownerSurname = new QLineEdit(box);
    m_ownerEmail = new QLineEdit(box);
    m_ownerFirst->setMaxLength(ownerpanel::kFirstNameLength);
    m_ownerSurname->setMaxLength(ownerpanel::kSurnameLength);
    m_ownerEmail->setMaxLength(ownerpanel::kEmailLength);
    m_ownerList = new ColumnComboBox({tr("Surname"), tr("First Name"), tr("E-mail"), tr("Address Line 1"),
                                      tr("Address Line 2"), tr("Owner No.")},
                                     box);
    connect(m_ownerList, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        if (row <= 0) { // the empty first row offers a new owner
            setOwnerMode(OwnerMode::Insert);
            return;
        }
        // Owners sit one row lower than in m_owners because of the blank first row: list row 3 is
        // m_owners[2]. Choosing an owner only fills the panel; saveOwner writes it.
        const OwnerRow &o = m_owners.at(row - 1);
        m_ownerFcc = o.ownerFcc;
        m_ownerFirst->setText(o.firstName);
        m_ownerSurname->setText(o.surname);
        m_ownerEmail->setText(o.contact.email);
    });
    m_ownerNote = note(QString(), box);
    m_changeOwner = new QPushButton(tr("Change Owner"), box);
    m_changeEmail = new QPushButton(tr("Change Email Address"), box);
    m_findOwner = new QPushButton(tr("Find Existing Owner"), box);
    m_insertOwner = new QPushButton(tr("Insert New Owner"), box);
    m_saveOwner = new QPushButton(tr("Save Owner"), box);
    m_cancelOwner = new QPushButton(tr("Cancel"), box);
    for (QPushButton *b : {m_changeOwner, m_changeEmail, m_findOwner, m_insertOwner, m_saveOwner, m_cancelOwner})
        b->setAutoDefault(false);
    // The note is set after setOwnerMode, because setOwnerMode blanks it in None mode. Nothing is
    // stored until an owner is saved.
    connect(m_changeOwner, &QPushButton::clicked, this, [this] {
        m_ownerFcc = 0;
        setOwnerMode(OwnerMode::None);
        m_ownerNote->setText(ownerpanel::kChangeNote);
    });
    connect(m_changeEmail, &QPushButton::clicked, this, [this] { setOwnerMode(OwnerMode::Email); });
    connect(m_findOwner, &QPushButton::clicked, this, [this] { setOwnerMode(OwnerMode::Find); });
    connect(m_insertOwner, &QPushButton::clicked, this, [this] { setOwnerMode(OwnerMode::Insert); });
    connect(m_saveOwner, &QPushButton::clicked, this, &EntryManagementWindow::saveOwner);
    // Cancel reloads the horse's stored owner through chooseHorse. This drops anything typed and
    // returns the panel to Show or None.
    connect(m_cancelOwner, &QPushButton::clicked, this, [this] { chooseHorse(m_form.choice().horse); });

    auto *form = new QFormLayout(box);
    form->addRow(labelFor(tr("&Find owner"), m_ownerList, box), m_ownerList);
    // The form layout is kept so setOwnerMode can hide or show the find-owner row.
    m_ownerForm = form;
    form->addRow(labelFor(tr("Owner First Name"), m_ownerFirst, box), m_ownerFirst);
    form->addRow(labelFor(tr("Owner Surname"), m_ownerSurname, box), m_ownerSurname);
    form->addRow(labelFor(tr("Owner E-mail"), m_ownerEmail, box), m_ownerEmail);
    form->addRow(m_ownerNote);
    auto *grid = new QGridLayout;
    grid->addWidget(m_changeOwner, 0, 0);
    grid->addWidget(m_changeEmail, 0, 1);
    grid->addWidget(m_findOwner, 1, 0);
    grid->addWidget(m_insertOwner, 1, 1);
    grid->addWidget(m_saveOwner, 2, 0);
    grid->addWidget(m_cancelOwner, 2, 1);
    form->addRow(grid);
    return box;
}

QWidget *EntryManagementWindow::buildGrid()
{
    auto *box = new QWidget(this);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    m_gridModel = new EntryClassGridModel(m_form, box);
    m_grid = new QTableView(box);
    m_grid->setModel(m_gridModel);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->hide();
    m_grid->horizontalHeader()->setDefaultSectionSize(40);
    // The grid gets room for three rows plus 24 pixels; with 30-pixel rows that is 114 pixels.
    m_grid->setFixedHeight(m_grid->verticalHeader()->defaultSectionSize() * 3 + 24);
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex &index) {
        // Only a click on the Enter row toggles entering. The clicked cell is made current again
        // after the refresh, so keyboard work continues from it.
        if (index.row() == EntryClassGridModel::EnterRow) {
            m_form.toggleEnter(index.column());
            m_gridModel->refresh();
            m_grid->setCurrentIndex(m_gridModel->index(index.row(), index.column()));
        }
    });
    auto *label = new QLabel(EntryForm::kGridNote, box);
    label->setWordWrap(true);
    // The note is the grid's explanation; Alt+E reaches the grid itself.
    auto *title = new QLabel(tr("Class&es (Space or Y on the Enter row; a letter on the Section row)"), box);
    title->setBuddy(m_grid);
    layout->addWidget(label);
    layout->addWidget(title);
    layout->addWidget(m_grid);
    // The class grid, its note and its title are hidden in edit mode.
    if (m_form.mode() == EntryMode::Edit)
        box->hide();
    return box;
}

void EntryManagementWindow::fillRegisters()
{
    const QSqlDatabase db = m_store.db();
    m_horses = HorseRow::byName(db);
    // fill sorts a copy of the by-name horse list on one column and writes the rows and the
    // matching keys. The sort is stable, so horses with equal values keep their name order; for
    // example, two horses with empty BD numbers stay alphabetical in the BD list.
    const auto fill = [this](ColumnComboBox *list, QList<qint64> &keys, auto column, auto rowTexts) {
        QList<HorseRow> sorted = m_horses;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](const HorseRow &a, const HorseRow &b) { return column(a) < column(b); });
        QList<QStringList> rows;
        keys.clear();
        for (const HorseRow &h : sorted) {
            rows << rowTexts(h);
            keys << h.horseIndex;
        }
        list->setRows(rows);
    };
    fill(m_horseByName, m_horseKeys[0], [](const HorseRow &h) { return h.horseName; },
         [](const HorseRow &h) { return QStringList{h.horseName, h.horseBDNumber, h.horsePassportNumber}; });
    fill(m_horseByBd, m_horseKeys[1], [](const HorseRow &h) { return h.horseBDNumber; },
         [](const HorseRow &h) { return QStringList{h.horseBDNumber, h.horseName, h.horsePassportNumber}; });
    fill(m_horseByPassport, m_horseKeys[2], [](const HorseRow &h) { return h.horsePassportNumber; },
         [](const HorseRow &h) { return QStringList{h.horsePassportNumber, h.horseName, h.horseBDNumber}; });
    m_riders = RiderRow::byName(db);
    QList<QStringList> riderRows;
    for (const RiderRow &r : m_riders)
        riderRows << QStringList{r.surname, r.firstName, r.bdNumber, r.tbNumber, r.rcNumber};
    m_riderBySurname->setRows(riderRows);
    m_owners = ownerpanel::ownerList(db);
    // The blank first row lets the owner list offer a new owner, and it shifts every real owner
    // down one row.
    QList<QStringList> ownerRows{QStringList{QString(), QString(), QString(), QString(), QString(), QString()}};
    for (const OwnerRow &o : m_owners)
        ownerRows << QStringList{o.surname, o.firstName, o.contact.email, o.address.line1, o.address.line2,
                                 QString::number(o.ownerFcc)};
    m_ownerList->setRows(ownerRows);
    // The current choices are selected again in the rebuilt lists; chooseHorse also reloads the
    // owner panel.
    if (m_form.choice().horse > 0)
        chooseHorse(m_form.choice().horse);
    if (m_form.choice().rider > 0) {
        // A rider's position in m_riders is the same as its row in the list.
        m_riderBySurname->setCurrentIndex(int(std::find_if(m_riders.cbegin(), m_riders.cend(),
                                                           [&](const RiderRow &r) {
                                                               return r.riderIndex == m_form.choice().rider;
                                                           })
                                              - m_riders.cbegin()));
    }
}

void EntryManagementWindow::chooseHorse(qint64 horseIndex)
{
    // The horse is recorded in the form first, because setOwnerMode reads the form's horse to
    // enable the owner buttons.
    m_form.setHorse(horseIndex);
    m_horseByName->setCurrentIndex(indexOfKey(m_horseKeys[0], horseIndex));
    m_horseByBd->setCurrentIndex(indexOfKey(m_horseKeys[1], horseIndex));
    m_horseByPassport->setCurrentIndex(indexOfKey(m_horseKeys[2], horseIndex));
    // No owner is looked up for horse 0. The panel goes to Show when an owner exists, and to None
    // otherwise.
    const std::optional<OwnerRow> owner = horseIndex > 0 ? ownerpanel::ownerOf(m_store.db(), horseIndex) : std::nullopt;
    m_ownerFcc = owner ? owner->ownerFcc : 0;
    m_ownerFirst->setText(owner ? owner->firstName : QString());
    m_ownerSurname->setText(owner ? owner->surname : QString());
    m_ownerEmail->setText(owner ? owner->contact.email : QString());
    setOwnerMode(owner ? OwnerMode::Show : OwnerMode::None);
}

void EntryManagementWindow::chooseRider(qint64 riderIndex)
{
    m_form.setRider(riderIndex);
    int row = -1;
    // The list is searched in order, and -1 is passed on when the rider is not listed, which
    // clears the list's current item.
    for (int i = 0; i < m_riders.size(); ++i) {
        if (m_riders.at(i).riderIndex == riderIndex)
            row = i;
    }
    m_riderBySurname->setCurrentIndex(row);
    showRiderDetails();
}

void EntryManagementWindow::showRiderDetails()
{
    const qint64 rider = m_form.choice().rider;
    const auto r = rider > 0 ? RiderRow::read(m_store.db(), rider) : std::nullopt;
    m_firstName->setText(r ? r->firstName : QString());
    // Contact numbers come from RidersExtra. With no row the boxes are blank and Change Numbers is
    // disabled, so only riders with a row can have their numbers changed.
    QSqlQuery q = sql::exec(m_store.db(), QStringLiteral("SELECT Mobile, Phone, Email FROM RidersExtra WHERE RiderIndex = ?"),
                            {rider});
    const bool found = q.next();
    m_mobile->setText(found ? q.value(0).toString() : QString());
    m_phone->setText(found ? q.value(1).toString() : QString());
    m_email->setText(found ? q.value(2).toString() : QString());
    // The boxes are locked again and the button relabelled, ending any unlocking done by Change
    // Numbers.
    for (QLineEdit *e : {m_mobile, m_phone, m_email}) {
        boxlook::showReadOnly(e, true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    m_changeNumbers->setText(tr("Change Numbers"));
    m_changeNumbers->setEnabled(found);
}

void EntryManagementWindow::showBridleNumber()
{
    m_bridle->setText(m_form.bridleNumberText());
}

void EntryManagementWindow::setOwnerMode(OwnerMode mode)
{
    m_ownerMode = mode;
    // The owner buttons are enabled only while a horse is chosen.
    const bool horse = m_form.choice().horse > 0;
    const bool typing = mode == OwnerMode::Insert;
    // First name and surname can be typed only in Insert mode; the e-mail box can also be edited
    // in Email mode.
    for (QLineEdit *e : {m_ownerFirst, m_ownerSurname})
        boxlook::showReadOnly(e, !typing);
    boxlook::showReadOnly(m_ownerEmail, !(typing || mode == OwnerMode::Email));
    // Insert starts from blank boxes and no owner key. None also clears the boxes but leaves
    // m_ownerFcc, which each caller sets itself.
    if (typing) {
        m_ownerFcc = 0;
        for (QLineEdit *e : {m_ownerFirst, m_ownerSurname, m_ownerEmail})
            e->clear();
    }
    if (mode == OwnerMode::None) {
        for (QLineEdit *e : {m_ownerFirst, m_ownerSurname, m_ownerEmail})
            e->clear();
    }
    // Show mode offers Change Owner and Change Email; None offers Find and Insert; Find offers
    // Insert, Save and Cancel; Insert and Email offer Save and Cancel.
    m_ownerForm->setRowVisible(m_ownerList, mode == OwnerMode::Find);
    m_changeOwner->setVisible(mode == OwnerMode::Show);
    m_changeEmail->setVisible(mode == OwnerMode::Show);
    m_findOwner->setVisible(mode == OwnerMode::None);
    m_insertOwner->setVisible(mode == OwnerMode::None || mode == OwnerMode::Find);
    m_saveOwner->setVisible(mode == OwnerMode::Find || mode == OwnerMode::Insert || mode == OwnerMode::Email);
    m_cancelOwner->setVisible(m_saveOwner->isVisible());
    m_saveOwner->setText(mode == OwnerMode::Insert   ? tr("Save New Owner")
                         : mode == OwnerMode::Email ? tr("Save Email Change")
                                                    : tr("Save Owner"));
    // Cancel is left out of this list, so it stays usable without a horse.
    for (QPushButton *b : {m_changeOwner, m_changeEmail, m_findOwner, m_insertOwner, m_saveOwner})
        b->setEnabled(horse);
    m_ownerNote->setText(mode == OwnerMode::Find     ? ownerpanel::kFindNote
                         : mode == OwnerMode::Insert ? ownerpanel::kInsertNote
                         : mode == OwnerMode::Email  ? ownerpanel::kEmailNote
                                                     : QString());
    if (mode == OwnerMode::Find)
        m_ownerList->setFocus();
    else if (typing)
        m_ownerFirst->setFocus();
    else if (mode == OwnerMode::Email)
        m_ownerEmail->setFocus();
}

void EntryManagementWindow::saveOwner()
{
    const qint64 horse = m_form.choice().horse;
    // With no horse chosen there is nothing to attach an owner to.
    if (horse <= 0)
        return;
    // All three texts are checked whatever the mode. Failing boxes turn red, passing ones have
    // their colour cleared, and any failure stops the save.
    const QSet<ownerpanel::OwnerField> failed = ownerpanel::validate(m_store, m_ownerFirst->text(), m_ownerSurname->text(),
                                                                     m_ownerEmail->text());
    const auto mark = [&](QLineEdit *e, ownerpanel::OwnerField f) {
        e->setStyleSheet(failed.contains(f) ? QStringLiteral("color: red") : QString());
    };
    mark(m_ownerFirst, ownerpanel::OwnerField::FirstName);
    mark(m_ownerSurname, ownerpanel::OwnerField::Surname);
    mark(m_ownerEmail, ownerpanel::OwnerField::Email);
    if (!failed.isEmpty())
        return;
    bool saved = false;
    switch (m_ownerMode) {
    case OwnerMode::Find:
        // Find saves only when a listed owner was activated, which set m_ownerFcc. saveNew's
        // result is tested as a boolean.
        saved = m_ownerFcc > 0 && ownerpanel::saveExisting(m_store, horse, m_ownerFcc) == Outcome::Done;
        break;
    case OwnerMode::Insert:
        saved = bool(ownerpanel::saveNew(m_store, horse, m_ownerFirst->text(), m_ownerSurname->text(),
                                         m_ownerEmail->text()));
        break;
    case OwnerMode::Email:
        saved = ownerpanel::saveEmail(m_store, m_ownerFcc, m_ownerEmail->text()) == Outcome::Done;
        break;
    default:
        break;
    }
    // After a save, the registers are refilled and chooseHorse reloads the owner, which puts the
    // panel back in Show mode when the horse now has an owner.
    if (saved) {
        fillRegisters();
        chooseHorse(horse);
    }
}

bool EntryManagementWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Space or Y on the Enter row toggles entering that class. On the Section row, a letter, a
    // digit or Backspace (passed on as "\b") goes to the form's sectionKey. Handled keys are
    // consumed and the cell is made current again.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QModelIndex current = m_grid->currentIndex();
        if (current.isValid() && current.row() == EntryClassGridModel::EnterRow
            && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Y)) {
            m_form.toggleEnter(current.column());
            m_gridModel->refresh();
            m_grid->setCurrentIndex(current);
            return true;
        }
        // Any other key, such as an arrow, falls through to the table view.
        if (current.isValid() && current.row() == EntryClassGridModel::SectionRow) {
            QString text = key->text();
            if (key->key() == Qt::Key_Backspace)
                text = QStringLiteral("\b");
            if (!text.isEmpty() && (text == QLatin1String("\b") || text.at(0).isLetterOrNumber())) {
                m_form.sectionKey(current.column(), text);
                m_gridModel->refresh();
                m_grid->setCurrentIndex(current);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void EntryManagementWindow::acceptEntry()
{
    // Each refusal moves the focus to what needs fixing. NotTogether leaves the focus where it is.
    const entryacceptance::Result r = m_form.accept(m_chooser);
    switch (r.refusal) {
    case entryacceptance::Refusal::NoHorse:
    case entryacceptance::Refusal::CombinationExists:
        m_horseByName->setFocus();
        return;
    case entryacceptance::Refusal::NoRider:
        m_riderBySurname->setFocus();
        return;
    case entryacceptance::Refusal::NoFirstName: {
        // A rider with no first name is offered to the rider-editing hook, when there is one. The
        // lists are then refilled and the rider selection cleared, so the rider has to be chosen
        // again.
        const qint64 rider = m_riderBySurname->currentIndex() >= 0 ? m_riders.value(m_riderBySurname->currentIndex()).riderIndex : 0;
        if (m_hooks.editRider)
            m_hooks.editRider(rider, this);
        fillRegisters();
        m_riderBySurname->setCurrentIndex(-1);
        showRiderDetails();
        m_riderBySurname->setFocus();
        return;
    }
    case entryacceptance::Refusal::NotTogether:
        return;
    case entryacceptance::Refusal::None:
        break;
    }
    // With no refusal, the store outcome must still be Done before the entry counts.
    if (r.outcome != Outcome::Done)
        return;
    // m_accepted counts the entries stored during the window's lifetime.
    ++m_accepted;
    // Edit mode, or declining another entry, closes the window. Otherwise startAnother resets the
    // form and each panel follows it: request texts from the form, empty lists, owner panel None
    // and the new bridle number.
    if (m_form.mode() == EntryMode::Edit || !m_form.askAnother()) {
        QDialog::accept();
        return;
    }
    m_form.startAnother();
    m_gridModel->refresh();
    for (auto it = m_fieldOf.cbegin(); it != m_fieldOf.cend(); ++it)
        static_cast<QLineEdit *>(it.key())->setText(m_form.text(it.value()));
    m_horseByName->setCurrentIndex(-1);
    m_horseByBd->setCurrentIndex(-1);
    m_horseByPassport->setCurrentIndex(-1);
    m_riderBySurname->setCurrentIndex(-1);
    showRiderDetails();
    setOwnerMode(OwnerMode::None);
    showBridleNumber();
    m_horseByName->setFocus();
}

void EntryManagementWindow::cancelChanges()
{
    // Cancel Changes rejects straight away, unlike reject, which asks the form first.
    QDialog::reject();
}

void EntryManagementWindow::reject()
{
    // Escape or closing the window asks the form, and only a Close answer lets the window close.
    if (m_form.closing() == EntryForm::Closing::Close)
        QDialog::reject();
}

} // namespace rw
