#pragma once

#include <QString>

// Numbers as the user types and reads them: the user's locale, no digit
// grouping, and tolerant of the "other" decimal separator on input because
// layouts and settings travel between machines with different locales.
namespace LocaleNumbers {

// Shortest general notation, up to 15 significant digits, the locale's
// decimal separator: 22.0 -> "22", 22.5 -> "22,5" (comma locale),
// 21.599999999999998 -> "21,6".
QString formatReal(double value);

// A real in either decimal notation ("22.5" and "22,5" read alike);
// leading and trailing blanks are ignored. *ok tells whether it was a number.
double parseReal(const QString &text, bool *ok);

// A whole decimal number, optionally signed; anything else is not one.
int parseWhole(const QString &text, bool *ok);

} // namespace LocaleNumbers
