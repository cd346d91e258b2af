#pragma once

#include <QLocale>
#include <QString>

// The download's progress line: the average speed in KB/s (1 KB = 1024 bytes)
// and the time left.
class DownloadSpeed
{
public:
    // The transfer of the body begins.
    void start() { AverageSpeed = 0; }
    // n bytes received, t seconds after the start. The figure shown is the
    // mean of the overall rate so far and the previous figure, which keeps it
    // from jumping with every packet.
    void progress(qint64 received, double elapsedSeconds);
    // The transfer ended.
    void end() { AverageSpeed = 0; }

    // "Середня швидкість 12,3 КБ/с; Залишилось  0: 1: 5". The time left needs
    // a known length (total < 0 means the server did not announce one) and a
    // speed.
    QString detailText(qint64 received, qint64 total, const QLocale &locale = QLocale()) const;

    double AverageSpeed = 0;
};

// "Залишилось %2d:%2d:%2d": hours, minutes and seconds, each space-padded to two characters.
QString remainingTimeText(qint64 seconds);
// The speed with one decimal and the locale's decimal separator: "12,3 КБ/с".
QString speedText(double kilobytesPerSecond, const QLocale &locale = QLocale());
