/*
 * Maps ProgramSettings onto the CommonData, BlankSettings and Settings sections, the school-name
 * section and the font keys. Tables of member pointers list each key's name, field and default
 * once, and one loop serves both reading and writing. read first resets every field, so a missing
 * key takes its default; readPartial replaces only the school names and IsEmergencyDate. IniFile
 * appends a new key after the last key of its section, so in a fresh file the keys appear in the
 * order write calls them.
 */
#include "core/settings/ProgramSettings.h"

#include "core/session/IniFile.h"
#include "core/settings/SchoolNameSettings.h"

#include <algorithm>
#include <charconv>

namespace {

const QString kCommonData = QStringLiteral("CommonData");
const QString kBlankSettings = QStringLiteral("BlankSettings");
const QString kSettings = QStringLiteral("Settings");

// The member pointer lets one loop read and write every flag; defaultValue is used only when
// reading.
struct BoolKey
{
    const char *key;
    bool ProgramSettings::*field;
    bool defaultValue;
};

// Section Settings, in the order it is written.
const BoolKey kSettingsKeys[] = {
    {"AutoCheckUpdate", &ProgramSettings::AutoCheckUpdate, true},
    {"AutoNext", &ProgramSettings::AutoNext, true},
    {"ShowAvg200", &ProgramSettings::ShowAvg200, false},
    {"ShowAvg12", &ProgramSettings::ShowAvg12, false},
    {"ShowAvg9", &ProgramSettings::ShowAvg9, false},
    {"ac2RowsAvg", &ProgramSettings::ac2RowsAvg, false},
    {"acShowDpaFreeGenderEnding", &ProgramSettings::acShowDpaFreeGenderEnding, true},
    {"acShowMedalGenderEnding", &ProgramSettings::acShowMedalGenderEnding, true},
};

struct RealKey
{
    const char *key;
    double ProgramSettings::*field;
    double defaultValue;
};

// These distances stay double end to end, so unlike Xcorr and Ycorr they need no widening.
const RealKey kMeasuredDistances[] = {
    {"XFact1", &ProgramSettings::XFact1, 50.0},
    {"XFact2", &ProgramSettings::XFact2, 120.0},
    {"YFact1", &ProgramSettings::YFact1, 50.0},
    {"YFact2", &ProgramSettings::YFact2, 120.0},
};

// Every key name is an ASCII literal, so the Latin-1 conversion keeps it unchanged.
QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// The correction is single precision; widening it as it stands would write
// 0.1 as 0.100000001490116. Its shortest single-precision digits say what it
// holds.
double widened(float value)
{
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    // wide starts as the plain widening, so if from_chars parses nothing it keeps that value.
    // Example: 0.1f prints as "0.1", which parses back to the double 0.1.
    double wide = value;
    std::from_chars(digits, result.ptr, wide);
    return wide;
}

void readCommonData(const IniFile &ini, ProgramSettings &s)
{
    s.IsEmergencyDate = ini.readBool(kCommonData, key("IsEmergencyDate"), false);
    readSchoolNameRecord(ini, s.SchoolNames);
}

} // namespace

void ProgramSettings::readPartial(const IniFile &ini)
{
    // This must come first, because readSchoolNameRecord leaves lines it does not find as they
    // are; without the reset the old names would survive.
    SchoolNames = {};
    readCommonData(ini, *this);
}

void ProgramSettings::read(const IniFile &ini)
{
    *this = ProgramSettings();
    // This runs after the reset, so school-name lines absent from the file end up empty.
    readCommonData(ini, *this);
    IssueDate = ini.readDate(kCommonData, key("IssueDate"), QDate::currentDate());
    God = ini.readString(kCommonData, key("God"));
    Director = ini.readString(kCommonData, key("Director"));

    LastFileName = ini.readString(kBlankSettings, key("LastFileName"));
    OldBlank = ini.readBool(kBlankSettings, key("OldBlank"), false);
    // The value is read as a double and narrowed to the float field.
    Xcorr = float(ini.readFloat(kBlankSettings, key("Xcorr"), 0.0));
    Ycorr = float(ini.readFloat(kBlankSettings, key("Ycorr"), 0.0));
    for (const RealKey &k : kMeasuredDistances)
        this->*k.field = ini.readFloat(kBlankSettings, key(k.key), k.defaultValue);
    Cross2Only = ini.readBool(kBlankSettings, key("Cross2Only"), true);

    Fonts.load(ini);

    for (const BoolKey &k : kSettingsKeys)
        this->*k.field = ini.readBool(kSettings, key(k.key), k.defaultValue);
    // A negative width is clamped to 0, the designed width: -5 reads as 0.
    PupilListWidth = std::max(0, ini.readInteger(kSettings, key("PupilListWidth"), 0));
}

void ProgramSettings::write(IniFile &ini) const
{
    // Keys that already exist keep their place in the file; only new ones follow this order.
    ini.writeBool(kCommonData, key("IsEmergencyDate"), IsEmergencyDate);
    ini.writeDate(kCommonData, key("IssueDate"), IssueDate);
    ini.writeString(kCommonData, key("God"), God);
    writeSchoolNameRecord(ini, SchoolNames);
    ini.writeString(kCommonData, key("Director"), Director);

    ini.writeString(kBlankSettings, key("LastFileName"), LastFileName);
    ini.writeBool(kBlankSettings, key("OldBlank"), OldBlank);
    // The float is widened through its shortest digits, so 0.1f is written as 0.1.
    ini.writeFloat(kBlankSettings, key("Xcorr"), widened(Xcorr));
    ini.writeFloat(kBlankSettings, key("Ycorr"), widened(Ycorr));
    for (const RealKey &k : kMeasuredDistances)
        ini.writeFloat(kBlankSettings, key(k.key), this->*k.field);
    ini.writeBool(kBlankSettings, key("Cross2Only"), Cross2Only);

    Fonts.save(ini);

    for (const BoolKey &k : kSettingsKeys)
        ini.writeBool(kSettings, key(k.key), this->*k.field);
    // Written after every other key of Settings.
    ini.writeInteger(kSettings, key("PupilListWidth"), PupilListWidth);
}
