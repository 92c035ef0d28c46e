/*
 * Describes every table and view of the show database as data: each table's fields with type,
 * width and required and upgrade marks, its primary key and its indexes. Private builders put
 * together the permanent tables, the work tables and four join views. permanentTables, workTables
 * and views each build their list once into a function-local static, and table() indexes both
 * table lists by lower-cased name, with pointers into those statics. permanentTables also marks
 * each field that belongs to a unique key, using ddl::uniqueKeyFields. The row readers depend on
 * this through selectFrom, so renaming or reordering a field here changes the SELECT that every
 * reader runs.
 */
#include "schema.h"

#include "ddl.h"

#include <QHash>

namespace rw::schema {

namespace {

using FT = FieldType;

// Small builders so that the tables below read like their descriptions.
FieldDef A(const QString &n, int w) { return {n, FT::Alpha, w}; }
// Unlike A, these builders pass only a name and a type, so width and the other members keep their
// defaults.
FieldDef S(const QString &n) { return {n, FT::Short}; }
FieldDef L(const QString &n) { return {n, FT::Long}; }
FieldDef AI(const QString &n) { return {n, FT::AutoInc}; }
FieldDef N(const QString &n) { return {n, FT::Number}; }
FieldDef M(const QString &n) { return {n, FT::Money}; }
FieldDef D(const QString &n) { return {n, FT::Date}; }
FieldDef T(const QString &n) { return {n, FT::Time}; }
FieldDef TS(const QString &n) { return {n, FT::Timestamp}; }
FieldDef B(const QString &n) { return {n, FT::Logical}; }
// Both take a copy, set one flag and return it, so they can wrap any builder, as in
// req(D("Date")).
FieldDef req(FieldDef f) { f.required = true; return f; }
FieldDef upg(FieldDef f) { f.upgrade = true; return f; }

IndexDef I(const QString &n, const QStringList &f) { return {n, f}; }
IndexDef Ici(const QString &n, const QStringList &f) { return {n, f, false, true}; }

// Adds only the five address lines at the given width; callers add PostCode and Country themselves
// because those widths differ (Country is 24 in Preferences and 48 elsewhere).
void addressBlock(QList<FieldDef> &f, int width)
{
    for (const char *n : {"AddressLine1", "AddressLine2", "AddressLine3", "PostTown", "County"})
        f << A(QString::fromLatin1(n), width);
}

// Email is left out; every caller adds it next at width 100.
void phoneBlock(QList<FieldDef> &f)
{
    f << A("Phone", 24) << A("Mobile", 24) << A("Fax", 24);
}

TableDef shows()
{
    TableDef t{"Shows"};
    t.fields = {AI("ShowIndex"), D("StartDate"), T("StartTime"), S("Days"), S("Classes"), S("Interval"),
                S("TestLength"), S("JudgingTime"), A("Name", 48), A("Location", 48), A("Sponser", 48),
                S("LastBridleNumber"), S("HorseConflict"), S("RiderConflict"), S("BridleNumberConflict"),
                S("TeaBreak"), S("LunchBreak"), S("BridleNumberEndOfSet"), A("QuillbrookeFormat", 1),
                S("QuillbrookeEntries"), S("QuillbrookeGroups"), A("SectionDefault", 1), T("FinishTime")};
    t.primaryKey = {"ShowIndex"};
    t.indexes = {{"DateTimeOrder", {"StartDate", "StartTime"}, false, false, true}};
    return t;
}

TableDef classes()
{
    TableDef t{"Classes"};
    t.fields = {req(D("Date")), req(A("Identifier", 2)), L("Show"), T("StartTime"), A("ArenaName", 12),
                S("TestLength"), S("JudgingTime"), A("Description", 36), A("Code", 12), A("Sponser", 48),
                A("JudgeSurname", 36), A("JudgeFirstName", 24), A("JudgePosition", 1), S("NumberofJudges")};
    // For k = 2 this adds JudgeSurname2, JudgeFirstName2 and JudgePosition2. The first judge's
    // fields, added above, carry no number.
    for (int k = 2; k <= 5; ++k) {
        const QString n = QString::number(k);
        t.fields << A("JudgeSurname" + n, 36) << A("JudgeFirstName" + n, 24) << A("JudgePosition" + n, 1);
    }
    t.fields << AI("ClassFCC") << L("Starters") << L("Entries") << A("Colour", 24) << L("JudgeFCC");
    for (int k = 2; k <= 5; ++k)
        t.fields << L("JudgeFCC" + QString::number(k));
    t.fields << A("QuillbrookeGroup", 1) << L("QuillbrookeGroupFCC") << A("QuillbrookeGroupID", 2)
             << A("SectionDefault", 1) << L("TestNumber");
    // Show is not part of the key: a class is named by date and identifier alone, which is how
    // ResultRow refers to its class.
    t.primaryKey = {"Date", "Identifier"};
    t.indexes = {Ici("ArenaOrder", {"Show", "Date", "ArenaName", "Identifier"}), Ici("ShowIndex", {"Show"}),
                 Ici("ShowDateIdentifier", {"Show", "Date", "Identifier"}), Ici("ClassFCCIndex", {"ClassFCC"}),
                 Ici("ArenaIndex", {"Show", "ArenaName"})};
    return t;
}

TableDef entries()
{
    TableDef t{"Entries"};
    t.fields = {L("Show"), L("BridleNumber"), L("Horse"), L("Rider"), M("ToPay"), A("Lorry", 12),
                A("Timing", 1), S("Togetherness")};
    // With this key, a show has at most one entry for each bridle number.
    t.primaryKey = {"Show", "BridleNumber"};
    t.indexes = {I("ShowBridleNumber", {"Show", "BridleNumber"}),
                 I("ShowHorseRiderIndex", {"Show", "Horse", "Rider"})};
    return t;
}

TableDef showClassEntries()
{
    TableDef t{"ShowClassEntries"};
    t.fields = {req(L("Show")), req(L("BridleNumber")), req(L("ClassFCC")), T("StartTime"), A("HorseName", 36),
                A("RiderSurname", 36), A("RiderFirstName", 25), A("Section", 1), A("RiderBDNumber", 18),
                A("HorseBDNumber", 18), A("TBNumber", 18), A("RCNumber", 18), A("PassportNumber", 24),
                A("Info", 12), S("Duration"), M("ToPay"), L("RunningSeq"), A("Timing", 1), A("Lorry", 10),
                S("Togetherness"), A("ArenaName", 12), D("Date"), L("HorseIndex"), L("RiderIndex"),
                L("QuillbrookeGroupFCC"), A("QuillbrookeGroupID", 2), L("ClassBridleNumber"), L("BaseClass"),
                L("BaseBridleNumber"), AI("FCC"), B("Allocated"), L("BridleDescription"), B("MultipleRider"),
                B("MultipleHorse"), B("NotTogether"), upg(A("TQName", 72)), upg(L("TQFCC"))};
    // The key is the three required fields: one row per bridle number and class within a show.
    t.primaryKey = {"Show", "BridleNumber", "ClassFCC"};
    t.indexes = {
        I("ShowHorseRiderIndex", {"Show", "HorseIndex", "RiderIndex", "ClassFCC"}),
        I("StartTimeIndexFirstPass",
          {"Show", "Date", "ArenaName", "ClassFCC", "StartTime", "Lorry", "BaseClass", "RunningSeq"}),
        I("RunningSeqIndex", {"Show", "Date", "ArenaName", "ClassFCC", "RunningSeq"}),
        I("ClassFCCIndex", {"ClassFCC", "BridleNumber"}),
        I("StartTimeIndex", {"Show", "Date", "ArenaName", "ClassFCC", "StartTime", "BridleNumber"}),
        I("PreviewEntryIndex",
          {"Show", "RiderSurname", "RiderFirstName", "HorseName", "BridleNumber", "ClassFCC", "StartTime"}),
        I("ShowRunningSeq", {"Show", "RunningSeq"}),
        I("ShowRunningSeqClassFCC", {"Show", "RunningSeq", "ClassFCC"}),
        I("FCCIndex", {"FCC"}),
        I("ShowRiderIndex", {"Show", "RiderIndex"})};
    return t;
}

TableDef classRecords()
{
    TableDef t{"ClassRecords"};
    t.fields = {req(D("ClassDate")), req(A("ClassIdentifier", 2)), req(L("ClassTestNumber")),
                req(A("HorseName", 36)), req(A("RiderSurname", 36)), A("RiderFirstName", 25),
                req(N("TotalPoints")), S("Ranking"), req(N("CollectivePoints")), req(N("PenaltyPoints")),
                req(N("Percentage")), req(N("SortPoints")), T("StartTime"), L("BridleNumber"),
                A("RiderNumber", 18), A("HorseNumber", 18), req(A("OpenRestrictedHors", 1)), A("Info", 12),
                A("ClassTestStandard", 24), A("ClassTestIdentifier", 12), S("ClassTestYear"), S("SectionRank"),
                A("TBNumber", 18), A("RCNumber", 18), A("PassportNumber", 24), L("Show"), T("Duration"),
                L("ClassFCC"), M("PrizeMoney"), L("RiderIndex"), L("HorseIndex")};
    // Adds 20 upgrade fields, Judge1Position through Judge5PenaltyPoints. The count of 5 must
    // match ResultRow::kMaxJudges, whose fromQuery reads the same names.
    for (int k = 1; k <= 5; ++k) {
        const QString p = "Judge" + QString::number(k);
        t.fields << upg(A(p + "Position", 6)) << upg(N(p + "Score")) << upg(N(p + "CollectivePoints"))
                 << upg(N(p + "PenaltyPoints"));
    }
    // These are all upgrade fields, so fieldNames(false) leaves them out along with the judge
    // fields.
    t.fields << upg(AI("ClassEntriesFCC")) << upg(A("TQName", 72)) << upg(L("TQFCC")) << upg(N("TQTotal"))
             << upg(N("TQSort")) << upg(L("TQRank"));
    t.primaryKey = {"ClassDate", "ClassIdentifier", "ClassTestNumber", "HorseName", "RiderSurname",
                    "RiderFirstName"};
    t.indexes = {I("StartIndex", {"Show", "ClassIdentifier", "ClassDate", "StartTime", "BridleNumber"}),
                 I("ShowIndex", {"Show"})};
    return t;
}

TableDef riders()
{
    TableDef t{"Riders"};
    t.fields = {AI("RiderIndex"), A("Surname", 36), A("FirstName", 25), A("BDNumber", 18), A("TBNumber", 18),
                A("RCNumber", 18), D("LastShow")};
    // Field order here sets the column order of the SELECT from selectFrom.
    addressBlock(t.fields, 48);
    t.fields << A("PostCode", 12) << A("Country", 48);
    t.primaryKey = {"RiderIndex"};
    t.indexes = {I("RiderKey", {"Surname"}), I("RiderBDKey", {"BDNumber"}), I("RiderTBKey", {"TBNumber"}),
                 I("RiderRCKey", {"RCNumber"}), I("RiderFirstNameKey", {"FirstName"})};
    return t;
}

TableDef ridersExtra()
{
    TableDef t{"RidersExtra"};
    t.fields = {req(L("RiderIndex")), AI("ExtraRiderFCC"), D("DateCreated")};
    phoneBlock(t.fields);
    t.fields << A("Email", 100) << A("RidingClub", 60) << L("RiderNumber1") << L("RiderNumber2")
             << A("RiderAlpha1", 25) << A("RiderAlpha2", 36);
    // The key is RiderIndex and not the auto-numbered ExtraRiderFCC, which allows one extras row
    // per rider.
    t.primaryKey = {"RiderIndex"};
    t.indexes = {I("SeqDateCreated", {"DateCreated"})};
    return t;
}

TableDef horses()
{
    TableDef t{"Horses"};
    t.fields = {AI("HorseIndex"), A("HorseName", 36), A("HorseBDNumber", 18), A("HorsePassportNumber", 24)};
    t.primaryKey = {"HorseIndex"};
    t.indexes = {I("HorsePassKey", {"HorsePassportNumber"}), I("HorseKey", {"HorseName"}),
                 I("HorseBDKey", {"HorseBDNumber"})};
    return t;
}

TableDef horsesExtra()
{
    TableDef t{"HorsesExtra"};
    t.fields = {L("HorseIndex"), AI("ExtraHorseFCC"), D("DateCreated"), D("DateLastUsed"), L("OwnerIndex"),
                L("HorseNumber1"), L("HorseNumber2"), A("HorseAlpha1", 24), A("HorseAlpha2", 36)};
    // As with RidersExtra, the key is the horse and not the auto-numbered ExtraHorseFCC.
    t.primaryKey = {"HorseIndex"};
    t.indexes = {I("IndexOwner", {"OwnerIndex"}), I("SeqDate", {"DateLastUsed"}),
                 I("SeqDateCreated", {"DateCreated"})};
    return t;
}

TableDef owners()
{
    TableDef t{"Owners"};
    t.fields = {AI("OwnerFCC"), A("Surname", 48), A("FirstName", 25)};
    addressBlock(t.fields, 48);
    t.fields << A("PostCode", 12) << A("Country", 48);
    phoneBlock(t.fields);
    t.fields << A("Email", 100) << D("DateCreated") << D("DateLastUsed") << L("OwnerNumber1")
             << L("Ownernumber2") << A("OwnerAlpha1", 24) << A("OwnerAlpha2", 36);
    t.primaryKey = {"OwnerFCC"};
    t.indexes = {I("SeqDateCreated", {"DateCreated"}), I("NameTown", {"Surname", "FirstName", "PostTown"}),
                 I("SeqDate", {"DateLastUsed"})};
    return t;
}

TableDef judgesExtra()
{
    TableDef t{"JudgesExtra"};
    t.fields = {AI("JudgeIndex"), A("Surname", 36), A("Firstname", 24)};
    addressBlock(t.fields, 48);
    t.fields << A("PostCode", 12) << A("Country", 48);
    phoneBlock(t.fields);
    t.fields << A("Email", 100) << A("Salutation", 6) << D("DateCreated") << D("DateLastUsed") << A("List", 8);
    // This order must match JudgeRegisterRow::flagColumns, which maps these fields by position.
    for (const char *flag : {"IPEC", "RDA", "M", "RC", "PC", "HT", "P", "O", "I", "C"})
        t.fields << B(QString::fromLatin1(flag));
    t.fields << A("Comments", 48) << B("Logical1") << B("Logical2") << B("Logical3") << L("JudgeNumber1")
             << L("JudgeNumber2") << A("JudgeAlpha1", 24) << A("JudgeAlpha2", 36);
    t.primaryKey = {"JudgeIndex"};
    t.indexes = {I("JudgeName", {"Surname", "Firstname"}), I("SeqDateCreated", {"DateCreated"}),
                 I("CountySeq", {"County"}), I("ListSeq", {"List", "County", "PostTown"}),
                 I("IndexJudge", {"JudgeIndex"}), I("SeqDate", {"DateLastUsed"})};
    return t;
}

TableDef judges()
{
    TableDef t{"Judges"};
    // FirstName is spelt in full here, unlike Firstname in JudgesExtra.
    t.fields = {AI("JudgeIndex"), req(A("Surname", 36)), A("FirstName", 24)};
    t.primaryKey = {"JudgeIndex"};
    t.indexes = {{"JudgeKey", {"Surname", "FirstName"}, true, true}};
    return t;
}

TableDef teams()
{
    TableDef t{"Teams"};
    t.fields = {AI("TeamFCC"), A("TeamName", 72), A("Surname", 48), A("FirstName", 25)};
    addressBlock(t.fields, 48);
    t.fields << A("PostCode", 12) << A("Country", 48);
    phoneBlock(t.fields);
    t.fields << A("Email", 100) << L("RiderFCC") << D("DateCreated") << D("DateLastUsed") << L("TeamNumber1")
             << L("TeamNumber2") << A("TeamAlpha1", 24) << A("TeamAlpha2", 36) << A("Salutation", 6);
    t.primaryKey = {"TeamFCC"};
    t.indexes = {I("TeamNameSeq", {"TeamName"})};
    return t;
}

TableDef preferences()
{
    TableDef t{"Preferences"};
    // Neither a primary key nor indexes are set for this table.
    t.fields = {A("Name", 60)};
    addressBlock(t.fields, 60);
    t.fields << A("PostCode", 12) << A("Country", 24);
    phoneBlock(t.fields);
    t.fields << A("Email", 100) << A("WebSite", 60) << A("Venue", 48) << S("HorseConflict") << S("RiderConflict")
             << S("BridleNumberConflict") << S("TeaBreak") << S("LunchBreak") << T("ShowStartTime")
             << S("ClassInterval") << S("JudgingTime") << S("TestLength") << S("BridleNumberEndofSet")
             << A("QuillbrookeFormat", 1) << S("QuillbrookeEntries");
    for (int k = 1; k <= 6; ++k)
        t.fields << S("PrefNumber" + QString::number(k));
    t.fields << A("PrefName1", 24) << A("PrefName2", 24) << A("PrefName3", 48) << A("PrefName4", 48)
             << A("PrefName5", 60) << A("PrefName6", 60) << D("PrefDate1") << D("PrefDate2") << T("PrefTime1")
             << T("PrefTime2");
    return t;
}

TableDef tableOfEmails()
{
    TableDef t{"TableOfEmails"};
    // FCC is a Long and not AutoInc, so autoIncField returns an empty name for this table.
    t.fields = {L("FCC"), L("GridBridleNumber"), T("StartTime"), D("GridDate"), A("GridClass", 6),
                A("GridTestDescription", 36), A("ArenaName", 12), A("GridHorseName", 36), A("Surname", 36),
                A("FirstName", 25), L("ShowFCC"), L("ClassFCC"), A("FullName", 65), A("GridEmail", 100),
                A("FromEmail", 100), L("OwnerFCC"), A("ShowDates", 36), A("RecType", 12), B("SendEmail"),
                L("EmailNumber"), L("BatchNumber"), TS("DateProcessed"), S("Ranking"), N("Percentage"),
                A("OpenRestrictedHors", 1), S("SectionRank"), A("EmailType", 10)};
    t.primaryKey = {"FCC"};
    t.indexes = {Ici("EmailSort", {"Surname", "FirstName", "GridEmail", "GridHorseName", "GridBridleNumber",
                                   "GridDate", "GridClass"})};
    return t;
}

// Builds the fields of ToAllocate (false) and Allocated (true). The two differ as follows:
// ToAllocate puts DateTime right after ShowFCC and adds Posted and BridleDescription, while
// Allocated puts DateTime after BridleNumber.
QList<FieldDef> toAllocateFields(bool allocatedTable)
{
    QList<FieldDef> f = {AI("FCC"), L("ShowFCC")};
    if (!allocatedTable)
        f << TS("DateTime");
    f << D("Date") << A("ArenaName", 12) << L("ClassFCC") << T("StartTime") << T("Duration") << L("RiderIndex")
      << L("HorseIndex") << A("ClassID", 2) << A("Timing", 1) << A("Lorry", 10) << L("Togetherness")
      << L("RunningSeq") << L("ShowClassEntriesFCC") << B("MultipleRider") << B("MultipleHorse")
      << L("BridleNumber");
    if (allocatedTable)
        f << TS("DateTime");
    f << B("Allocated");
    if (!allocatedTable)
        f << B("Posted");
    f << B("NotTogether");
    if (!allocatedTable)
        f << L("BridleDescription");
    f << A("Section", 1) << A("Info", 12) << M("ToPay") << L("QuillbrookeGroupFCC") << A("QuillbrookeGroupID", 2)
      << L("ClassBridleNumber") << L("BaseClass") << L("BaseBridleNumber");
    return f;
}

QList<TableDef> buildWorkTables()
{
    // Aggregate order is name, fields, primary key.
    TableDef toAllocate{"ToAllocate", toAllocateFields(false), {"FCC"}};
    toAllocate.indexes = {Ici("AllocationSeq", {"ClassID", "Timing", "Lorry", "BridleNumber"}),
                          Ici("ClassFCCIndex", {"ClassFCC"}), Ici("RiderSeq", {"ClassFCC", "RiderIndex", "HorseIndex"}),
                          Ici("HorseSeq", {"ClassFCC", "HorseIndex", "RiderIndex"}),
                          {"TogetherSeq", {"Togetherness"}, false, true, true},
                          {"BridleNumberSeq", {"BridleNumber", "ClassID"}, false, true, true}};

    TableDef allocated{"Allocated", toAllocateFields(true), {"FCC"}};
    allocated.indexes = {Ici("DateArenaStart", {"Date", "ArenaName", "StartTime"}),
                         Ici("DateStartTimeClassId", {"Date", "StartTime", "ClassID"}),
                         Ici("DateStartTimeArena", {"Date", "StartTime", "ArenaName"}),
                         Ici("RunningSeq", {"RunningSeq"}),
                         Ici("AllocationSeq",
                             {"MultipleRider", "MultipleHorse", "Timing", "Lorry", "BridleNumber", "ClassID"})};

    TableDef working{"WorkingRecords"};
    working.fields = {L("FCC"), L("Show"), S("BridleNumber"), L("ClassFCC"), D("ClassDate"), A("ClassIdentifier", 2),
                      L("ClassTestNumber"), A("HorseName", 36), A("RiderSurname", 36), A("RiderFirstName", 25),
                      N("TotalPoints"), S("Ranking"), N("CollectivePoints"), N("PenaltyPoints"), N("Percentage"),
                      N("SortPoints"), T("StartTime"), A("RiderBDNumber", 18), A("HorseBDNumber", 18),
                      A("Section", 1), A("Info", 12), A("ClassTestStandard", 24), A("ClassTestIdentifier", 12),
                      S("ClassTestYear"), S("SectionRank"), A("TBNumber", 18), A("RCNumber", 18),
                      A("PassportNumber", 24), T("Duration"), M("PrizeMoney"), L("RiderIndex"), L("HorseIndex"),
                      B("Changed")};
    working.primaryKey = {"FCC"};
    working.indexes = {I("SurnameFirstnameHorse", {"RiderSurname", "RiderFirstName", "HorseName"}),
                       I("HorseSurnameFirstName", {"HorseName", "RiderSurname", "RiderFirstName"}),
                       I("BridleNumber", {"BridleNumber"}), I("StartTime", {"StartTime"}),
                       I("SectionRank", {"Section", "SectionRank"}), I("ClassRank", {"Ranking"})};

    // Duplicates and RidersClearOut have only an FCC field and no primary key.
    TableDef duplicates{"Duplicates", {L("FCC")}};
    TableDef horsesClearOut{"HorsesClearOut",
                            {L("FCC"), D("DateLastUsed"), A("HorseName", 36), A("BDNumber", 18),
                             A("PassportNumber", 24), S("ExtraFCC")}};
    TableDef ridersClearOut{"RidersClearOut", {L("FCC")}};
    TableDef multiSelect{"MultiSelect", {A("Organisation", 48), A("Standard", 24), L("TestNumber")}};

    return {toAllocate, allocated, working, duplicates, horsesClearOut, ridersClearOut, multiSelect};
}

QList<ViewDef> buildViews()
{
    // Every join is a LEFT JOIN, so each entry or rider row appears even when the row it looks up
    // is absent, and the lookup columns are then NULL. ShowClassEntriesView joins Classes twice: c
    // for the entry's class and bc for its BaseClass.
    return {
        {"EntriesView",
         "SELECT e.*, s.Name AS LookupShow, s.StartDate AS LookupShowDate, h.HorseName AS LookupHorse, "
         "h.HorseBDNumber AS LookUpHorseBDnumber, h.HorsePassportNumber AS LookUpHorsePassport, "
         "r.Surname AS LookupSurname, r.FirstName AS LookupFirstName, r.BDNumber AS LookUpRiderBDNumber, "
         "r.TBNumber AS LookUpRiderTBNumber, r.RCNumber AS LookUpRiderRCNumber "
         "FROM Entries e LEFT JOIN Shows s ON s.ShowIndex = e.Show "
         "LEFT JOIN Horses h ON h.HorseIndex = e.Horse LEFT JOIN Riders r ON r.RiderIndex = e.Rider"},
        {"ShowClassEntriesView",
         "SELECT sce.*, s.Name AS LUShowName, c.Date AS LUClassDate, c.Identifier AS LUClassIdentifier, "
         "c.Description AS LUClassDescription, c.Code AS LUClassCode, bc.Identifier AS LUBaseClass, "
         "h.HorseName AS LUHorseName, h.HorseBDNumber AS LUHorseBDNumber, h.HorsePassportNumber AS LUPassportNumber, "
         "r.Surname AS LURiderSurname, r.FirstName AS LURiderFirstName, r.BDNumber AS LURiderBDNumber, "
         "r.TBNumber AS LURiderTBNumber, r.RCNumber AS LURiderRCNumber "
         "FROM ShowClassEntries sce LEFT JOIN Shows s ON s.ShowIndex = sce.Show "
         "LEFT JOIN Classes c ON c.ClassFCC = sce.ClassFCC LEFT JOIN Classes bc ON bc.ClassFCC = sce.BaseClass "
         "LEFT JOIN Horses h ON h.HorseIndex = sce.HorseIndex LEFT JOIN Riders r ON r.RiderIndex = sce.RiderIndex"},
        {"RidersView",
         "SELECT r.*, x.ExtraRiderFCC AS LUExtraRiderFCC, x.DateCreated AS LUDateCreated, x.Phone AS LUPhone, "
         "x.Mobile AS LUMobile, x.Fax AS LUFax, x.RidingClub AS LURidungClub, x.RiderNumber1 AS LURiderNumber1, "
         "x.RiderNumber2 AS LURiderNumber2, x.RiderAlpha1 AS LURiderAlpha1, x.RiderAlpha2 AS LURiderAlpha2, "
         "x.Email AS LUEmail "
         "FROM Riders r LEFT JOIN RidersExtra x ON x.RiderIndex = r.RiderIndex"},
        {"HorsesView",
         "SELECT h.*, x.DateLastUsed AS LULastDate FROM Horses h LEFT JOIN HorsesExtra x ON x.HorseIndex = h.HorseIndex"},
    };
}

} // namespace

// Matches without regard to case and returns the first match, as a pointer into fields that stays
// valid only while this TableDef and its field list are unchanged; returns nullptr when the name
// is absent.
const FieldDef *TableDef::field(const QString &fieldName) const
{
    for (const FieldDef &f : fields) {
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

// Gives 0 for an unknown or non-Alpha field: on Shows, width("Name") is 48 and width("ShowIndex")
// is 0.
int TableDef::width(const QString &fieldName) const
{
    const FieldDef *f = field(fieldName);
    return (f && f->type == FieldType::Alpha) ? f->width : 0;
}

// Returns the first AutoInc field in field order; Entries has none, so it gives an empty string.
QString TableDef::autoIncField() const
{
    for (const FieldDef &f : fields) {
        if (f.type == FieldType::AutoInc)
            return f.name;
    }
    return {};
}

// With false, upgrade fields are dropped; ClassRecords then loses its judge fields,
// ClassEntriesFCC and the TQ fields.
QStringList TableDef::fieldNames(bool includeUpgradeFields) const
{
    QStringList names;
    for (const FieldDef &f : fields) {
        if (includeUpgradeFields || !f.upgrade)
            names << f.name;
    }
    return names;
}

const QList<TableDef> &permanentTables()
{
    // The order in which the tables are opened at start-up, then the e-mail
    // work table that lives with them.
    static const QList<TableDef> tables = [] {
        // The uniqueKey marks are set only on these permanent tables, never on the work tables.
        QList<TableDef> list = {riders(),   classes(),     classRecords(), entries(),          horsesExtra(),
                                horses(),   judgesExtra(), judges(),       ridersExtra(),      showClassEntries(),
                                shows(),    preferences(), owners(),       teams(),            tableOfEmails()};
        for (TableDef &t : list) {
            const QStringList keyFields = ddl::uniqueKeyFields(t);
            // Fields are matched against the key names without regard to case.
            for (FieldDef &f : t.fields)
                f.uniqueKey = keyFields.contains(f.name, Qt::CaseInsensitive);
        }
        return list;
    }();
    return tables;
}

const QList<TableDef> &workTables()
{
    static const QList<TableDef> tables = buildWorkTables();
    return tables;
}

const QList<ViewDef> &views()
{
    static const QList<ViewDef> v = buildViews();
    return v;
}

const TableDef *table(const QString &name)
{
    // Built after both lists exist. The pointers stay valid because both lists are statics that
    // are never changed. QHash::insert replaces an existing entry, so a work table with a
    // permanent table's name would hide it.
    static const QHash<QString, const TableDef *> byName = [] {
        QHash<QString, const TableDef *> h;
        for (const TableDef &t : permanentTables())
            h.insert(t.name.toLower(), &t);
        for (const TableDef &t : workTables())
            h.insert(t.name.toLower(), &t);
        return h;
    }();
    // Lookup ignores case; an unknown name, including a view's name, gives nullptr.
    return byName.value(name.toLower(), nullptr);
}

const TableDef &tableRef(const QString &name)
{
    const TableDef *t = table(name);
    // The caller must pass a known table name: the check is a Q_ASSERT_X, which is compiled in
    // only in debug builds.
    Q_ASSERT_X(t, "schema::tableRef", qPrintable(name));
    return *t;
}

bool isNumeric(FieldType type)
{
    switch (type) {
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc:
    case FieldType::Number:
    case FieldType::Money:
    // Logical counts as numeric because it is stored as an integer, which is how
    // rowvalues::logical reads it.
    case FieldType::Logical:
        return true;
    default:
        return false;
    }
}

QString typeName(FieldType type)
{
    switch (type) {
    case FieldType::Alpha: return QStringLiteral("Alpha");
    case FieldType::Short: return QStringLiteral("Short");
    case FieldType::Long: return QStringLiteral("Long");
    case FieldType::AutoInc: return QStringLiteral("AutoInc");
    case FieldType::Number: return QStringLiteral("Number");
    case FieldType::Money: return QStringLiteral("Money");
    case FieldType::Date: return QStringLiteral("Date");
    case FieldType::Time: return QStringLiteral("Time");
    case FieldType::Timestamp: return QStringLiteral("Timestamp");
    case FieldType::Logical: return QStringLiteral("Logical");
    }
    // Reached only for a value outside the enumerators, which gives an empty name.
    return {};
}

} // namespace rw::schema
