/*
 * Works out and caches the program, settings and earlier-install folders in function-local
 * statics, every path using '/' and ending in one '/'. A settings-folder override can be recorded
 * before the application object exists. It is applied when the folders are first computed, or at
 * once if they already were. setSettingsFolders replaces the whole set.
 */
#include "core/settings/SettingsFolders.h"

#include "core/graduates/sheet/LocalFileName.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <optional>

namespace {

// Created on its first call; it stays empty until the folders are computed or set.
std::optional<SettingsFolders> &current()
{
    static std::optional<SettingsFolders> folders;
    return folders;
}

// Set before the others can be computed (no application object yet).
std::optional<QString> &dataOverride()
{
    static std::optional<QString> folder;
    return folder;
}

QString executableFolder()
{
    // Without an application object there is no executable path to ask for, so the working
    // directory stands in.
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return withTrailingSlash(dir);
}

} // namespace

QString withTrailingSlash(const QString &folder)
{
    QString path = QDir::fromNativeSeparators(folder);
    // Example: "/home/u//" becomes "/home/u/". "/" stays "/", and an empty path becomes "/".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path.endsWith(u'/') ? path : path + u'/';
}

SettingsFolders SettingsFolders::forThisPlatform()
{
    SettingsFolders f;
    f.Program = executableFolder();
#ifdef Q_OS_WIN
    const QString roaming = qEnvironmentVariable("APPDATA");
    // When LOCALAPPDATA is unset, the roaming folder takes its place.
    f.LocalAppData = withTrailingSlash(qEnvironmentVariable("LOCALAPPDATA", roaming));
    f.ProgramFiles = withTrailingSlash(qEnvironmentVariable("ProgramFiles", QStringLiteral("C:/Program Files")));
    f.Data = withTrailingSlash(roaming) + QStringLiteral("Tarvil/");
#else
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    f.LocalAppData = withTrailingSlash(dataHome);
    f.ProgramFiles = QStringLiteral("/opt/");
    f.Data = withTrailingSlash(dataHome) + QStringLiteral("Tarvil/");
#endif
    return f;
}

const SettingsFolders &settingsFolders()
{
    std::optional<SettingsFolders> &folders = current();
    if (!folders) {
        folders = SettingsFolders::forThisPlatform();
        // A folder given earlier through setDataFolder wins over the computed one.
        if (dataOverride())
            folders->Data = *dataOverride();
    }
    return *folders;
}

void setSettingsFolders(const SettingsFolders &folders)
{
    SettingsFolders f = folders;
    // Empty paths are left empty; otherwise they would become "/".
    for (QString *path : {&f.Program, &f.Data, &f.ProgramFiles, &f.LocalAppData})
        if (!path->isEmpty())
            *path = withTrailingSlash(*path);
    current() = f;
}

void setDataFolder(const QString &folder)
{
    // A folder named with bytes that are not UTF-8 is still the folder meant.
    dataOverride() = withTrailingSlash(reachableFolder(QDir(folder).absolutePath()));
    // If the folders are already computed, only Data is patched; otherwise the override waits for
    // settingsFolders.
    if (current())
        current()->Data = *dataOverride();
}

QString ProgramFolder()
{
    return settingsFolders().Program;
}

QString DataFolder()
{
    return settingsFolders().Data;
}

bool ensureDataFolder()
{
    // mkpath also returns true when the folder already exists.
    return QDir().mkpath(DataFolder());
}
