#pragma once

#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsFolders.h"

#include <QString>

// The settings file common.dat of one settings folder. Its plain text lives
// only in memory: nothing readable is ever written beside it, and a plain
// copy an earlier edition left behind is removed on every use.
class SettingsStore
{
public:
    explicit SettingsStore(const SettingsFolders &folders = settingsFolders());

    QString settingsFile() const;        // .../common.dat
    QString plainSettingsFile() const;   // .../common.dat.ini, which must not stay

    // Every key; an earlier edition's file is taken over first when the folder
    // has none. A missing or unusable file gives every default.
    ProgramSettings load() const;
    // The school-name record and IsEmergencyDate only, into settings.
    void loadPartial(ProgramSettings &settings) const;
    // Replaces the file atomically; false with a message in *error when it
    // cannot be written (the previous file then stays as it was).
    bool save(const ProgramSettings &settings, QString *error = nullptr) const;

    // The plain INI text the file holds; empty when there is none.
    QByteArray readPlainText() const;

private:
    void removePlainCopy() const;

    SettingsFolders m_folders;
};
