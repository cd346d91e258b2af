/*
 * Builds the main window's Ukrainian texts: help paragraphs, the window and layout-dialog
 * captions, the shared-data hint and the class status. The captions join programCaption(),
 * ProgramVersion and quoted base names of the imported sheet and the layout file.
 * layoutDisplayName supplies the fallback name when no layout file is set.
 */
#include "core/session/WindowTexts.h"

#include <QFileInfo>

namespace WindowTexts {

namespace {

// Kept once so that the list-filled help and the school-name-missing help open with the same
// paragraph.
const QString PreviewShowsSelected =
    QStringLiteral("Попередній перегляд у центрі вікна показує майбутній додаток виділеного в списку випускника.");

// Wraps the text in straight double quotes; quotes already inside the text are not escaped.
QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// Rich text with a single %1 placeholder, which sharedDataHint fills with the name of the old
// blanks.
const QString SharedDataHintTail = QStringLiteral(
    "<p><p><p>З 2013 року назву навчального закладу необхідно вводити <b>окремо для 9-го та 11-го класів</b>:"
    "<p><p>для 9-го — <b>у знахідному</b> відмінку<br>(закінчив <b>що?</b>)"
    "<p>для 11-го — <b>у місцевому</b> відмінку<br>(здобув <b>у чому?</b>)"
    "<p><p>Якщо для 11-х класів використовуються <b>%1</b>,<br>встановіть <b>відповідний прапорець</b> на вкладці "
    "\"Макет\".<p>Тоді для 11-х класів буде використовуватися назва у знахідному відмінку (як для 9-х класів)");

} // namespace

QString sharedDataHint(bool onRibbon)
{
    // The bold title comes first and the shared tail follows; only the wording put into %1 differs
    // between the ribbon and the other places the hint is shown.
    return QStringLiteral("<b>Редагування спільних для всіх учнів даних...</b>")
           + SharedDataHintTail.arg(onRibbon ? QStringLiteral("бланки старого зразка (до 2013 р.)")
                                             : QStringLiteral("бланки старого зразка"));
}

QStringList startupHelp()
{
    // A single list entry whose paragraphs are split by carriage returns inside the string, not by
    // separate entries.
    return {QStringLiteral(
        "Персональну інформацію щодо кожного випускника необхідно спочатку внести до таблиці MS Excel, "
        "використовуючи наданий шаблон (змінювати шаблон не варто!), а потім імпортувати до програми.\r\r"
        "Після імпорту даних з MS Excel у лівій частині вікна з'явиться список випускників. "
        "Попередній перегляд у центрі вікна показуватиме майбутній додаток виділеного в списку випускника.")};
}

QStringList listFilledHelp()
{
    return {PreviewShowsSelected,
            QStringLiteral("Виведення на принтер здійснюється по одному додатку.\r"
                           "Після відправлення на друк поточного додатку виділення автоматично переходить до наступного.")};
}

QStringList schoolNameMissingHelp()
{
    return {PreviewShowsSelected};
}

QString layoutDisplayName(const QString &layoutFileName)
{
    if (layoutFileName.isEmpty())
        return QStringLiteral("За замовчуванням");
    // completeBaseName drops the folder and only the last extension, so "C:/x/Class.v2.ini" gives
    // "Class.v2".
    return QFileInfo(layoutFileName).completeBaseName();
}

QString mainCaption(const QString &importedFileName, const QString &layoutFileName)
{
    // Stays empty before any import, so the caption runs straight from the version to the layout
    // part.
    QString sheetPart;
    if (!importedFileName.isEmpty())
        sheetPart = QStringLiteral("- ") + quoted(QFileInfo(importedFileName).completeBaseName()) + u' ';
    return programCaption() + u' ' + ProgramVersion + u' ' + sheetPart + QStringLiteral("- Налаштування макету: ")
           + quoted(layoutDisplayName(layoutFileName));
}

QString layoutDialogCaption(const QString &layoutFileName)
{
    return QStringLiteral("Налаштування макету бланка Додатку: ") + quoted(layoutDisplayName(layoutFileName));
}

QString classStatusText(int grade)
{
    // Grade 9 gives "9-й клас".
    return QStringLiteral("%1-й клас").arg(grade);
}

} // namespace WindowTexts
