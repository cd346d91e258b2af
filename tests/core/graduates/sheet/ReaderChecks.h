#pragma once

// The checks both zip-based readers answer to, driven by the same data columns:
// cells: file, row, col, kind, text; usedRange: file, lastRow, lastColumn, cells.

#include "core/graduates/sheet/WorkbookReader.h"

#include <QTest>

inline void checkCellFromData(const QString &fixtureDir)
{
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, kind);
    QFETCH(QString, text);
    const WorkbookReadResult r = readWorkbook(fixtureDir + file);
    QVERIFY2(r.ok(), qPrintable(r.error));
    const CellValue *cell = r.values.cell(row, col);
    QCOMPARE(cell ? int(cell->kind) : int(CellValue::Empty), kind);
    QCOMPARE(r.values.text(row, col, QLocale(QLocale::Ukrainian, QLocale::Ukraine)), text);
}

inline void checkUsedRangeFromData(const QString &fixtureDir)
{
    QFETCH(QString, file);
    QFETCH(int, lastRow);
    QFETCH(int, lastColumn);
    QFETCH(int, cells);
    const WorkbookReadResult r = readWorkbook(fixtureDir + file);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.values.lastRow(), lastRow);
    QCOMPARE(r.values.lastColumn(), lastColumn);
    QCOMPARE(r.values.cellCount(), qsizetype(cells));
}
