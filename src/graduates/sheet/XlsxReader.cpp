/*
 * Every call fails with a user-facing not-ready message, without examining the bytes.
 */
#include "WorkbookReader.h"

WorkbookReadResult readXlsx(const QByteArray &)
{
    return WorkbookReadResult::failure(QStringLiteral("Читання .xlsx ще не готове"));
}
