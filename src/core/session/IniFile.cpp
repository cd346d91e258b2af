/*
 * Reads and edits an INI file while keeping every byte it does not change. Loading splits the
 * bytes into Line records, each holding its raw text, its own line ending and what it parses as: a
 * section header, a key or neither. Lookups scan these records case-insensitively, writes replace
 * or insert records, and saving joins the raw bytes back. The text is UTF-8 unless the body is not
 * valid UTF-8, when it is read and written as windows-1251; a leading byte-order mark is kept.
 */
#include "core/session/IniFile.h"

#include "core/session/LocaleNumbers.h"
#include "core/graduates/sheet/LocalFileName.h"
#include "core/graduates/sheet/LocalSaveFile.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// Pure ASCII is valid UTF-8, so a file with no other bytes is treated as UTF-8.
bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString ignored = decoder(bytes);
    return !decoder.hasError();
}

QString oneLine(QString text)
{
    // CRLF becomes a single space before lone CR and LF are replaced, so a name or value can never
    // start a new line of the file.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString saveFailureReason(QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("немає дозволу на запис");
    case QFileDevice::OpenError:
        return QStringLiteral("файл або папку неможливо відкрити для запису");
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        return QStringLiteral("помилка запису (можливо, диск заповнений)");
    default:
        return QStringLiteral("помилка файлової системи");
    }
}

} // namespace

IniFile::IniFile(const QString &fileName)
    : m_fileName(fileName)
{
    // A file that cannot be read starts empty, and a later save creates it.
    load();
}

bool IniFile::load()
{
    // A name from the command line or a file dialog may hold bytes that are
    // not UTF-8 (or stand for them): such a file is opened by its own bytes.
    QFile file(m_fileName);
    QString reason;
    const bool opened = qtReachesName(m_fileName) ? file.open(QIODevice::ReadOnly)
                                                  : openLocalFile(file, m_fileName, false, &reason);
    // An empty name or a failed open leaves no lines, the default CRLF ending and UTF-8.
    if (m_fileName.isEmpty() || !opened) {
        loadFromBytes({});
        return false;
    }
    loadFromBytes(file.readAll());
    return true;
}

void IniFile::loadFromBytes(const QByteArray &bytes)
{
    m_lines.clear();
    m_bom.clear();
    m_newLine = QByteArrayLiteral("\r\n");
    QByteArray body = bytes;
    // The mark is remembered and left out of the parsed text; toBytes puts it back.
    if (body.startsWith(kUtf8Bom)) {
        m_bom = kUtf8Bom;
        body.remove(0, kUtf8Bom.size());
    }
    m_cp1251 = !isValidUtf8(body);

    bool newLineSeen = false;
    qsizetype start = 0;
    const qsizetype n = body.size();
    // CR, LF and CRLF each end a line. Example: "a\r\nb" gives "a" ending in CRLF and "b" with no
    // ending, so toBytes returns the same bytes; the first ending found is the one inserted lines
    // get.
    while (start < n) {
        qsizetype end = start;
        while (end < n && body[end] != '\n' && body[end] != '\r')
            ++end;
        QByteArray eol;
        if (end < n) {
            // CR followed by LF is one ending; LF followed by CR is two, with an empty line
            // between.
            const bool crlf = body[end] == '\r' && end + 1 < n && body[end + 1] == '\n';
            eol = body.mid(end, crlf ? 2 : 1);
            if (!newLineSeen) {
                m_newLine = eol;
                newLineSeen = true;
            }
        }
        m_lines.append(parseLine(body.mid(start, end - start), eol));
        start = end + eol.size();
    }
}

QByteArray IniFile::toBytes() const
{
    QByteArray out = m_bom;
    for (const Line &line : m_lines)
        out += line.raw + line.eol;
    return out;
}

bool IniFile::save()
{
    m_error.clear();
    if (!qtReachesName(m_fileName))
        return saveUnderLocalName();
    QSaveFile file(m_fileName);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(toBytes()) >= 0 && file.commit();
    if (!ok) {
        m_error = QStringLiteral("Не вдалося записати файл \"%1\": %2.")
                      .arg(m_fileName, saveFailureReason(file.error()));
        file.cancelWriting();
    }
    return ok;
}

bool IniFile::saveUnderLocalName()
{
    LocalSaveFile file(m_fileName);
    // Names Qt cannot reach are written through LocalSaveFile, with the same error text.
    const bool ok = file.open() && file.device().write(toBytes()) >= 0 && file.commit();
    if (!ok)
        m_error = QStringLiteral("Не вдалося записати файл \"%1\": %2.").arg(m_fileName, saveFailureReason(file.error()));
    return ok;
}

QString IniFile::decode(const QByteArray &bytes) const
{
    if (!m_cp1251)
        return QString::fromUtf8(bytes);
    QStringDecoder decoder("windows-1251");
    // Without a windows-1251 codec the bytes are read as Latin-1, and encode falls back the same
    // way.
    return decoder.isValid() ? QString(decoder(bytes)) : QString::fromLatin1(bytes);
}

QByteArray IniFile::encode(const QString &text) const
{
    if (!m_cp1251)
        return text.toUtf8();
    QStringEncoder encoder("windows-1251");
    return encoder.isValid() ? QByteArray(encoder(text)) : text.toLatin1();
}

IniFile::Line IniFile::parseLine(const QByteArray &raw, const QByteArray &eol) const
{
    Line line;
    line.raw = raw;
    line.eol = eol;
    const QString text = decode(raw).trimmed();
    // Blank lines and lines starting with ';' or '#' keep the default kind and are only carried
    // through.
    if (text.isEmpty() || text.startsWith(u';') || text.startsWith(u'#'))
        return line;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        // A header needs a ']' after the '['; text after it is ignored, and "[abc" without one is
        // neither header nor key.
        if (close > 0) {
            line.kind = Line::Section;
            line.name = text.mid(1, close - 1).trimmed();
        }
        return line;
    }
    const qsizetype eq = text.indexOf(u'=');
    // A key needs a non-empty name before its first '=', so "=x" is not a key; name and value lose
    // surrounding blanks, so a value's outer spaces do not read back.
    if (eq > 0) {
        line.kind = Line::Key;
        line.name = text.left(eq).trimmed();
        line.value = text.mid(eq + 1).trimmed();
    }
    return line;
}

qsizetype IniFile::findSection(const QString &section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // Only the first header of a name counts, so keys under a later section of the same name
        // are never found.
        if (m_lines[i].kind == Line::Section && sameName(m_lines[i].name, section))
            return i;
    }
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    // Gives the index of the next header, or the line count when the section runs to the end of
    // the file.
    while (i < m_lines.size() && m_lines[i].kind != Line::Section)
        ++i;
    return i;
}

qsizetype IniFile::findKey(const QString &section, const QString &key) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return -1;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == Line::Key && sameName(m_lines[i].name, key))
            return i;
    }
    return -1;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Line &line : m_lines) {
        // Names differing only in case are listed once, in the first spelling met.
        if (line.kind == Line::Section && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    }
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    const qsizetype header = findSection(section);
    if (header < 0)
        return names;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == Line::Key && !names.contains(m_lines[i].name, Qt::CaseInsensitive))
            names.append(m_lines[i].name);
    }
    return names;
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(section) >= 0;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    return findKey(section, key) >= 0;
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    const qsizetype i = findKey(section, key);
    return i < 0 ? defaultValue : m_lines[i].value;
}

void IniFile::insertLine(qsizetype at, const QString &text)
{
    // A last line without its ending would run into the inserted one, so it gets the file's ending
    // first; the inserted line always ends with it.
    if (at > 0 && m_lines[at - 1].eol.isEmpty())
        m_lines[at - 1].eol = m_newLine;   // the old last line gets its end
    m_lines.insert(at, parseLine(encode(text), m_newLine));
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // Section and key are trimmed to match how parseLine reads them; the value keeps its blanks
    // here, though reading trims them.
    const QString cleanSection = oneLine(section).trimmed();
    const QString cleanKey = oneLine(key).trimmed();
    const QString cleanValue = oneLine(value);

    const qsizetype existing = findKey(cleanSection, cleanKey);
    if (existing >= 0) {
        // Keep the key as the file spells it, blanks included; replace only the value.
        Line &line = m_lines[existing];
        // The raw line holds an '=' since parseLine made it a key, so everything before it is kept
        // byte for byte.
        const QByteArray keyPart = line.raw.left(line.raw.indexOf('='));
        line = parseLine(keyPart + '=' + encode(cleanValue), line.eol);
        return;
    }
    const QString keyLine = cleanKey + u'=' + cleanValue;
    const qsizetype header = findSection(cleanSection);
    if (header >= 0) {
        qsizetype at = header + 1;
        const qsizetype end = sectionEnd(header);
        // A new key goes after the section's last key, ahead of any comments or blank lines that
        // follow it, or right after the header when the section has none.
        for (qsizetype i = header + 1; i < end; ++i) {
            if (m_lines[i].kind == Line::Key)
                at = i + 1;
        }
        insertLine(at, keyLine);
        return;
    }
    // A missing section is appended at the end of the file, with the key under it.
    insertLine(m_lines.size(), u'[' + cleanSection + u']');
    insertLine(m_lines.size(), keyLine);
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    const int value = LocaleNumbers::parseWhole(readString(section, key), &ok);
    // A missing key or text that parseWhole rejects gives the default.
    return ok ? value : defaultValue;
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // Any non-zero number reads as true; text that is not a number gives the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double IniFile::readFloat(const QString &section, const QString &key, double defaultValue) const
{
    bool ok = false;
    const double value = LocaleNumbers::parseReal(readString(section, key), &ok);
    return ok ? value : defaultValue;
}

void IniFile::writeFloat(const QString &section, const QString &key, double value)
{
    writeString(section, key, LocaleNumbers::formatReal(value));
}

QString IniFile::dateFormat()
{
    // Several locales' short format has a two-digit year, which would read
    // back a century early; the stored date always carries all four digits.
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // Example: "dd.MM.yy" becomes "dd.MM.yyyy"; a format already holding "yyyy" is kept.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

QDate IniFile::readDate(const QString &section, const QString &key, const QDate &defaultValue) const
{
    const QString text = readString(section, key);
    if (text.isEmpty())
        return defaultValue;
    const QLocale locale;
    QDate date = locale.toDate(text, dateFormat());
    if (!date.isValid()) {
        // Written with the locale's own two-digit year: this century.
        date = locale.toDate(text, locale.dateFormat(QLocale::ShortFormat));
        // QLocale::toDate reads a two-digit year into the 1900s: "05.06.23" gives 1923, moved to
        // 2023.
        if (date.isValid() && date.year() < 2000)
            date = date.addYears(100);
    }
    // A last attempt with the ISO form, year first.
    if (!date.isValid())
        date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? date : defaultValue;
}

void IniFile::writeDate(const QString &section, const QString &key, const QDate &value)
{
    // Written in the current locale's short format with a four-digit year, the form readDate tries
    // first.
    writeString(section, key, QLocale().toString(value, dateFormat()));
}
