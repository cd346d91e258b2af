/*
 * Builds the user-facing texts the .xls reader returns when it cannot read a workbook. Four of
 * them wrap their detail in the shared "damaged" message from WorkbookErrors, encrypted reuses the
 * shared password text, and oldFormat and noWorkbookStream are whole messages of their own.
 */
#include "core/graduates/sheet/XlsErrors.h"

#include "core/graduates/sheet/WorkbookReader.h"

namespace XlsErrors {

QString truncated()
{
    return WorkbookErrors::damaged(QStringLiteral("записи книги Excel обриваються раніше, ніж мали б (файл обрізаний)"));
}

QString badRecord(std::uint16_t type, qsizetype offset)
{
    // The type shows as four zero-padded hex digits and the offset in decimal: type 60 at offset
    // 1024 reads "тип 0x003c, зміщення 1024".
    return WorkbookErrors::damaged(QStringLiteral("невірний запис книги Excel (тип 0x%1, зміщення %2)")
                                       .arg(type, 4, 16, QLatin1Char('0'))
                                       .arg(offset));
}

QString badSharedStrings()
{
    return WorkbookErrors::damaged(QStringLiteral("таблиця текстових рядків книги Excel неповна або невірна"));
}

QString badStringIndex(std::uint32_t index)
{
    return WorkbookErrors::damaged(
        QStringLiteral("клітинка посилається на текстовий рядок №%1, якого немає в книзі").arg(index));
}

QString encrypted()
{
    return WorkbookErrors::passwordProtected();
}

QString oldFormat()
{
    // readXls also gives this for a bare BIFF2–4 record stream with no compound-file container.
    return QStringLiteral("Книгу збережено в застарілому форматі Excel 5.0/95 або старішому. "
                          "Відкрийте її в програмі електронних таблиць і збережіть у форматі "
                          "«Книга Excel 97–2003» (.xls) або «Книга Excel» (.xlsx)");
}

QString noWorkbookStream()
{
    return QStringLiteral("Файл не містить книги Excel (це інший документ Microsoft Office)");
}

} // namespace XlsErrors
