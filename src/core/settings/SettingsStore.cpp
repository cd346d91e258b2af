#include "core/settings/SettingsStore.h"

#include "core/session/IniFile.h"
#include "core/settings/EarlierEdition.h"
#include "core/settings/SettingsScrambler.h"

#include <QDir>
#include <QFile>

namespace {

const QString kSettingsFileName = QStringLiteral("common.dat");

SettingsKey key()
{
    return deriveSettingsKey(settingsKeyString());
}

} // namespace

SettingsStore::SettingsStore(const SettingsFolders &folders)
    : m_folders(folders)
{
    m_folders.Data = withTrailingSlash(m_folders.Data);
}

QString SettingsStore::settingsFile() const
{
    return m_folders.Data + kSettingsFileName;
}

QString SettingsStore::plainSettingsFile() const
{
    return settingsFile() + QStringLiteral(".ini");
}

void SettingsStore::removePlainCopy() const
{
    if (QFile::exists(plainSettingsFile()))
        QFile::remove(plainSettingsFile());
}

namespace {

// A settings file somebody wrote by hand, or copied from a tool that keeps it
// unscrambled, is INI text as it stands: reading it as "no keys" would throw
// its values away at the next save. Anything else that does not unscramble
// (binary, damaged, another key) still reads as nothing.
QByteArray handWrittenText(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024)
        return QByteArray();
    QByteArray text = file.readAll();
    if (text.contains('\0'))
        return QByteArray();
    QByteArray start = text.startsWith("\xEF\xBB\xBF") ? text.mid(3) : text;
    start = start.trimmed();
    if (!start.startsWith('[') && !start.startsWith(';'))
        return QByteArray();
    return text;
}

} // namespace

QByteArray SettingsStore::readPlainText() const
{
    removePlainCopy();
    if (std::optional<QByteArray> text = FileDecrypt(settingsFile(), key()))
        return *text;
    return handWrittenText(settingsFile());
}

ProgramSettings SettingsStore::load() const
{
    QDir().mkpath(m_folders.Data);
    if (!QFile::exists(settingsFile()))
        TakeOverFromEarlierEdition(m_folders, kSettingsFileName);
    IniFile ini;
    ini.loadFromBytes(readPlainText());
    ProgramSettings settings;
    settings.read(ini);
    return settings;
}

void SettingsStore::loadPartial(ProgramSettings &settings) const
{
    IniFile ini;
    ini.loadFromBytes(readPlainText());
    settings.readPartial(ini);
}

bool SettingsStore::save(const ProgramSettings &settings, QString *error) const
{
    QDir().mkpath(m_folders.Data);
    // Over what the file holds: keys of another edition of the program, or
    // ones a user added, outlive a run of this one.
    IniFile ini;
    ini.loadFromBytes(readPlainText());
    settings.write(ini);
    return FileEncrypt(ini.toBytes(), settingsFile(), key(), error);
}
