#include "WorkbookReader.h"

// Stands in until the BIFF8 reader lands in XlsReader.cpp (which replaces this file).
WorkbookReadResult readXls(const QByteArray &)
{
    return WorkbookReadResult::failure(QStringLiteral("Читання файлів .xls ще не готове (not yet)"));
}
