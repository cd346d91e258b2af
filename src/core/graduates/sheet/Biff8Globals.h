#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// What the workbook-globals part of a BIFF8 stream tells about its sheets and cells.
struct Biff8Globals
{
    struct Sheet
    {
        QString name;
        std::uint32_t offset = 0; // of the sheet's BOF record in the stream
        bool isWorksheet = false;
    };

    std::vector<QString> sharedStrings;
    std::vector<bool> xfShowsDate; // per cell format, in XF order
    bool date1904 = false;
    std::vector<Sheet> sheets;
    int activeTab = 0;

    bool xfIsDate(int xf) const { return xf >= 0 && size_t(xf) < xfShowsDate.size() && xfShowsDate[xf]; }
    // The sheet shown when the workbook was saved; when that is a chart or a
    // macro sheet, or the index is out of range, the first worksheet. -1 when there is none.
    int sheetToRead() const;
};

// Reads the globals from the start of the stream. Returns an error text, empty on success.
QString readBiff8Globals(const QByteArray &stream, Biff8Globals &globals);
