#include "core/update/VersionFile.h"

#include "core/session/IniFile.h"

namespace {

const QString Section = QStringLiteral("Tarvil");

} // namespace

VersionFile readVersionFile(const QString &fileName)
{
    const IniFile ini(fileName);
    return {ini.readString(Section, QStringLiteral("LastVersion")),
            ini.readString(Section, QStringLiteral("Importance")),
            ini.readString(Section, QStringLiteral("SetupFileName"))};
}

bool isNewerVersion(const QString &lastVersion, const QString &programVersion)
{
    return QString::compare(lastVersion, programVersion, Qt::CaseSensitive) > 0;
}

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name.size() > 255)
        return false;
    if (name.contains(QLatin1String("..")) || name.startsWith(u'.') || name.endsWith(u'.'))
        return false;
    if (name.front().isSpace() || name.back().isSpace())
        return false;
    // Folder separators, drive and scheme colons, URL query, fragment and
    // escapes, and what Windows refuses in a file name.
    static const QString forbidden = QStringLiteral("/\\:?#%*\"<>|");
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c))
            return false;
    return true;
}

UpdateCheckResult evaluateVersionFile(const VersionFile &file, const QString &programVersion)
{
    if (!isNewerVersion(file.LastVersion, programVersion) || file.SetupFileName.isEmpty())
        return {UpdateCheckResult::NoUpdate, {}, {}};
    // "000" is how the check has always said it failed; a name that could
    // reach beyond one file is no installer this program will fetch or write.
    if (file.SetupFileName == QLatin1String("000") || !isPlainFileName(file.SetupFileName))
        return {UpdateCheckResult::Failed, {}, {}};
    return {UpdateCheckResult::Update, file.SetupFileName, file.Importance};
}
