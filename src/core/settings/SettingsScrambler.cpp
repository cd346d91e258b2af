/*
 * Turns settings text into a self-checking file image and back, and reads and writes that image on
 * disk. scrambleSettings writes a 16-byte header (signature, text length, keyed checksum) followed
 * by the text XORed with a key stream. unscrambleSettings checks the signature and length, XORs
 * again and compares checksums. Because XOR with the same stream undoes itself, applyStream serves
 * both directions.
 */
#include "core/settings/SettingsScrambler.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

namespace {

const QByteArray kSignature = QByteArrayLiteral("TarvilS1");
// Signature, then the length and the checksum as little-endian 32-bit words: a 5-byte text gives a
// 21-byte file whose length field is 05 00 00 00.
constexpr qsizetype kHeaderSize = 8 + 4 + 4;

// xorshift32: the key stream only hides the text from a casual look; what
// makes a bad file harmless is the checksum.
class KeyStream
{
public:
    explicit KeyStream(const SettingsKey &key)
        : m_state((std::uint32_t(key.Word1) << 16 | key.Word2) ^ (std::uint32_t(key.Word3) * 0x9E3779B9u))
    {
        // An xorshift state of zero stays zero and would give an all-zero stream, leaving the text
        // unchanged.
        if (m_state == 0)
            m_state = 0x6D2B79F5u;
    }
    std::uint8_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // One state step per text byte; only the top byte of the new state is used.
        return std::uint8_t(m_state >> 24);
    }

private:
    std::uint32_t m_state;
};

// FNV-1a over the key and the text: a file scrambled with another key fails
// the check as surely as a damaged one.
std::uint32_t checksum(const QByteArray &plain, const SettingsKey &key)
{
    std::uint32_t hash = 2166136261u;
    auto add = [&hash](std::uint8_t byte) {
        hash ^= byte;
        hash *= 16777619u;
    };
    for (std::uint16_t word : {key.Word1, key.Word2, key.Word3}) {
        add(std::uint8_t(word & 0xFF));
        add(std::uint8_t(word >> 8));
    }
    for (char c : plain)
        add(std::uint8_t(c));
    return hash;
}

// Takes the bytes by value and XORs them in place; a fresh stream on each call means scrambling
// and unscrambling start from the same state.
QByteArray applyStream(QByteArray bytes, const SettingsKey &key)
{
    KeyStream stream(key);
    for (char &c : bytes)
        c = char(std::uint8_t(c) ^ stream.next());
    return bytes;
}

void appendUInt32(QByteArray &out, std::uint32_t value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    out.append(raw, 4);
}

} // namespace

QByteArray scrambleSettings(const QByteArray &plain, const SettingsKey &key)
{
    QByteArray out = kSignature;
    appendUInt32(out, std::uint32_t(plain.size()));
    appendUInt32(out, checksum(plain, key));
    out += applyStream(plain, key);
    return out;
}

std::optional<QByteArray> unscrambleSettings(const QByteArray &scrambled, const SettingsKey &key)
{
    if (scrambled.size() < kHeaderSize || !scrambled.startsWith(kSignature))
        return std::nullopt;
    const auto length = qFromLittleEndian<std::uint32_t>(scrambled.constData() + 8);
    const auto expected = qFromLittleEndian<std::uint32_t>(scrambled.constData() + 12);
    // Checked before decoding, so a truncated or padded file is refused without unscrambling it.
    if (qsizetype(length) != scrambled.size() - kHeaderSize)
        return std::nullopt;
    QByteArray plain = applyStream(scrambled.mid(kHeaderSize), key);
    if (checksum(plain, key) != expected)
        return std::nullopt;
    return plain;
}

bool FileEncrypt(const QByteArray &plain, const QString &destination, const SettingsKey &key, QString *error)
{
    QSaveFile file(destination);
    const QByteArray bytes = scrambleSettings(plain, key);
    // Short-circuits: nothing is written when open fails, and commit is never reached after a
    // short write, so the destination keeps its previous content.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("Не вдалося записати налаштування у файл \"%1\": %2")
                     .arg(QDir::toNativeSeparators(destination), file.errorString());
    return false;
}

std::optional<QByteArray> FileDecrypt(const QString &source, const SettingsKey &key)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A settings text is a few kilobytes; a huge file is not ours.
    if (file.size() > 16 * 1024 * 1024)
        return std::nullopt;
    return unscrambleSettings(file.readAll(), key);
}
