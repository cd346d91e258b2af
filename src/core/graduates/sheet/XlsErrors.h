#pragma once

#include <QString>
#include <cstdint>

// Reasons the .xls reader gives when it cannot read a workbook, for the user.
namespace XlsErrors {
QString truncated();
QString badRecord(std::uint16_t type, qsizetype offset);
QString badSharedStrings();
QString badStringIndex(std::uint32_t index);
QString encrypted();
QString oldFormat();
QString noWorkbookStream();
} // namespace XlsErrors
