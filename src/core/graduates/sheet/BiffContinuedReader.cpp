/*
 * Reads little-endian fields and strings from a record's data and the CONTINUE pieces after it,
 * keeping a current piece and a position within it. Fixed-width reads and skip just move on to the
 * next non-empty piece when one runs out. characters differs: each further piece starts with a
 * flags byte that sets the width of the characters after it. unicodeString reads a string's
 * header, calls characters, then skips its formatting runs and phonetic block.
 */
#include "core/graduates/sheet/BiffContinuedReader.h"

#include <QtEndian>
#include <algorithm>

namespace {
constexpr std::uint8_t kTwoByteChars = 0x01;
constexpr std::uint8_t kHasPhonetic = 0x04;
constexpr std::uint8_t kHasRuns = 0x08;
constexpr int kRunBytes = 4;
} // namespace

// One empty piece stands in for none, so leftInPiece always has a piece to index.
BiffContinuedReader::BiffContinuedReader(std::vector<QByteArrayView> pieces)
    : m_pieces(std::move(pieces))
{
    if (m_pieces.empty())
        m_pieces.emplace_back();
}

bool BiffContinuedReader::nextPiece()
{
    // At the last piece this fails and leaves the position where it is, so later reads keep
    // failing.
    if (m_piece + 1 >= m_pieces.size())
        return false;
    ++m_piece;
    m_position = 0;
    return true;
}

bool BiffContinuedReader::atEnd() const
{
    // Empty pieces after the current one do not count as data left.
    if (leftInPiece() > 0)
        return false;
    for (size_t i = m_piece + 1; i < m_pieces.size(); ++i)
        if (!m_pieces[i].isEmpty())
            return false;
    return true;
}

bool BiffContinuedReader::u8(std::uint8_t &v)
{
    // Empty pieces are stepped over, so a field may start in whichever piece has bytes next.
    while (leftInPiece() == 0)
        if (!nextPiece())
            return false;
    v = std::uint8_t(m_pieces[m_piece][m_position++]);
    return true;
}

bool BiffContinuedReader::u16(std::uint16_t &v)
{
    std::uint8_t lo, hi;
    if (!u8(lo) || !u8(hi))
        return false;
    v = std::uint16_t(lo | (hi << 8));
    return true;
}

bool BiffContinuedReader::u32(std::uint32_t &v)
{
    std::uint16_t lo, hi;
    if (!u16(lo) || !u16(hi))
        return false;
    v = std::uint32_t(lo) | (std::uint32_t(hi) << 16);
    return true;
}

// A skip that runs past the last piece fails after moving as far as it could.
bool BiffContinuedReader::skip(std::uint64_t count)
{
    while (count > 0) {
        while (leftInPiece() == 0)
            if (!nextPiece())
                return false;
        const qsizetype step = qsizetype(std::min<std::uint64_t>(count, std::uint64_t(leftInPiece())));
        m_position += step;
        count -= std::uint64_t(step);
    }
    return true;
}

bool BiffContinuedReader::characters(int count, bool twoBytes, QString &out)
{
    out.reserve(count);
    int got = 0;
    while (true) {
        const QByteArrayView piece = m_pieces[m_piece];
        // In two-byte mode only whole characters are taken, so a piece with 5 bytes left yields 2
        // characters.
        const qsizetype fit = twoBytes ? leftInPiece() / 2 : leftInPiece();
        const int take = int(std::min<qsizetype>(fit, count - got));
        const char *p = piece.data() + m_position;
        if (twoBytes) {
            const qsizetype at = out.size();
            out.resize(at + take);
            qFromLittleEndian<quint16>(p, take, out.data() + at);
            m_position += 2 * take;
        } else {
            // One-byte characters are UTF-16 units whose high byte is zero.
            out.append(QLatin1StringView(p, take));
            m_position += take;
        }
        got += take;
        if (got == count)
            return true;
        if (twoBytes && leftInPiece() == 1)
            return false; // a character cut in half: no writer does that
        if (!nextPiece() || leftInPiece() == 0)
            return false;
        // Only bit 0 of a continuing piece's leading byte matters: it sets the width for the rest
        // of the string, which may differ from the previous piece.
        twoBytes = (std::uint8_t(m_pieces[m_piece][m_position++]) & kTwoByteChars) != 0;
    }
}

// With extended false, the run and phonetic sizes are never read, so nothing is skipped after the
// characters.
bool BiffContinuedReader::unicodeString(int charCount, bool extended, QString &out)
{
    std::uint8_t flags;
    if (!u8(flags))
        return false;
    std::uint16_t runs = 0;
    std::uint32_t phoneticBytes = 0;
    if (extended && (flags & kHasRuns) && !u16(runs))
        return false;
    if (extended && (flags & kHasPhonetic) && !u32(phoneticBytes))
        return false;
    out.clear();
    if (charCount > 0 && !characters(charCount, (flags & kTwoByteChars) != 0, out))
        return false;
    // Each formatting run is 4 bytes, so 3 runs and a 10-byte phonetic block skip 3 * 4 + 10 = 22
    // bytes.
    return skip(std::uint64_t(runs) * kRunBytes + phoneticBytes);
}
