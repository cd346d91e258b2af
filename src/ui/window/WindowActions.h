/*
 * Collects pointers to the window's command actions in one plain aggregate, so other parts reach a
 * command by member name. The struct never creates, deletes or connects the actions, and copying
 * it copies only the pointers.
 */
#pragma once

class QAction;

// The window's commands. Each QAction's objectName is the command's name;
// the window creates and owns them (MainWindowActions.cpp), the ribbon, the
// menus and the status bar only place them.
struct WindowActions
{
    // Every member starts as nullptr, so code that reads a member before the window has filled it
    // in gets null and must check for it.
    QAction *acImportFromExcel = nullptr;
    QAction *acOpenTemplate = nullptr;
    QAction *acSharedData = nullptr;
    QAction *acSetClass = nullptr;
    QAction *acBlankAppearance = nullptr;
    QAction *acSideSwitch = nullptr;
    QAction *acBlankSettings = nullptr;
    QAction *acSaveBlankSettings = nullptr;
    QAction *acSaveBlankAs = nullptr;
    QAction *acOpenBlank = nullptr;
    QAction *acRestoreDefaultBlank = nullptr;
    QAction *acUndo = nullptr;
    QAction *acFonts = nullptr;
    QAction *acPrint = nullptr;
    QAction *acSelectPrinter = nullptr;
    QAction *acExportPdf = nullptr;
    QAction *acCheckFit = nullptr;
    QAction *acAdaptToPrinter = nullptr;
    QAction *acShowPartialPrintPanel = nullptr;
    QAction *acPrintSeriaNumb = nullptr;
    QAction *acPrintFIO = nullptr;
    QAction *acPrintSchoolName = nullptr;
    QAction *acPrintMarks = nullptr;
    QAction *acPrintDPAMarks = nullptr;
    QAction *acPrintFacults = nullptr;
    QAction *acPrintAwards = nullptr;
    QAction *acPrintChief = nullptr;
    QAction *acPrintDateRegNum = nullptr;
    QAction *acShowDpaFreeGenderEnding = nullptr;
    QAction *acShowMedalGenderEnding = nullptr;
    QAction *ac2RowsAvg = nullptr;
    QAction *acHelp = nullptr;
    QAction *acShowAbout = nullptr;
    QAction *acCheckUpdate = nullptr;
    // These two members use the m prefix where the others use ac, so a search by field name must
    // use them exactly as written.
    QAction *mAllowDopBottomRow = nullptr;
    QAction *mAllowDopTopRow = nullptr;
    QAction *acExit = nullptr;
};
