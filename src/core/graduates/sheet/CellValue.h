#pragma once

#include <QString>

// One cell of a workbook as the readers deliver it, before any conversion to text.
struct CellValue
{
    enum Kind { Empty, Number, String, Boolean, Error, DateTime };

    Kind kind = Empty;
    // Number: the value. DateTime: an Excel serial in the 1900 date system
    // (readers convert workbooks kept in the 1904 system). Boolean: 0 or 1.
    double number = 0;
    // String: the text. Error: the error's text, e.g. "#DIV/0!".
    QString text;

    static CellValue fromNumber(double v) { CellValue c; c.kind = Number; c.number = v; return c; }
    static CellValue fromString(const QString &s) { CellValue c; c.kind = String; c.text = s; return c; }
    static CellValue fromBoolean(bool b) { CellValue c; c.kind = Boolean; c.number = b ? 1 : 0; return c; }
    static CellValue fromError(const QString &e) { CellValue c; c.kind = Error; c.text = e; return c; }
    static CellValue fromDateTime(double serial) { CellValue c; c.kind = DateTime; c.number = serial; return c; }

    bool isEmpty() const { return kind == Empty; }
    friend bool operator==(const CellValue &, const CellValue &) = default;
};
