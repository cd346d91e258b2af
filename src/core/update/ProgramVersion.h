#pragma once

#include <QString>

// The program's own version: the edition year (the one in "Тарвіль 2023"),
// a hyphen, then the dotted release number. The update server publishes the
// newest version in the same form.
inline const QString ProgramVersion = QStringLiteral("2023-11.1.1.0");

namespace AboutTexts {

// "Версія " and the part of the version after its first hyphen; a version
// without a hyphen leaves the label with nothing after "Версія ".
QString versionLabel(const QString &programVersion = ProgramVersion);

// The ownership line, from the first edition's year to the given one.
QString ownershipLine(int currentYear);

inline const QString ProductName = QStringLiteral("Тарвіль 2023");
inline const QString Description =
    QStringLiteral("Швидке заповнення українських додатків до свідоцтв за 9-й та 11-й класи");

} // namespace AboutTexts
