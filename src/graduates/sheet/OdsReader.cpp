/*
 * Every call fails with a user-facing not-ready message, without examining the bytes.
 */
#include "WorkbookReader.h"

WorkbookReadResult readOds(const QByteArray &)
{
    return WorkbookReadResult::failure(QStringLiteral("Читання .ods ще не готове"));
}
