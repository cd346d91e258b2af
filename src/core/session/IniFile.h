#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// INI text that keeps what it does not touch: settings and layout files are
// shared with other installations and other editions of the program, so every
// line not written through this class goes back to disk byte for byte.
//
// Sections and keys are found without regard to letter case; the first
// occurrence wins. Writing replaces a value in place, appends a new key after
// the last key of its section and a new section at the end of the file.
// Lines starting with ';' or '#' are comments.
//
// Encoding: UTF-8 (a UTF-8 byte-order mark is kept). A file that is not valid
// UTF-8 is taken for Windows-1251, the code page of Ukrainian Windows, and new
// or replaced lines are then written in that code page too. New files use
// CR LF line ends, the convention of the Windows installations these files
// travel to; an existing file keeps the line end it already uses.
class IniFile
{
public:
    IniFile() = default;
    // Reads the file; a missing or unreadable file reads as empty.
    explicit IniFile(const QString &fileName);

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    // Replaces the content by the file's; false (and empty) when it cannot be read.
    bool load();
    void loadFromBytes(const QByteArray &bytes);
    QByteArray toBytes() const;

    // Writes the whole text atomically: on failure the previous file stays
    // whole, and errorString() names the file.
    bool save();
    QString errorString() const { return m_error; }

    QStringList sections() const;
    QStringList keys(const QString &section) const;
    bool hasSection(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;

    // A missing key gives the default; a present key gives its text, blanks
    // around it trimmed (also when empty).
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = QString()) const;
    // Line breaks in the value, key or section become spaces: one key, one line.
    void writeString(const QString &section, const QString &key, const QString &value);

    // Whole decimal numbers; anything else gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    void writeInteger(const QString &section, const QString &key, int value);
    // "1"/"0"; any whole number reads, non-zero being true.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    void writeBool(const QString &section, const QString &key, bool value);
    // Written in the shortest form with the user's decimal separator; read
    // with either separator.
    double readFloat(const QString &section, const QString &key, double defaultValue) const;
    void writeFloat(const QString &section, const QString &key, double value);
    // The user's short date format, always with a four-digit year.
    QDate readDate(const QString &section, const QString &key, const QDate &defaultValue) const;
    void writeDate(const QString &section, const QString &key, const QDate &value);

    static QString dateFormat();

private:
    struct Line
    {
        enum Kind { Other, Section, Key } kind = Other;
        QByteArray raw;   // the bytes of the line without its line end
        QByteArray eol;   // its own line end; empty only for an unterminated last line
        QString name;     // section name or key, as written
        QString value;    // key lines only
    };

    bool saveUnderLocalName();
    Line parseLine(const QByteArray &raw, const QByteArray &eol) const;
    QString decode(const QByteArray &bytes) const;
    QByteArray encode(const QString &text) const;
    qsizetype findSection(const QString &section) const;
    // The section's line range (exclusive end) starting at its header.
    qsizetype sectionEnd(qsizetype header) const;
    qsizetype findKey(const QString &section, const QString &key) const;
    void insertLine(qsizetype at, const QString &text);

    QString m_fileName;
    QString m_error;
    QList<Line> m_lines;
    QByteArray m_bom;
    QByteArray m_newLine = QByteArrayLiteral("\r\n");
    bool m_cp1251 = false;
};
