/*
 * Reads and writes the grade 9 and grade 11 school names through kLines, a table that pairs each
 * line's key stem and earlier-edition key with its getter and setter. Current keys are the stem
 * plus "_9" or "_11" in the SchoolName section. Earlier keys live in CommonData, and only grade 11
 * carries a suffix there. Writing always uses the current section and keys, so a file read through
 * the earlier keys is read from SchoolName once it has been saved.
 */
#include "core/settings/SchoolNameSettings.h"

#include "core/session/IniFile.h"

namespace {

const QString kCommonData = QStringLiteral("CommonData");

struct LineKeys
{
    const char *recordKey;
    const char *earlierKey;
    QString (TSchoolName::*get)() const;
    void (TSchoolName::*set)(const QString &);
};

// In the order the record is written.
const LineKeys kLines[] = {
    {"Line1", "School1", &TSchoolName::Line1, &TSchoolName::setLine1},
    {"Line2", "School2", &TSchoolName::Line2, &TSchoolName::setLine2},
    {"LineTop", "DopSchTop", &TSchoolName::LineTop, &TSchoolName::setLineTop},
    {"LineDown", "DopSchDown", &TSchoolName::LineDown, &TSchoolName::setLineDown},
};

void readName(const IniFile &ini, const QString &section, bool earlierKeys, bool grade11, TSchoolName &name)
{
    for (const LineKeys &line : kLines) {
        // LineTop gives "LineTop_9" or "LineTop_11"; through the earlier keys it gives "DopSchTop"
        // or "DopSchTop_11".
        const QString key = earlierKeys
            ? QString::fromLatin1(line.earlierKey) + (grade11 ? QStringLiteral("_11") : QString())
            : QString::fromLatin1(line.recordKey) + (grade11 ? QStringLiteral("_11") : QStringLiteral("_9"));
        // The presence check matters: readString would return an empty default and clear the line.
        if (ini.hasKey(section, key))
            (name.*line.set)(decodeSchoolLine(ini.readString(section, key)));
    }
}

void writeName(IniFile &ini, const TSchoolName &name, const QString &grade)
{
    for (const LineKeys &line : kLines)
        ini.writeString(schoolNameSection(), QString::fromLatin1(line.recordKey) + grade,
                        encodeSchoolLine((name.*line.get)()));
}

} // namespace

QString schoolNameSection()
{
    return QStringLiteral("SchoolName");
}

QString encodeSchoolLine(const QString &line)
{
    QString stored = line;
    // Works on a copy, because QString::replace changes the string in place and returns a
    // reference to it.
    return stored.replace(u'"', u'^');
}

QString decodeSchoolLine(const QString &stored)
{
    QString line = stored;
    return line.replace(u'^', u'"');
}

void readSchoolNameRecord(const IniFile &ini, SchoolNameRecord &record)
{
    // One check picks the source for all eight lines; once SchoolName exists, CommonData keys are
    // ignored even for lines that section lacks.
    const bool ownSection = ini.hasSection(schoolNameSection());
    const QString section = ownSection ? schoolNameSection() : kCommonData;
    readName(ini, section, !ownSection, false, record.Grade9);
    readName(ini, section, !ownSection, true, record.Grade11);
}

void writeSchoolNameRecord(IniFile &ini, const SchoolNameRecord &record)
{
    writeName(ini, record.Grade9, QStringLiteral("_9"));
    writeName(ini, record.Grade11, QStringLiteral("_11"));
}
