#pragma once

#include "core/update/ProgramVersion.h"

#include <QString>

// The version file the update server publishes: section Tarvil with the
// newest version, its importance and the installer's file name.
struct VersionFile
{
    QString LastVersion;
    QString Importance;
    QString SetupFileName;
};

// Reads the local copy; a missing file or key reads as empty.
VersionFile readVersionFile(const QString &fileName);

// The published version is newer when it sorts after ours, character by
// character (a proper prefix sorts first). The server writes every part of
// the version with a fixed number of digits, so this is the release order.
bool isNewerVersion(const QString &lastVersion, const QString &programVersion = ProgramVersion);

// A name that can only ever be one file in the chosen folder and one file
// under the server's downloads: no folder, no "..", nothing a URL or a file
// system would read as more than a name.
bool isPlainFileName(const QString &name);

// What a check found.
struct UpdateCheckResult
{
    enum Kind { Failed, NoUpdate, Update };
    Kind kind = Failed;
    QString setupFileName;   // Update only
    QString importance;      // Update only

    bool isCritical() const { return importance == QLatin1String("Critical"); }
};

UpdateCheckResult evaluateVersionFile(const VersionFile &file, const QString &programVersion = ProgramVersion);
