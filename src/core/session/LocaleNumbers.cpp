#include "core/session/LocaleNumbers.h"

#include <QLocale>

#include <cmath>

namespace LocaleNumbers {

namespace {

QString localePoint()
{
    return QLocale().decimalPoint();
}

} // namespace

QString formatReal(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");   // no "-0"
    // Formatted in the C locale so digits, sign and exponent stay plain ASCII
    // (some locales write a Cyrillic exponent or a Unicode minus), then given
    // the user's decimal separator.
    QString text = QLocale::c().toString(value, 'g', 15);
    text.replace(u'.', localePoint());
    return text;
}

double parseReal(const QString &text, bool *ok)
{
    // Both the user's separator and the "other" one become a period, then
    // the text is read the one fixed way; digit grouping is not accepted.
    QString normalised = text.trimmed();
    normalised.replace(localePoint(), QStringLiteral("."));
    normalised.replace(u',', u'.');
    bool parsed = false;
    const double value = QLocale::c().toDouble(normalised, &parsed);
    if (parsed && !std::isfinite(value))
        parsed = false;
    if (ok)
        *ok = parsed;
    return parsed ? value : 0.0;
}

int parseWhole(const QString &text, bool *ok)
{
    bool parsed = false;
    const int value = text.trimmed().toInt(&parsed, 10);
    if (ok)
        *ok = parsed;
    return parsed ? value : 0;
}

} // namespace LocaleNumbers
