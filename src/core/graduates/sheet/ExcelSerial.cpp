/*
 * Converts between calendar dates with times and Excel serials, which are whole days plus a
 * fraction of a day, and reads ISO text into a serial. Both directions count from 1899-12-30 and
 * shift days before March 1900 by one, matching the 1900 leap day the serials include.
 */
#include "core/graduates/sheet/ExcelSerial.h"

#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);     // day 0 for serials from 61 on
const QDate kFirstMarch1900(1900, 3, 1);
constexpr qint64 kSecondsPerDay = 24 * 60 * 60;
}

double excelSerialFromDateTime(const QDate &date, const QTime &time)
{
    // For example 1900-01-01 is 2 days after the epoch, less 1 gives serial 1, and 1900-03-01
    // gives 61. A time of 12:00 adds 43200000 / 86400000 = 0.5.
    qint64 days = kEpoch.daysTo(date);
    // Before March 1900 Excel's count is one lower: it has a 29 February 1900.
    if (date < kFirstMarch1900)
        days -= 1;
    const double dayFraction = time.isValid() ? time.msecsSinceStartOfDay() / (1000.0 * kSecondsPerDay) : 0.0;
    return double(days) + dayFraction;
}

bool excelSerialFromIsoText(QStringView text, double *serial)
{
    const QStringView s = text.trimmed();
    if (s.size() < 10)
        return false;
    const QDate date = QDate::fromString(s.left(10).toString(), Qt::ISODate);
    if (!date.isValid())
        return false;
    QTime time(0, 0);
    // The first ten characters are the date, and a time must follow a T, t or space. A zone
    // starting with Z, + or - is cut off, so 10:20:30+02:00 reads as 10:20:30.
    if (s.size() > 10) {
        if (s.at(10) != u'T' && s.at(10) != u't' && s.at(10) != u' ')
            return false;
        QStringView t = s.mid(11);
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t.at(i);
            if (c == u'Z' || c == u'z' || c == u'+' || c == u'-') {
                t = t.left(i);
                break;
            }
        }
        time = QTime::fromString(t.toString(), Qt::ISODateWithMs);
        if (!time.isValid())
            return false;
    }
    *serial = excelSerialFromDateTime(date, time);
    return true;
}

ExcelDateTime dateTimeFromExcelSerial(double serial)
{
    ExcelDateTime out;
    if (!std::isfinite(serial) || serial < -693593.0 || serial >= kMaxExcelSerial + 1)
        return out;
    // Round to the second first, so 0.99999999 becomes the next midnight, not 23:59:60.
    const double totalSeconds = std::round(serial * double(kSecondsPerDay));
    const qint64 secs = qint64(totalSeconds);
    qint64 day = secs / kSecondsPerDay;
    qint64 secOfDay = secs % kSecondsPerDay;
    // Integer division truncates toward zero, so a negative remainder borrows a day. For example
    // -0.25 gives -21600 s, which becomes day -1 at 18:00.
    if (secOfDay < 0) {
        secOfDay += kSecondsPerDay;
        day -= 1;
    }
    out.time = QTime(0, 0).addSecs(int(secOfDay));
    out.hasTime = secOfDay != 0;
    if (day == 0)
        return out; // a time of day with no date
    // Below 61 the day is moved on by one to step past the leap day: day 1 gives the epoch plus 2
    // = 1900-01-01, and day 59 gives 28 February.
    if (day < 61)
        out.date = kEpoch.addDays(day + 1 - (day == 60 ? 1 : 0)); // 60 shows as 28 Feb, not a phantom day
    else
        out.date = kEpoch.addDays(day);
    return out;
}
