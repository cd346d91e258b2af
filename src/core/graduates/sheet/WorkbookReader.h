#pragma once

#include "core/graduates/sheet/SheetValues.h"

#include <QByteArray>
#include <QString>

// The values of a workbook's active sheet, or the reason it could not be read.
// Error texts are for the user (Ukrainian); the caller adds the file name.
struct WorkbookReadResult
{
    SheetValues values;
    QString error;
    bool ok() const { return error.isEmpty(); }

    static WorkbookReadResult failure(const QString &why)
    {
        WorkbookReadResult r;
        r.error = why;
        return r;
    }
};

// Workbooks larger than this are refused before reading; so is any part of a
// zip container that unpacks to more than kMaxWorkbookPartBytes.
inline constexpr qint64 kMaxWorkbookFileBytes = 256LL * 1024 * 1024;
inline constexpr qint64 kMaxWorkbookPartBytes = 256LL * 1024 * 1024;
// More cells than any assessment sheet holds by two orders of magnitude; a
// workbook that claims more (repeated rows of values, say) is refused rather
// than allowed to eat the memory.
inline constexpr qsizetype kMaxWorkbookCells = 5'000'000;

// Reads the file and picks the reader by the content, never by the extension:
// users rename files, and a template saved as .xlt is a BIFF8 workbook.
WorkbookReadResult readWorkbook(const QString &path);
// Same, from bytes already in memory.
WorkbookReadResult readWorkbookBytes(QByteArray bytes);

WorkbookReadResult readXlsx(const QByteArray &bytes);
WorkbookReadResult readOds(const QByteArray &bytes);
WorkbookReadResult readXls(QByteArray bytes); // BIFF8 in a Compound File

// Excel 2.x-4.0 wrote bare record streams with no container around them.
bool isBareOldBiff(const QByteArray &bytes);

// Texts shared by the readers.
namespace WorkbookErrors {
QString notAWorkbook();                     // "Файл не є книгою Excel або OpenDocument"
QString damaged(const QString &detail);     // "Файл пошкоджений: <detail>"
QString tooLarge();
QString noSheet();
QString passwordProtected(); // encrypted, in any of the formats
QString missingPart(const QString &part);
QString partTooLarge(const QString &part);
QString badPart(const QString &part, const QString &detail);
// Details for badPart:
QString cellOutOfRange(const QString &where);
QString tooManyCells();
} // namespace WorkbookErrors
