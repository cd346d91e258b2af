/*
 * Computes a smoothed download speed and formats it, with the time left, as a status line.
 */
#include "core/update/DownloadSpeed.h"

#include <cmath>

void DownloadSpeed::progress(qint64 received, double elapsedSeconds)
{
    if (elapsedSeconds > 0)
        AverageSpeed = (double(received) / 1024.0 / elapsedSeconds + AverageSpeed) / 2.0;
}

QString DownloadSpeed::detailText(qint64 received, qint64 total, const QLocale &locale) const
{
    QString remaining;
    if (AverageSpeed > 0 && total >= 0) {
        // Clamped at zero in case more arrived than announced; 133120 bytes left at 2 KB/s
        // truncates to 65 s, shown as " 0: 1: 5".
        const double left = double(qMax<qint64>(0, total - received)) / 1024.0 / AverageSpeed;
        remaining = remainingTimeText(qint64(std::trunc(left)));
    }
    return QStringLiteral("Середня швидкість ") + speedText(AverageSpeed, locale) + QStringLiteral("; ") + remaining;
}

QString remainingTimeText(qint64 seconds)
{
    return QString::asprintf("%2lld:%2lld:%2lld", seconds / 3600, (seconds / 60) % 60, seconds % 60)
        .prepend(QStringLiteral("Залишилось "));
}

QString speedText(double kilobytesPerSecond, const QLocale &locale)
{
    QLocale plain = locale;
    // The pattern has no thousands separator.
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(kilobytesPerSecond, 'f', 1) + QStringLiteral(" КБ/с");
}
