/*
 * Builds the version label and the ownership line shown about the program.
 */
#include "core/update/ProgramVersion.h"

namespace AboutTexts {

QString versionLabel(const QString &programVersion)
{
    const qsizetype hyphen = programVersion.indexOf(u'-');
    // Only the first hyphen splits: "A-1.2-b" gives "1.2-b".
    const QString release = hyphen < 0 ? QString() : programVersion.mid(hyphen + 1);
    return QStringLiteral("Версія ") + release;
}

QString ownershipLine(int currentYear)
{
    return QStringLiteral("© 2012–%1 «Тарвіль». Усі права захищені.").arg(currentYear);
}

} // namespace AboutTexts
