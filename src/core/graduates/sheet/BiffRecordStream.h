#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>

#include <cstring>
#include <cstdint>
#include <vector>

// One record of a BIFF8 workbook stream: a type, a length and that many bytes.
struct BiffRecord
{
    std::uint16_t type = 0;
    QByteArrayView data;
    qsizetype offset = 0; // of the record header within the stream

    std::uint8_t u8(qsizetype at) const { return std::uint8_t(data[at]); }
    // In line: a large sheet reads these for every one of half a million cells.
    std::uint16_t u16(qsizetype at) const { return qFromLittleEndian<quint16>(data.data() + at); }
    std::uint32_t u32(qsizetype at) const { return qFromLittleEndian<quint32>(data.data() + at); }
    double f64(qsizetype at) const
    {
        const quint64 bits = qFromLittleEndian<quint64>(data.data() + at);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
};

namespace BiffType {
constexpr std::uint16_t Bof = 0x0809;
constexpr std::uint16_t Eof = 0x000A;
constexpr std::uint16_t Continue = 0x003C;
constexpr std::uint16_t FilePass = 0x002F;
constexpr std::uint16_t Window1 = 0x003D;
constexpr std::uint16_t BoundSheet = 0x0085;
constexpr std::uint16_t Sst = 0x00FC;
constexpr std::uint16_t Format = 0x041E;
constexpr std::uint16_t Xf = 0x00E0;
constexpr std::uint16_t DateMode = 0x0022;
constexpr std::uint16_t LabelSst = 0x00FD;
constexpr std::uint16_t Label = 0x0204;
constexpr std::uint16_t RString = 0x00D6;
constexpr std::uint16_t Number = 0x0203;
constexpr std::uint16_t Rk = 0x027E;
constexpr std::uint16_t MulRk = 0x00BD;
constexpr std::uint16_t BoolErr = 0x0205;
constexpr std::uint16_t Formula = 0x0006;
constexpr std::uint16_t String = 0x0207;
constexpr std::uint16_t Blank = 0x0201;
constexpr std::uint16_t MulBlank = 0x00BE;
} // namespace BiffType

// Walks the records of a stream from a given offset. A record whose length runs
// past the end of the stream stops the walk as truncated.
class BiffRecordStream
{
public:
    explicit BiffRecordStream(const QByteArray &stream, qsizetype start = 0);

    // False at the end of the stream or when the next record is cut off (then truncated()).
    bool next(BiffRecord &record);
    // Type of the record next() would return, or 0 when there is none.
    std::uint16_t peekType() const;
    // The given first piece and the CONTINUE records that follow it, which are consumed.
    std::vector<QByteArrayView> withContinues(QByteArrayView first);
    bool truncated() const { return m_truncated; }

private:
    QByteArrayView m_stream;
    qsizetype m_position = 0;
    bool m_truncated = false;
};
