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

QByteArray SettingsStore::readPlainText() const
{
    removePlainCopy();
    return FileDecrypt(settingsFile(), key()).value_or(QByteArray());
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
