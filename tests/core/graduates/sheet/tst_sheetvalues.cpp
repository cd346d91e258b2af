/*
 * Tests the sparse cell store SheetValues, the text that numberText and cellText make of cell
 * values, and the Excel serial date conversions. Cells are written with setCell or setNumeric at a
 * 1-based row and column. They are read back through cell, which gives nullptr for an absent cell,
 * and through text, which formats with an optional QLocale. lastRow, lastColumn and cellCount
 * describe what was written, and dropCellsUnderMerges removes the cells that merged ranges hide.
 * The randomised tests use seeded QRandomGenerator instances so every run sees the same values,
 * and they compare the store with a std::map model that keeps the last write per position.
 */
#include "core/graduates/sheet/ExcelSerial.h"
#include "core/graduates/sheet/SheetValues.h"

#include <QRandomGenerator>
#include <QTest>

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

// Lets CellValue be a QTest data column, as otherKindsText_data uses it.
Q_DECLARE_METATYPE(CellValue)

class TestSheetValues : public QObject
{
    Q_OBJECT

private slots:
    void emptyBlock();
    void farCornerCellIsOneEntry();
    void laterWriteWinsAndOrderIsRestored();
    void outOfGridAndEmptyWritesAreIgnored();
    void copiesAndMovesKeepTheirOwnCells();
    void largeBlocksCopyAndMoveAlike();
    void rowByRowReadingMatchesAModel();
    void anyReadingOrderMatchesAModel_data();
    void anyReadingOrderMatchesAModel();
    void mergedRangesKeepOnlyTheirTopLeftCell();
    void numbersKeepEveryBit_data();
    void numbersKeepEveryBit();
    void numberText_data();
    void numberText();
    void numberTextIsTheFifteenDigitRounding();
    void fewDecimalsGiveTheShortestText();
    void otherKindsText_data();
    void otherKindsText();
    void excelSerials_data();
    void excelSerials();
};

void TestSheetValues::emptyBlock()
{
    // A default block has no used range: last row and column are 0, a lookup gives nullptr and
    // text gives a null QString.
    SheetValues v;
    QCOMPARE(v.lastRow(), 0);
    QCOMPARE(v.lastColumn(), 0);
    QCOMPARE(v.cellCount(), 0);
    QVERIFY(v.cell(1, 1) == nullptr);
    QCOMPARE(v.text(1, 1), QString());
}

void TestSheetValues::farCornerCellIsOneEntry()
{
    SheetValues v;
    // kMaxRow and kMaxColumn are compared with 1048576 and 16384 below; one cell there must count
    // as one entry and not fill the grid up to it.
    v.setCell(SheetValues::kMaxRow, SheetValues::kMaxColumn, CellValue::fromNumber(42));
    QCOMPARE(v.cellCount(), 1);
    QCOMPARE(v.lastRow(), 1048576);
    QCOMPARE(v.lastColumn(), 16384);
    QVERIFY(v.cell(1, 1) == nullptr);
    // The neighbour one column to the left stays absent.
    QVERIFY(v.cell(1048576, 16383) == nullptr);
    QCOMPARE(v.text(1048576, 16384, QLocale::c()), QStringLiteral("42"));
}

void TestSheetValues::laterWriteWinsAndOrderIsRestored()
{
    SheetValues v;
    v.setCell(3, 2, CellValue::fromString(QStringLiteral("c")));
    v.setCell(1, 5, CellValue::fromString(QStringLiteral("first")));
    v.setCell(2, 1, CellValue::fromNumber(1));
    // Overwriting (1,5) replaces the value and leaves the count at 3; the earlier writes came in
    // row order 3, 1, 2.
    v.setCell(1, 5, CellValue::fromString(QStringLiteral("second")));
    QCOMPARE(v.cellCount(), 3);
    QCOMPARE(v.text(1, 5), QStringLiteral("second"));
    QCOMPARE(v.text(2, 1, QLocale::c()), QStringLiteral("1"));
    QCOMPARE(v.text(3, 2), QStringLiteral("c"));
    QCOMPARE(v.lastRow(), 3);
    QCOMPARE(v.lastColumn(), 5);
    // Writes after a read keep working.
    v.setCell(1, 1, CellValue::fromBoolean(true));
    QCOMPARE(v.text(1, 1), QStringLiteral("True"));
    QCOMPARE(v.cellCount(), 4);
}

// The cells live in a block the class grows itself: a copy must own its own
// cells, and a moved-from block must stay usable.
void TestSheetValues::copiesAndMovesKeepTheirOwnCells()
{
    SheetValues original;
    for (int row = 1; row <= 3000; ++row) // past several regrowths
        original.setCell(row, 2, CellValue::fromNumber(row));
    SheetValues copy = original;
    copy.setCell(5, 2, CellValue::fromString(QStringLiteral("змінено")));
    copy.setCell(3001, 1, CellValue::fromNumber(7));
    // The copy's changes at (5,2) and at row 3001 must not reach the original, which keeps its
    // 3000 cells.
    QCOMPARE(original.text(5, 2, QLocale::c()), QStringLiteral("5"));
    QCOMPARE(original.cellCount(), 3000);
    QCOMPARE(copy.text(5, 2), QStringLiteral("змінено"));
    QCOMPARE(copy.cellCount(), 3001);

    SheetValues moved = std::move(copy);
    QCOMPARE(moved.text(2999, 2, QLocale::c()), QStringLiteral("2999"));
    copy = original; // a moved-from block takes a new value
    QCOMPARE(copy.text(3000, 2, QLocale::c()), QStringLiteral("3000"));
    copy = copy; // and survives being assigned to itself
    QCOMPARE(copy.cellCount(), 3000);
}

// A block of megabytes is pages of its own, grown by remapping: its copies,
// moves and assignments must behave as a small block's do.
void TestSheetValues::largeBlocksCopyAndMoveAlike()
{
    const int rows = 150000;
    SheetValues original;
    for (int row = 1; row <= rows; ++row)
        original.setCell(row, 2, CellValue::fromNumber(row));
    SheetValues copy = original;
    copy.setCell(5, 2, CellValue::fromString(QStringLiteral("змінено")));
    copy.setCell(rows + 1, 1, CellValue::fromNumber(7));
    QCOMPARE(original.text(5, 2, QLocale::c()), QStringLiteral("5"));
    QCOMPARE(original.cellCount(), rows);
    QCOMPARE(copy.text(5, 2), QStringLiteral("змінено"));
    QCOMPARE(copy.cellCount(), rows + 1);

    SheetValues moved = std::move(copy);
    QCOMPARE(moved.text(rows - 1, 2, QLocale::c()), QString::number(rows - 1));
    copy = original; // a moved-from block takes a new value
    QCOMPARE(copy.text(rows, 2, QLocale::c()), QString::number(rows));
    copy = copy; // and survives being assigned to itself
    QCOMPARE(copy.cellCount(), rows);
    SheetValues small;
    small.setCell(1, 1, CellValue::fromNumber(1));
    moved = small; // a large block takes a small one's cells, and grows again
    QCOMPARE(moved.cellCount(), 1);
    for (int row = 2; row <= rows; ++row)
        moved.setCell(row, 1, CellValue::fromNumber(row + 0.5));
    // With rows at 150000 the expected text is 150000.5, seven significant digits, which 'g' with
    // precision 10 prints in fixed form, as the cell text does.
    QCOMPARE(moved.text(rows, 1, QLocale::c()), QString::number(rows + 0.5, 'g', 10));
    // Reassigning the moved-to block leaves the original untouched.
    QCOMPARE(original.text(rows, 2, QLocale::c()), QString::number(rows));
}

void TestSheetValues::outOfGridAndEmptyWritesAreIgnored()
{
    SheetValues v;
    // Row 0, column 0, one past kMaxRow, one past kMaxColumn and an Empty value are all dropped,
    // so nothing is stored and the used range stays 0 by 0.
    v.setCell(0, 1, CellValue::fromNumber(1));
    v.setCell(1, 0, CellValue::fromNumber(1));
    v.setCell(SheetValues::kMaxRow + 1, 1, CellValue::fromNumber(1));
    v.setCell(1, SheetValues::kMaxColumn + 1, CellValue::fromNumber(1));
    v.setCell(2, 2, CellValue());
    QCOMPARE(v.cellCount(), 0);
    QCOMPARE(v.lastRow(), 0);
    QCOMPARE(v.lastColumn(), 0);
}

void TestSheetValues::rowByRowReadingMatchesAModel()
{
    // Random sparse writes, some out of order and some repeated, then a full
    // row-by-row read compared with a plain map.
    QRandomGenerator rng(20240305);
    SheetValues v;
    std::map<std::pair<int, int>, double> model;
    // 5000 writes land on 120 x 40 = 4800 positions, so many positions are written more than once;
    // the model keeps the last value, and the count must match its size.
    for (int i = 0; i < 5000; ++i) {
        const int row = 1 + int(rng.bounded(120));
        const int col = 1 + int(rng.bounded(40));
        const double x = double(i);
        v.setCell(row, col, CellValue::fromNumber(x));
        model[{row, col}] = x;
        if (i % 997 == 0) // reads in between must not disturb later writes
            QVERIFY(v.cell(row, col) != nullptr);
    }
    QCOMPARE(v.cellCount(), qsizetype(model.size()));
    int found = 0;
    // Every position of the used range is visited, so a stray cell is caught as well as a missing
    // one.
    for (int r = 1; r <= v.lastRow(); ++r) {
        for (int c = 1; c <= v.lastColumn(); ++c) {
            const CellValue *cell = v.cell(r, c);
            const auto it = model.find({r, c});
            QCOMPARE(cell != nullptr, it != model.end());
            if (cell) {
                // Exact comparison holds because each stored value is the whole number i.
                QCOMPARE(cell->number, it->second);
                ++found;
            }
        }
    }
    QCOMPARE(found, int(model.size()));
}

void TestSheetValues::anyReadingOrderMatchesAModel_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("rowStep");
    // First 400 neighbouring rows, then 40 rows spaced 25000 apart, from row 1 to row 975001,
    // inside kMaxRow.
    QTest::newRow("a class, some rows and columns empty") << 400 << 1;
    QTest::newRow("a few cells far down the sheet") << 40 << 25000;
}

// Lookups that jump between rows, go back, or read down a column, between
// writes in order, writes out of order and a merge, must all find what a
// plain map holds.
void TestSheetValues::anyReadingOrderMatchesAModel()
{
    QFETCH(int, rows);
    QFETCH(int, rowStep);
    QRandomGenerator rng(20261213);
    SheetValues v;
    std::map<std::pair<int, int>, double> model;
    const auto write = [&](int row, int col) {
        // Every fourth write stores a large value with a fraction and the rest store a small whole
        // number: model size 0 gives 0.5, size 1 gives 2, size 4 gives 4000000.5.
        const double x = model.size() % 4 ? double(model.size() + 1) : 1e6 * double(model.size()) + 0.5;
        v.setCell(row, col, CellValue::fromNumber(x));
        model[{row, col}] = x;
    };
    const auto check = [&](int row, int col) {
        const CellValue *cell = v.cell(row, col);
        const auto it = model.find({row, col});
        // A cell must exist exactly when the model has the position, and it must then hold the
        // same number.
        if ((cell != nullptr) != (it != model.end()) || (cell && cell->number != it->second))
            QFAIL(qPrintable(QStringLiteral("cell %1,%2").arg(row).arg(col)));
    };
    const auto checkAll = [&] {
        const int lastRow = v.lastRow();
        // Rows and columns go one past the used range, so lookups beyond it are checked too. With
        // rowStep 25000 the row step is 8333, visiting rows 1, 8334, 16667, 25000 and so on,
        // mostly empty rows between the written ones; with rowStep 1 the step is max(1, 0) = 1.
        for (int c = 1; c <= v.lastColumn() + 1; ++c) // down each column
            for (int r = 1; r <= lastRow + 1; r += std::max(1, rowStep / 3))
                check(r, c);
        // lastRow + 1 and lastColumn + 1 let random lookups also fall just outside the used range.
        for (int i = 0; i < 20000; ++i) // anywhere, back and forth
            check(1 + int(rng.bounded(lastRow + 1)), 1 + int(rng.bounded(v.lastColumn() + 1)));
        for (const auto &[at, x] : model) // every cell, backwards
            check(at.first, at.second);
        for (auto it = model.rbegin(); it != model.rend(); ++it)
            check(it->first.first, it->first.second);
    };
    // Rows with r % 7 == 3 and columns with c % 9 == 4 are never written, and about 8 in 10 of the
    // other positions are, which leaves empty rows, empty columns and gaps; row r is stored at 1 +
    // r * rowStep.
    for (int r = 0; r < rows; ++r)
        for (int c = 1; c <= 60; ++c)
            if (r % 7 != 3 && c % 9 != 4 && rng.bounded(10) < 8)
                write(1 + r * rowStep, c);
    checkAll();
    for (int c = 1; c <= 70; c += 3) // more rows after reading, in order
        write(v.lastRow() + 1, c);
    checkAll();
    write(2, 4); // out of order
    // Column 61 lies past the 60 columns written first, in the second written row.
    write(1 + rowStep, 61);
    checkAll();
    // CellRange lists first row, first column, last row, last column, so this merge covers rows 1
    // to 1 + rowStep and columns 1 to 3.
    const CellRange merge{1, 1, 1 + rowStep, 3};
    v.dropCellsUnderMerges({merge});
    // The model drops the same cells the merge hides: every one in the range except its top-left
    // (1,1).
    for (auto it = model.begin(); it != model.end();) {
        const auto [row, col] = it->first;
        const bool hidden = row >= merge.firstRow && row <= merge.lastRow && col >= merge.firstColumn
            && col <= merge.lastColumn && !(row == merge.firstRow && col == merge.firstColumn);
        it = hidden ? model.erase(it) : std::next(it);
    }
    checkAll();
    QCOMPARE(v.cellCount(), qsizetype(model.size()));
}

void TestSheetValues::mergedRangesKeepOnlyTheirTopLeftCell()
{
    // Every cell of a 7 x 7 block holds its own number r * 10 + c.
    SheetValues v;
    for (int r = 1; r <= 7; ++r)
        for (int c = 1; c <= 7; ++c)
            v.setCell(r, c, CellValue::fromNumber(r * 10 + c));
    // A tall range, a wide one ending before the tall one does, one that starts
    // where another ended, a single cell, and one over the far corner.
    v.dropCellsUnderMerges({{2, 2, 5, 3}, {1, 4, 2, 7}, {6, 2, 6, 3}, {3, 5, 3, 5}, {6, 6, 7, 7}});
    // The hidden set follows from the ranges: {2,2,5,3} hides 23, 32, 33, 42, 43, 52, 53;
    // {1,4,2,7} hides 15 to 17 and 24 to 27; {6,2,6,3} hides 63; the single cell {3,5,3,5} hides
    // nothing; {6,6,7,7} hides 67, 76, 77. That makes 18 hidden cells and leaves 31.
    const std::set<int> hidden{23, 32, 33, 42, 43, 52, 53, 15, 16, 17, 24, 25, 26, 27, 63, 67, 76, 77};
    for (int r = 1; r <= 7; ++r) {
        for (int c = 1; c <= 7; ++c) {
            const CellValue *cell = v.cell(r, c);
            if (hidden.count(r * 10 + c))
                QVERIFY2(!cell, qPrintable(QStringLiteral("R%1C%2 is under a merge").arg(r).arg(c)));
            else
                QVERIFY2(cell && cell->number == r * 10 + c, qPrintable(QStringLiteral("R%1C%2 stays").arg(r).arg(c)));
        }
    }
    QCOMPARE(v.cellCount(), 49 - qsizetype(hidden.size()));
    // Row 7 and column 7 still hold 71 and 37, so the used range stays 7 by 7.
    QCOMPARE(v.lastRow(), 7);
    QCOMPARE(v.lastColumn(), 7);

    // The used range shrinks when the last cells were the hidden ones.
    SheetValues corner;
    corner.setCell(1, 1, CellValue::fromString(QStringLiteral("a")));
    corner.setCell(4, 9, CellValue::fromString(QStringLiteral("hidden")));
    // The range covers rows 1 to 4 and columns 1 to 9, so (4,9) goes and only (1,1) is left.
    corner.dropCellsUnderMerges({{1, 1, 4, 9}});
    QCOMPARE(corner.cellCount(), 1);
    QCOMPARE(corner.lastRow(), 1);
    QCOMPARE(corner.lastColumn(), 1);
}

void TestSheetValues::numbersKeepEveryBit_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<int>("kind");
    const int number = CellValue::Number;
    QTest::newRow("zero") << 0.0 << number;
    QTest::newRow("negative zero") << -0.0 << number;
    QTest::newRow("a mark") << 12.0 << number;
    // 16777215 is 2^24 - 1 and the next row is 2^24, so values on both sides of that boundary are
    // tried.
    QTest::newRow("the largest whole number a cell holds") << 16777215.0 << number;
    QTest::newRow("one more") << 16777216.0 << number;
    QTest::newRow("negative") << -1.0 << number;
    QTest::newRow("an average") << 10.5 << number;
    // These are the smallest subnormal and the largest finite double, followed by infinity and a
    // quiet NaN.
    QTest::newRow("tiny") << 5e-324 << number;
    QTest::newRow("huge") << 1.7976931348623157e308 << number;
    QTest::newRow("infinity") << qInf() << number;
    QTest::newRow("not a number") << qQNaN() << number;
    // DateTime and Boolean values are written through setNumeric like numbers and must keep their
    // own kind.
    QTest::newRow("a date") << 45356.0 << int(CellValue::DateTime);
    QTest::newRow("a date and time") << 45356.5 << int(CellValue::DateTime);
    QTest::newRow("true") << 1.0 << int(CellValue::Boolean);
}

// Whatever way a number is kept, in the cell or aside, it comes back the same
// to the last bit, sign of zero included, with its kind.
void TestSheetValues::numbersKeepEveryBit()
{
    QFETCH(double, number);
    QFETCH(int, kind);
    SheetValues v;
    // Column 3 is written before column 2 of the same row, with a string cell at row 1 written
    // between them.
    v.setNumeric(2, 3, CellValue::Kind(kind), number);
    v.setCell(1, 1, CellValue::fromString(QStringLiteral("текст")));
    v.setNumeric(2, 2, CellValue::Kind(kind), number); // out of order: put back in order on reading
    for (int col : {2, 3}) {
        const CellValue *cell = v.cell(2, col);
        QVERIFY(cell);
        QCOMPARE(int(cell->kind), kind);
        // memcmp compares the bits, because == would call -0.0 equal to 0.0 and NaN unequal to
        // itself.
        QVERIFY(std::memcmp(&cell->number, &number, sizeof number) == 0);
    }
    QCOMPARE(v.text(1, 1), QStringLiteral("текст"));
}

void TestSheetValues::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("ukrainian");
    QTest::addColumn<QString>("c");

    // Each row gives the expected text for the Ukrainian locale, with a decimal comma, and for the
    // C locale, with a point.
    QTest::newRow("ten and a half") << 10.5 << "10,5" << "10.5";
    QTest::newRow("whole") << 3.0 << "3" << "3";
    QTest::newRow("hundred") << 100.0 << "100" << "100";
    QTest::newRow("zero") << 0.0 << "0" << "0";
    // Negative zero prints without a sign.
    QTest::newRow("negative zero") << -0.0 << "0" << "0";
    QTest::newRow("0.1+0.2") << 0.1 + 0.2 << "0,3" << "0.3";
    QTest::newRow("one third") << 1.0 / 3 << "0,333333333333333" << "0.333333333333333";
    QTest::newRow("two thirds rounds up") << 2.0 / 3 << "0,666666666666667" << "0.666666666666667";
    QTest::newRow("negative") << -2.5 << "-2,5" << "-2.5";
    QTest::newRow("no group separator") << 1234567.25 << "1234567,25" << "1234567.25";
    // Text keeps at most 15 significant digits: 999999999999999 has 15 and stays fixed, while 1e15
    // has 16 and becomes 1E15, with a capital E, no plus sign and no leading zeros in the
    // exponent.
    QTest::newRow("15 digits stay fixed") << 999999999999999.0 << "999999999999999" << "999999999999999";
    QTest::newRow("16 digits go to exponent") << 1e15 << "1E15" << "1E15";
    QTest::newRow("1E20") << 1e20 << "1E20" << "1E20";
    // 123456789012345678 rounded to 15 digits is 1.23456789012346 times 10^17.
    QTest::newRow("rounded to 15 digits") << 123456789012345678.0 << "1,23456789012346E17" << "1.23456789012346E17";
    // Small numbers switch to exponent form between 0.0001 and 0.00001.
    QTest::newRow("0.0001 fixed") << 0.0001 << "0,0001" << "0.0001";
    QTest::newRow("0.00001 exponent") << 0.00001 << "1E-5" << "1E-5";
    QTest::newRow("small negative") << -2.5e-7 << "-2,5E-7" << "-2.5E-7";
    QTest::newRow("tiny") << 1e-300 << "1E-300" << "1E-300";
    QTest::newRow("mark with fraction") << 7.35 << "7,35" << "7.35";
}

void TestSheetValues::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, ukrainian);
    QFETCH(QString, c);
    const CellValue v = CellValue::fromNumber(value);
    QCOMPARE(cellText(v, QLocale(QLocale::Ukrainian, QLocale::Ukraine)), ukrainian);
    QCOMPARE(cellText(v, QLocale::c()), c);
}

void TestSheetValues::numberTextIsTheFifteenDigitRounding()
{
    // Whatever path the conversion takes, its text reads back as the value
    // rounded to 15 significant digits and carries no more digits than that.
    QRandomGenerator rng(7);
    for (int i = 0; i < 50000; ++i) {
        // Mantissas lie in [-5, 5) and exponents run from -20 to 19, so the values span from tiny
        // to about 5e19; every third value is rounded to two decimals.
        const double mantissa = rng.generateDouble() * 10.0 - 5.0;
        const int exponent = int(rng.bounded(40)) - 20;
        double v = mantissa * std::pow(10.0, exponent);
        if (i % 3 == 0)
            v = std::round(v * 100) / 100; // marks and averages: few decimals
        const QString text = ::numberText(v, QLocale::c());
        // 'e' with precision 14 gives one digit before the point and 14 after, 15 significant
        // digits in all; reading that back gives the rounded value the text must equal.
        const double expected = QString::number(v, 'e', 14).toDouble();
        bool ok = false;
        QCOMPARE(text.toDouble(&ok), expected);
        QVERIFY(ok);
        // The mantissa before E, stripped of sign, point and leading zeros, gives the count of
        // significant digits shown; texts without a decimal point are exempt from the limit.
        QString digits = text.section(QLatin1Char('E'), 0, 0);
        digits.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
        while (digits.startsWith(QLatin1Char('0')) && digits.size() > 1)
            digits.remove(0, 1);
        QVERIFY2(digits.size() <= 15 || !text.contains(QLatin1Char('.')), qPrintable(text));
    }
}

// Numbers with a few decimals take a shortcut; it must give the shortest text
// that reads back as the value, as the general conversion does, and a value a
// hair away from such a number must not take it.
void TestSheetValues::fewDecimalsGiveTheShortestText()
{
    const auto shortestFixed = [](double v) {
        // std::to_chars in fixed format with no precision gives the shortest fixed text that reads
        // back as v.
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        return QString::fromLatin1(buf, r.ptr - buf);
    };
    // Counts digits without the sign, the point, or leading and trailing zeros: "1200" gives 2,
    // and "0.025" gives 2.
    const auto significantDigits = [](QString text) {
        text.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
        while (text.startsWith(QLatin1Char('0')))
            text.remove(0, 1);
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        return text.size();
    };
    QRandomGenerator rng(11);
    for (const double scale : {10.0, 100.0, 1000.0, 10000.0}) {
        for (int i = 0; i < 20000; ++i) {
            // The first 10000 passes use n = i and later ones use n below about 10^12, so n /
            // scale has at most four decimals; zero and texts over 15 significant digits are
            // skipped.
            const qint64 n = i < 10000 ? i : qint64(rng.bounded(1000000000)) * (1 + rng.bounded(1000));
            for (const double v : {n / scale, -(n / scale)}) {
                const QString expected = shortestFixed(v);
                if (v == 0 || significantDigits(expected) > 15)
                    continue;
                QCOMPARE(::numberText(v, QLocale::c()), expected);
                // For up to 13 significant digits, the neighbouring doubles one step up and one
                // step down must print the same text: 0.1 and its neighbour 0.10000000000000002
                // both round to 0.1 at 15 digits.
                if (significantDigits(expected) <= 13) {
                    QCOMPARE(::numberText(std::nextafter(v, 1e300), QLocale::c()), expected);
                    QCOMPARE(::numberText(std::nextafter(v, -1e300), QLocale::c()), expected);
                }
            }
        }
    }
}

void TestSheetValues::otherKindsText_data()
{
    QTest::addColumn<CellValue>("value");
    QTest::addColumn<QString>("ukrainian");
    QTest::addColumn<QString>("c");

    QTest::newRow("empty") << CellValue() << "" << "";
    // Strings come back unchanged, spaces included.
    QTest::newRow("string kept as is") << CellValue::fromString(QStringLiteral(" 9-А ")) << " 9-А " << " 9-А ";
    QTest::newRow("true") << CellValue::fromBoolean(true) << "True" << "True";
    QTest::newRow("false") << CellValue::fromBoolean(false) << "False" << "False";
    QTest::newRow("error") << CellValue::fromError(QStringLiteral("#DIV/0!")) << "#DIV/0!" << "#DIV/0!";
    // Dates print as dd.MM.yyyy in Ukrainian and as day, short month and year in C. A fraction
    // adds the time: 0.573263888888 of a day is 49530 seconds, which is 13:45:30.
    QTest::newRow("date") << CellValue::fromDateTime(45356) << "05.03.2024" << "5 Mar 2024";
    QTest::newRow("date and time") << CellValue::fromDateTime(39234.573263888888) << "01.06.2007 13:45:30"
                                   << "1 Jun 2007 13:45:30";
    // A serial below 1 is a time alone and prints without a date.
    QTest::newRow("time alone") << CellValue::fromDateTime(0.5) << "12:00:00" << "12:00:00";
    QTest::newRow("first day") << CellValue::fromDateTime(1) << "01.01.1900" << "1 Jan 1900";
    // Serial 61 is 1 March 1900, because 60 is the phantom 29 February, as excelSerials_data also
    // shows.
    QTest::newRow("after the phantom leap day") << CellValue::fromDateTime(61) << "01.03.1900" << "1 Mar 1900";
    // 0.99999 of a day is about 86399.1 seconds, which prints as 23:59:59 and does not roll into
    // the next day.
    QTest::newRow("a second before midnight") << CellValue::fromDateTime(45356.99999) << "05.03.2024 23:59:59"
                                              << "5 Mar 2024 23:59:59";
    // A serial beyond any date falls back to the number's text, here 13 digits in fixed form.
    QTest::newRow("beyond any calendar shows the number") << CellValue::fromDateTime(1e12) << "1000000000000"
                                                          << "1000000000000";
}

void TestSheetValues::otherKindsText()
{
    QFETCH(CellValue, value);
    QFETCH(QString, ukrainian);
    QFETCH(QString, c);
    QCOMPARE(cellText(value, QLocale(QLocale::Ukrainian, QLocale::Ukraine)), ukrainian);
    QCOMPARE(cellText(value, QLocale::c()), c);
}

void TestSheetValues::excelSerials_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("serial");
    QTest::newRow("1900-01-01") << QDate(1900, 1, 1) << 1.0;
    // Serials count 1900-01-01 as 1, so 1900-02-28 is 59 and 1900-03-01 is 61, because 60 stands
    // for a day that does not exist.
    QTest::newRow("1900-02-28") << QDate(1900, 2, 28) << 59.0;
    QTest::newRow("1900-03-01 skips the phantom day") << QDate(1900, 3, 1) << 61.0;
    // kDate1904Offset is the 1900-system serial of 1904-01-01, which is day 0 of the 1904 system.
    QTest::newRow("1904-01-01 = 1904 system day 0") << QDate(1904, 1, 1) << kDate1904Offset;
    QTest::newRow("2024-03-05") << QDate(2024, 3, 5) << 45356.0;
    QTest::newRow("9999-12-31") << QDate(9999, 12, 31) << kMaxExcelSerial;
}

void TestSheetValues::excelSerials()
{
    QFETCH(QDate, date);
    QFETCH(double, serial);
    // Each date converts to its whole serial and back to the same date, with hasTime false.
    QCOMPARE(excelSerialFromDateTime(date), serial);
    const ExcelDateTime back = dateTimeFromExcelSerial(serial);
    QCOMPARE(back.date, date);
    QVERIFY(!back.hasTime);
}

QTEST_GUILESS_MAIN(TestSheetValues)
#include "tst_sheetvalues.moc"
