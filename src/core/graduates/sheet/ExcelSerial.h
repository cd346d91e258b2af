#pragma once

#include <QDate>
#include <QTime>

// Excel's day numbers: serial 1 is 1900-01-01 and serial 60 is the
// 29 February 1900 that never was, so from 1900-03-01 on the serial is the day
// count from 1899-12-30. Workbooks kept in the 1904 system count from
// 1904-01-01 = 0; adding kDate1904Offset gives the 1900-system serial.
inline constexpr double kDate1904Offset = 1462;

// The largest serial Excel accepts (9999-12-31).
inline constexpr double kMaxExcelSerial = 2958465.0;

double excelSerialFromDateTime(const QDate &date, const QTime &time = QTime(0, 0));

struct ExcelDateTime
{
    QDate date;      // invalid when the serial's day part is 0 (a time of day alone)
    QTime time;      // 00:00:00 when the serial has no time part
    bool hasTime = false;
};

// Parses ISO 8601 "2024-03-05" or "2024-03-05T10:20:30[.fff][zone]" (the zone
// is ignored: spreadsheet dates have none) into a serial.
bool excelSerialFromIsoText(QStringView text, double *serial);

// Splits a serial into its date and time of day, rounding to whole seconds the
// way Excel displays them. Out-of-range serials give an invalid date.
ExcelDateTime dateTimeFromExcelSerial(double serial);
