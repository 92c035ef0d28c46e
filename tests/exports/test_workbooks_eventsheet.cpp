// The one-day-event sheet read back cell by cell, after a conversion.

#include "eventconversion.h"
#include "eventsheet.h"
#include "testdatafolder.h"
#include "workbookfixtures.h"
#include "xlsxfile.h"
#include "xlsxreadback.h"

#include <QTemporaryDir>
#include <QTest>

using namespace rw;
using namespace rw::test;
using namespace rw::test::workbooks;
using namespace rw::workbooks;

// Builds the one-day-event workbook from a show, writes it to a temporary .xlsx file and reads it
// back as JSON, so each test can check values, fonts, alignment, merges, borders, column widths
// and page margins by cell address. The start-times format is checked after a conversion and the
// blank results format without one. Other tests cover a table longer than the standard rows and a
// show with no dressage class, where no workbook is built. Each test gets a new data folder from
// init, while the temporary directory lasts as long as the test object.
class EventSheetTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_folder = std::make_unique<TestDataFolder>(); }
    void cleanup() { m_folder.reset(); }

    void startTimes();
    void blankWithoutCompanions();
    void tableGrowsPast35();
    void noDressageClass();

private:
    // Returns a default ReadBack if the workbook cannot be built or written; every call writes to
    // the same event.xlsx, replacing the one before.
    ReadBack write(DataStore &store, qint64 show, EventFormat format)
    {
        EventSheetOptions o;
        o.format = format;
        const std::optional<Workbook> book = buildEventWorkbook(store, show, o);
        if (!book)
            return {};
        const QString path = m_dir.filePath(QStringLiteral("event.xlsx"));
        if (!writeXlsx(*book, path))
            return {};
        return readXlsx(path);
    }

    std::unique_ptr<TestDataFolder> m_folder;
    QTemporaryDir m_dir;
};

void EventSheetTest::startTimes()
{
    DataStore &store = m_folder->open();
    const qint64 show = addEventShow(store);
    addEventClass(store, show);
    QCOMPARE(eventconversion::generate(store, show, eventconversion::defaultSettings(store, show)), Outcome::Done);
    // Four dressage entries, the withdrawn slot included, plus three each in S1 and X1.
    QCOMPARE(eventEntryCount(store, show), 4 + 3 + 3);
    const ReadBack back = write(store, show, EventFormat::StartTimes);
    QVERIFY2(back.ok, qPrintable(back.error));
    QCOMPARE(back.sheetNames(), QStringList{"Class - 01"}); // companions get no sheet
    const QJsonObject s = back.sheet(0);
    QCOMPARE(valueOf(s, "A1").toString(), QStringLiteral("5 June 2024"));
    QCOMPARE(valueOf(s, "C1").toString(), QStringLiteral("One Day Event - Start Times"));
    QCOMPARE(cellOf(s, "C1").value("size").toDouble(), 14.0);
    QCOMPARE(cellOf(s, "A6").value("size").toDouble(), 12.0);
    QCOMPARE(valueOf(s, "B2").toString(), QStringLiteral("Dressage:        "));
    QCOMPARE(cellOf(s, "B2").value("align").toString(), QStringLiteral("right"));
    QCOMPARE(valueOf(s, "C2").toString(), QStringLiteral("Novice 01"));
    QCOMPARE(valueOf(s, "C3").toString(), QStringLiteral("SJ Class 1"));
    QCOMPARE(valueOf(s, "C4").toString(), QStringLiteral("XC Class 1"));
    // Row 6 holds the first rider: bridle number, rider, horse and D column, then the dressage, SJ
    // and XC times, each in the first cell of a merged pair, which is why columns F and H are
    // skipped.
    const QStringList row6{valueOf(s, "A6").toString(), valueOf(s, "B6").toString(), valueOf(s, "C6").toString(),
                           valueOf(s, "D6").toString(), valueOf(s, "E6").toString(), valueOf(s, "G6").toString(),
                           valueOf(s, "I6").toString()};
    QCOMPARE(row6, (QStringList{"12", "Ann Lee", "Bonny", "Kent RC", "09:00", "09:43", "10:13"}));
    // The third rider's SJ time, two 2-minute intervals after 09:43.
    QCOMPARE(valueOf(s, "G8").toString(), QStringLiteral("09:47"));
    QVERIFY(valueOf(s, "A9").isNull()); // no withdrawn slot
    const QStringList merges = mergesOf(s);
    for (const char *m : {"E5:F5", "G5:H5", "I5:J5", "E6:F6", "I35:J35", "A1:B1", "C1:D1", "C4:D4"})
        QVERIFY2(merges.contains(QLatin1String(m)), m);
    QCOMPARE(cellOf(s, "D35").value("borders").toString(), QStringLiteral("thin thin thin medium"));
    QCOMPARE(s.value("widths").toObject().value("B").toDouble(), 26.7109375);
    const QJsonObject page = s.value("page").toObject();
    QCOMPARE(page.value("top").toDouble(), 0.4);
    QCOMPARE(page.value("footer").toDouble(), 0.2);
}

// Without a conversion there are no SJ or XC classes, so their heading rows stay empty, the rider
// rows leave the score columns blank, and the riders are ordered by bridle number.
void EventSheetTest::blankWithoutCompanions()
{
    DataStore &store = m_folder->open();
    const qint64 show = addEventShow(store);
    addEventClass(store, show);
    const ReadBack back = write(store, show, EventFormat::BlankForResults);
    QVERIFY2(back.ok, qPrintable(back.error));
    const QJsonObject s = back.sheet(0);
    QCOMPARE(valueOf(s, "C1").toString(), QStringLiteral("One Day Event - Results Sheet"));
    QStringList heads;
    for (const char *c : {"E5", "F5", "G5", "H5", "I5", "J5"})
        heads << valueOf(s, QLatin1String(c)).toString();
    QCOMPARE(heads, (QStringList{"D", "SJ", "XCJ", "XCT", "Total", "Place"}));
    QVERIFY(valueOf(s, "C3").isNull());
    QVERIFY(valueOf(s, "E6").isNull()); // only A to D
    QCOMPARE(valueOf(s, "A8").toInt(), 14); // by bridle number
    QVERIFY(!mergesOf(s).contains(QStringLiteral("E6:F6")));
    QCOMPARE(cellOf(s, "J35").value("borders").toString(), QStringLiteral("thin medium thin medium"));
}

// 32 riders one minute apart from 08:00 fill rows 6 to 37, so the table runs past row 35 and its
// closing borders move to the last row; the empty class 03 still gets its own sheet, along with a
// prompt that it has no entries.
void EventSheetTest::tableGrowsPast35()
{
    DataStore &store = m_folder->open();
    const qint64 show = addEventShow(store);
    const qint64 fcc = addDressageClass(store, show, QStringLiteral("02"), 32);
    for (int i = 0; i < 32; ++i)
        addStart(store, show, fcc, i + 1, QTime(8, 0).addSecs(i * 60));
    rows::addClass(store, show, kShowDay, QStringLiteral("03"), QStringLiteral("Empty"), 1);
    const ReadBack back = write(store, show, EventFormat::StartTimes);
    QVERIFY2(back.ok, qPrintable(back.error));
    const QJsonObject s = back.sheet(0);
    QCOMPARE(valueOf(s, "A37").toInt(), 32);
    QCOMPARE(cellOf(s, "A37").value("borders").toString(), QStringLiteral("medium thin thin medium"));
    QCOMPARE(cellOf(s, "A35").value("borders").toString(), QStringLiteral("medium thin thin thin"));
    QVERIFY(mergesOf(s).contains(QStringLiteral("G37:H37")));
    QCOMPARE(back.sheetNames(), (QStringList{"Class - 02", "Class - 03"}));
    QCOMPARE(m_folder->prompts.lastText(), QStringLiteral("No Entry Records found in Class 03"));
}

// A show whose only class is H1 has no dressage class, so no workbook is built and the user is
// told there are no class records.
void EventSheetTest::noDressageClass()
{
    DataStore &store = m_folder->open();
    const qint64 show = addEventShow(store);
    rows::addClass(store, show, kShowDay, QStringLiteral("H1"), QStringLiteral("Hunter"), 1);
    QVERIFY(!buildEventWorkbook(store, show, {}));
    QCOMPARE(m_folder->prompts.lastText(), QStringLiteral("No Class records in this Show"));
}

QTEST_GUILESS_MAIN(EventSheetTest)
#include "test_workbooks_eventsheet.moc"
