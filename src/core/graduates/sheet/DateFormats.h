#pragma once

#include <QString>

// Whether a cell's number format shows it as a date or a time, which is what
// turns a stored day number into a date value. Shared by the workbook formats
// that describe cells by a format id plus an optional format code.

// The built-in formats 14-22 and 45-47.
bool isBuiltInDateFormat(int formatId);

// A code shows a date or a time when one of the letters d, m, y, h, s stands
// outside quoted text, escaped characters and bracketed parts; the bracketed
// elapsed-time parts [h], [mm], [ss] count as time.
bool isDateFormatCode(const QString &code);
