// Quirks of workbooks met in the wild: each quirky file reads to exactly the
// cells of the same sheet without the quirk, or is refused for the real reason.
#include "core/graduates/sheet/WorkbookReader.h"

#include <QTest>

namespace {
QString fixture(const QString &name)
{
    // Fixtures live under the quirks directory, next to the plain sheets they are compared with.
    return QStringLiteral(TARVIL_FIXTURES_DIR "/quirks/") + name;
}

// "R4C21 Number 10 ''" for every cell, in row and column order.
QStringList cellList(const SheetValues &values)
{
    QStringList out;
    for (int r = 1; r <= values.lastRow(); ++r)
        for (int c = 1; c <= values.lastColumn(); ++c)
            if (const CellValue *v = values.cell(r, c))
                out << QStringLiteral("R%1C%2 %3 %4 '%5'").arg(r).arg(c).arg(int(v->kind)).arg(v->number, 0, 'g', 17).arg(v->text);
    return out;
}
} // namespace

class TestWorkbookQuirks : public QObject
{
    Q_OBJECT

private slots:
    void readsAsTheSheetWithout_data();
    void readsAsTheSheetWithout();
    void refusedForTheRealReason_data();
    void refusedForTheRealReason();
};

// Each row names a quirky file and the plain sheet whose cells it must match; the last two rows
// compare the plain sheets with each other, tying every format to the xlsx one.
void TestWorkbookQuirks::readsAsTheSheetWithout_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("plain");
    QTest::newRow("1904 date system") << "date1904.xlsx" << "sheet.xlsx";
    QTest::newRow("1904 date system and x14:workbookPr") << "date1904_x14.xlsx" << "sheet.xlsx";
    QTest::newRow("zip entry names with backslashes") << "backslash_names.xlsx" << "sheet.xlsx";
    QTest::newRow("xlsx values under merged ranges") << "merged_covered.xlsx" << "sheet.xlsx";
    QTest::newRow("ods values in covered cells") << "merged_covered.ods" << "sheet.xlsx";
    QTest::newRow("xls: directory sector cut after its entries") << "short_directory.xls" << "sheet.xls";
    QTest::newRow("xls: mini FAT sector cut after its entries") << "short_minifat.xls" << "sheet.xls";
    QTest::newRow("xls: stream's last sector cut after its data") << "short_stream.xls" << "sheet.xls";
    QTest::newRow("xls: BIFF8 in a stream named BOOK") << "book_stream.xls" << "sheet.xls";
    // The plain sheets themselves agree across the formats.
    QTest::newRow("ods and xlsx") << "sheet.ods" << "sheet.xlsx";
    QTest::newRow("xls and xlsx") << "sheet.xls" << "sheet.xlsx";
}

void TestWorkbookQuirks::readsAsTheSheetWithout()
{
    QFETCH(QString, file);
    QFETCH(QString, plain);
    const WorkbookReadResult expected = readWorkbook(fixture(plain));
    QVERIFY2(expected.ok(), qPrintable(expected.error));
    // Requiring more than 50 cells keeps a plain sheet that read to almost nothing from making the
    // comparison pass trivially.
    QVERIFY(expected.values.cellCount() > 50);
    const WorkbookReadResult r = readWorkbook(fixture(file));
    QVERIFY2(r.ok(), qPrintable(r.error));
    // The lists compare content; lastRow and lastColumn are checked as well, since the extents
    // could differ while every listed cell matches.
    QCOMPARE(cellList(r.values), cellList(expected.values));
    QCOMPARE(r.values.lastRow(), expected.values.lastRow());
    QCOMPARE(r.values.lastColumn(), expected.values.lastColumn());
}

void TestWorkbookQuirks::refusedForTheRealReason_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    // One message for both xlsx and ods, so each format must report encryption in the same words.
    const QString password = QStringLiteral("Книга захищена паролем (зашифрована)");
    QTest::newRow("encrypted xlsx") << "encrypted.xlsx" << password;
    QTest::newRow("encrypted ods") << "encrypted.ods" << password;
    QTest::newRow("bare Excel 4.0 sheet") << "bare_biff4.xls" << QStringLiteral("застарілому форматі Excel 5.0/95 або старішому");
}

void TestWorkbookQuirks::refusedForTheRealReason()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    const WorkbookReadResult r = readWorkbook(fixture(file));
    QVERIFY(!r.ok());
    // Only the fragment must appear, so the message may add detail around it.
    QVERIFY2(r.error.contains(reason), qPrintable(r.error));
}

QTEST_GUILESS_MAIN(TestWorkbookQuirks)
#include "tst_workbookquirks.moc"
