#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <vector>

// Reads data that a BIFF8 writer spread over a record and the CONTINUE records
// after it. Plain fields simply run on into the next piece; a string's
// characters do too, but each piece that goes on with them begins with a fresh
// flags byte saying whether they are stored one or two bytes wide.
// Every read checks the data left and fails rather than run past it.
class BiffContinuedReader
{
public:
    explicit BiffContinuedReader(std::vector<QByteArrayView> pieces);

    bool u8(std::uint8_t &v);
    bool u16(std::uint16_t &v);
    bool u32(std::uint32_t &v);
    bool skip(std::uint64_t count);

    // A string whose length has already been read: its flags byte, the
    // rich-text and phonetic sizes when `extended` allows them, the characters,
    // then the formatting runs and phonetic data, which are skipped.
    bool unicodeString(int charCount, bool extended, QString &out);

    bool atEnd() const;

private:
    bool characters(int count, bool twoBytes, QString &out);
    bool nextPiece();
    qsizetype leftInPiece() const { return m_pieces[m_piece].size() - m_position; }

    std::vector<QByteArrayView> m_pieces;
    size_t m_piece = 0;
    qsizetype m_position = 0;
};
