#pragma once

#include "SheetValues.h"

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

// Reads the file and picks the reader by the content, never by the extension:
// users rename files, and a template saved as .xlt is a BIFF8 workbook.
WorkbookReadResult readWorkbook(const QString &path);
// Same, from bytes already in memory.
WorkbookReadResult readWorkbookBytes(const QByteArray &bytes);

WorkbookReadResult readXlsx(const QByteArray &bytes);
WorkbookReadResult readOds(const QByteArray &bytes);
WorkbookReadResult readXls(const QByteArray &bytes); // BIFF8 in a Compound File

// Texts shared by the readers.
namespace WorkbookErrors {
QString notAWorkbook();                     // "Файл не є книгою Excel або OpenDocument"
QString damaged(const QString &detail);     // "Файл пошкоджений: <detail>"
QString tooLarge();
QString noSheet();
} // namespace WorkbookErrors
