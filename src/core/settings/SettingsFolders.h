#pragma once

#include <QString>

// Where the program and its settings live. Every path ends with '/'.
struct SettingsFolders
{
    QString Program;        // the folder of the running executable
    QString Data;           // the user's settings folder, ".../Tarvil/"
    // Where earlier editions were installed and where the system redirected
    // their writes; only used to take their settings over.
    QString ProgramFiles;
    QString LocalAppData;

    // Windows: the roaming application data + "Tarvil", Program Files and the
    // local application data. Elsewhere: the XDG data home + "Tarvil", /opt
    // and the XDG data home.
    static SettingsFolders forThisPlatform();
};

// Computed on first use (after the application object exists) unless set.
const SettingsFolders &settingsFolders();
// Tests and the command line (--data-folder) put the settings elsewhere.
void setSettingsFolders(const SettingsFolders &folders);
// Only the settings folder moves; the others stay as they are. May be called
// before the application object exists.
void setDataFolder(const QString &folder);

QString ProgramFolder();
QString DataFolder();
// Creates DataFolder with its missing parents; a failure is not reported:
// the settings then simply cannot be written.
bool ensureDataFolder();

// The path with exactly one trailing '/'.
QString withTrailingSlash(const QString &folder);
