/*
 * Splits a stream into records, each with a 4-byte header (type, then length, both 16-bit
 * little-endian) followed by its data. Records are views into the caller's QByteArray and are not
 * copies. A cut-off header or body marks the walk as truncated and moves it to the end, so every
 * later next fails.
 */
#include "core/graduates/sheet/BiffRecordStream.h"

#include <QtEndian>
#include <cstring>

BiffRecordStream::BiffRecordStream(const QByteArray &stream, qsizetype start)
    : m_stream(stream)
    , m_position(start)
{
    // A start outside the stream gives a walk with no records that already reports truncated.
    if (start < 0 || start > stream.size()) {
        m_position = stream.size();
        m_truncated = true;
    }
}

bool BiffRecordStream::next(BiffRecord &record)
{
    const qsizetype left = m_stream.size() - m_position;
    // Reaching the exact end is a normal finish and leaves truncated unset.
    if (left == 0)
        return false;
    if (left < 4) {
        m_truncated = true;
        m_position = m_stream.size();
        return false;
    }
    const char *p = m_stream.data() + m_position;
    const qsizetype length = qFromLittleEndian<quint16>(p + 2);
    // The length is compared against what is left after the header, so a record whose body runs
    // past the stream is never returned.
    if (length > left - 4) {
        m_truncated = true;
        m_position = m_stream.size();
        return false;
    }
    record.type = qFromLittleEndian<quint16>(p);
    record.data = m_stream.sliced(m_position + 4, length);
    record.offset = m_position;
    m_position += 4 + length;
    return true;
}

std::uint16_t BiffRecordStream::peekType() const
{
    if (m_stream.size() - m_position < 4)
        return 0;
    return qFromLittleEndian<quint16>(m_stream.data() + m_position);
}

std::vector<QByteArrayView> BiffRecordStream::withContinues(QByteArrayView first)
{
    std::vector<QByteArrayView> pieces{first};
    BiffRecord next;
    // peekType returns 0 when fewer than 4 bytes remain, and that never matches Continue, so the
    // loop stops at the stream's end.
    while (peekType() == BiffType::Continue && this->next(next))
        pieces.push_back(next.data);
    return pieces;
}
