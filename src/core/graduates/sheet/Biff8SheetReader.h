#pragma once

#include "core/graduates/sheet/Biff8Globals.h"
#include "core/graduates/sheet/CellValue.h"
#include "core/graduates/sheet/SheetValues.h"

#include <QByteArray>
#include <QString>

struct BiffRecord;
class BiffRecordStream;

// Reads the cell records of one worksheet substream into a value block.
class Biff8SheetReader
{
public:
    Biff8SheetReader(const Biff8Globals &globals, SheetValues &values);

    // Returns an error text, empty on success.
    QString read(const QByteArray &stream, std::uint32_t offset);

private:
    bool readCell(const BiffRecord &r, BiffRecordStream &records);
    bool readLabelSst(const BiffRecord &r);
    bool readLabel(const BiffRecord &r, BiffRecordStream &records);
    bool readMulRk(const BiffRecord &r);
    bool readBoolErr(const BiffRecord &r);
    bool readFormula(const BiffRecord &r);
    bool readFormulaString(const BiffRecord &r, BiffRecordStream &records);
    void setNumber(int row, int col, int xf, double value);
    void set(int row, int col, CellValue value);

    const Biff8Globals &m_globals;
    SheetValues &m_values;
    QString m_error;
    // A formula whose cached result is text gets it from the STRING record that follows.
    int m_pendingRow = -1;
    int m_pendingCol = -1;
};

// Decodes the packed number of RK and MULRK records.
double decodeRk(std::uint32_t rk);

// The text of a BIFF error code, e.g. 0x07 gives "#DIV/0!".
QString biffErrorText(std::uint8_t code);
