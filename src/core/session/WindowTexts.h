#pragma once

#include <QString>
#include <QStringList>

// Texts of the main window that several subsystems show.
namespace WindowTexts {

inline const QString ProgramVersion = QStringLiteral("11.1");

} // namespace WindowTexts

// The program's name, the caption of every message box.
inline const QString &programCaption()
{
    static const QString caption = QStringLiteral("Тарвіль 2023");
    return caption;
}

namespace WindowTexts {

// Help panel paragraphs, shown through ShowHelpText.
QStringList startupHelp();          // after start-up; shared data confirmed with an empty list
QStringList listFilledHelp();       // after an import with a complete school name; shared data with graduates
QStringList schoolNameMissingHelp(); // after an import with a school-name line empty

// "Тарвіль 2023 11.1 - "sheet" - Налаштування макету: "layout""
QString mainCaption(const QString &importedFileName, const QString &layoutFileName);
// "Налаштування макету бланка Додатку: "layout""
QString layoutDialogCaption(const QString &layoutFileName);
// The file name without folder and extension, or "За замовчуванням" when there is none.
QString layoutDisplayName(const QString &layoutFileName);

// Hint of the shared-data command; the ribbon button names the old blanks with their year.
QString sharedDataHint(bool onRibbon);

// Status panel 1.
QString classStatusText(int grade);

} // namespace WindowTexts
