#include "core/settings/EarlierEdition.h"

#include <QFile>
#include <QFileInfo>

QStringList earlierEditionCandidates(const SettingsFolders &folders, const QString &fileName)
{
    const QString programFiles = withTrailingSlash(folders.ProgramFiles);
    // The redirected copy mirrors the install path below the store folder,
    // without a drive letter where there is one.
    QString installPath = programFiles;
    if (installPath.size() > 1 && installPath.at(1) == u':')
        installPath = installPath.mid(2);
    if (!installPath.startsWith(u'/'))
        installPath.prepend(u'/');
    return {
        programFiles + QStringLiteral("Тарвіль 2013/") + fileName,
        programFiles + QStringLiteral("Тарвіль 2014/") + fileName,
        withTrailingSlash(folders.LocalAppData) + QStringLiteral("VirtualStore") + installPath
            + QStringLiteral("Тарвіль/") + fileName,
        withTrailingSlash(folders.Program) + fileName,
    };
}

bool ShellMoveFile(const QString &source, const QString &destination)
{
    if (!QFileInfo(source).isFile())
        return false;
    if (QFileInfo::exists(destination) && !QFile::remove(destination))
        return false;
    if (QFile::rename(source, destination))
        return true;
    // Another file system: copy, then remove the original only once the copy is whole.
    if (!QFile::copy(source, destination))
        return false;
    if (!QFile::remove(source)) {
        QFile::remove(destination);
        return false;
    }
    return true;
}

bool TakeOverFromEarlierEdition(const SettingsFolders &folders, const QString &fileName)
{
    const QString data = withTrailingSlash(folders.Data);
    for (const QString &candidate : earlierEditionCandidates(folders, fileName)) {
        const QFileInfo info(candidate);
        if (!info.isFile())
            continue;
        // The program's own folder is the settings folder when run from there.
        if (info.absoluteFilePath() == QFileInfo(data + fileName).absoluteFilePath())
            return false;
        const bool moved = ShellMoveFile(candidate, data + fileName);
        ShellMoveFile(info.absolutePath() + QStringLiteral("/common.dat"), data + QStringLiteral("common.dat"));
        return moved;
    }
    return false;
}
