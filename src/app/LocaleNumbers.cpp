/*
 * Turns reals and whole numbers to and from text in the current locale, with no group separators
 * written or accepted; a failed parse gives 0 and clears the flag.
 */
#include "LocaleNumbers.h"

#include <QLocale>

#include <cmath>

namespace LocaleNumbers {

namespace {

QLocale ungroupedLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

} // namespace

QString formatReal(double value)
{
    // Zero takes this path so that negative zero also prints as "0".
    if (value == 0.0)
        return QStringLiteral("0");   // no "-0"
    // Up to 15 significant digits in 'g' form, so 0.1 prints as "0.1" and not with the binary
    // tail.
    return ungroupedLocale().toString(value, 'g', 15);
}

double parseReal(const QString &text, bool *ok)
{
    const QLocale locale = ungroupedLocale();
    const QString point = locale.decimalPoint();
    QString normalised = text.trimmed();
    // Whichever separator the locale does not use is taken for its own.
    for (const QChar foreign : {QChar(u'.'), QChar(u',')}) {
        if (point != QString(foreign))
            normalised.replace(foreign, point);
    }
    bool parsed = false;
    const double value = locale.toDouble(normalised, &parsed);
    // Infinite or NaN text counts as a failure and gives 0.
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
