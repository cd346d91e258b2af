#pragma once

#include "core/session/DropRouting.h"
#include "core/session/Session.h"

#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QScrollArea;
class QTabWidget;
class QToolButton;
class QWidget;
class ClickableLabel;
class PreviewPanel;
class PreviewController;
class ElementFontCommands;
class UserDialogs;
class WaitPanel;

// The main window. It owns the run's Session and shows it; the widgets only
// mirror the Session's state. Every modal interaction goes through the
// injected UserDialogs.
//
// The class is split over several files so that each subsystem adds its
// commands in its own file:
//   MainWindow.cpp          creation, start-up, activation, closing, caption, help and wait panels
//   MainWindowActions.cpp   the commands with their captions, shortcuts, hints and states
//   MainWindowRibbon.cpp    ribbon tabs, the "Меню" menu, print and context menus
//   MainWindowPanels.cpp    left, right and central panels, status bar
//   MainWindowPupils.cpp    graduate list, current class, old-blank box
//   MainWindowDrop.cpp      dropped files, idle update of the commands
//   MainWindowRedraw.cpp    preview drawing, blank and side commands
//   MainWindowImport.cpp    assessment sheet import and template
//   MainWindowPrint.cpp     printing
//   MainWindowLayout.cpp    preview fitting, layout file commands, fonts menu
//   MainWindowSettings.cpp  settings store, shared data
//   MainWindowUpdate.cpp    update check, help, about box
class TMainF : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMainF(UserDialogs &dialogs, QWidget *parent = nullptr);
    ~TMainF() override;

    Session &session() { return m_session; }
    UserDialogs &dialogs() { return m_dialogs; }

    // --- Shell operations used by the other subsystems -------------------
    void ShowWaitPanel(bool visible, const QString &status = {});
    void ShowHelpText(const QStringList &paragraphs);
    void UpdateCaption();
    // Set by the wait panel's stop button; long operations poll and clear it.
    bool StopRequested = false;
    // Set until the deferred start-up has finished.
    bool StartingUp = true;

    // Unsaved layout changes: acSaveBlankSettings, lblModified and status panel 2 together.
    void SetLayoutModified(bool modified);
    bool IsLayoutModified() const;
    // Text of a status-bar panel (1 to 4; 0 and 5 hold controls).
    void SetStatusText(int panel, const QString &text);
    QString StatusText(int panel) const;
    // Runs the idle update of the commands at the next turn of the event loop.
    void RequestIdleUpdate();
    void UpdateActions();

    // --- Graduate list and class ------------------------------------------
    // lbPupils takes session.graduates.ListItems and its selection.
    void RefreshPupilList();
    // Flips the class between 9 and 11 and refreshes the displays.
    void ToggleClass();
    void acSetClassExecute();   // ToggleClass, then the blank, the lines and the data
    // The displays (acSetClass tag and icon, average boxes, status panel 1) from the class.
    void ShowCurrentClass();

    // --- Dropped files ----------------------------------------------------
    // The first path only; reports its own failures.
    void HandleDroppedFiles(const QStringList &paths);
    // A file named on the command line: opened as if dropped, once it exists.
    void OpenGivenFile(const QString &path);

    // --- Preview drawing (MainWindowRedraw.cpp) ---------------------------
    void PreparePreview();      // blank, lines and data from scratch (class, side, layout or page changed)
    void DrawBlankAndData();    // blank and lines, then the selected graduate's data
    void RedrawData();          // the selected graduate's data of the shown side
    void acBlankAppearanceExecute();
    void acSideSwitchExecute();

    // --- Import (MainWindowImport.cpp) -------------------------------------
    void ImportAssessmentSheet(const QString &path);
    void acImportFromExcelExecute();
    void acOpenTemplateExecute();

    // --- Printing (MainWindowPrint.cpp) ------------------------------------
    void acPrintExecute();
    void acSelectPrinterExecute();
    void acExportPdfExecute();
    void acAdaptToPrinterExecute();
    void acShowPartialPrintPanelExecute();

    // --- Layout (MainWindowLayout.cpp) -------------------------------------
    void FitPreview();
    QString CurrentLayoutFileName() const;   // empty = the default layout
    void SetLayoutDialogCaption(const QString &caption);
    void OpenDroppedLayout(const QString &path);
    // The closing prompt's "Yes"; false keeps the window open.
    bool SaveBlankSettingsForClose();
    void ReleaseActiveLine();
    QString ActiveLineStatusText() const;    // status panel 3
    void acBlankSettingsExecute();
    void acSaveBlankSettingsExecute();
    void acSaveBlankAsExecute();
    void acOpenBlankExecute();
    void acRestoreDefaultBlankExecute();
    void acUndoExecute();
    void acFontsExecute();
    void BuildFontsMenu();
    // Turning the supplement over closes the attestation input box unsaved.
    void CloseDpaInput();

    // --- Settings and shared data (MainWindowSettings.cpp) ----------------
    void LoadProgramSettings();
    void SaveProgramSettings();
    void acSharedDataExecute();
    void PlaceSharedDataPanel();
    void ShowFilledExtraSchoolRows();
    void AttachSchoolChangeHandlers();

    // --- Updates and help (MainWindowUpdate.cpp) ---------------------------
    void RunAutomaticUpdateCheck();
    void acCheckUpdateExecute();
    void acHelpExecute();
    void acShowAboutExecute();

    // --- Commands (objectName = the command's name) ------------------------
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
    QAction *mAllowDopBottomRow = nullptr;
    QAction *mAllowDopTopRow = nullptr;
    QAction *acExit = nullptr;

    // --- Menus ----------------------------------------------------------------
    QMenu *MainMenu = nullptr;
    QMenu *PrintMenu = nullptr;
    QMenu *FontsMenu = nullptr;
    QMenu *FrontContextMenu = nullptr;
    QMenu *BackContextMenu = nullptr;

    // --- Controls -------------------------------------------------------------
    QTabWidget *PageControl = nullptr;
    QWidget *tshData = nullptr;
    QWidget *tshView = nullptr;
    QWidget *tshLayout = nullptr;
    QWidget *tshPrint = nullptr;
    QWidget *tshHelp = nullptr;
    QToolButton *btnMenu = nullptr;
    QToolButton *btnSharedData = nullptr;
    QToolButton *btnFonts = nullptr;
    QToolButton *btnPrint = nullptr;
    QToolButton *btnSelectPrinter = nullptr;
    QToolButton *btnShowPartialPrintPanel = nullptr;
    QCheckBox *cbOldBlank = nullptr;
    QCheckBox *cbAutoNext = nullptr;
    QCheckBox *cbAutoCheckUpdate = nullptr;
    ClickableLabel *lblModified = nullptr;
    QWidget *LeftPanel = nullptr;
    QListWidget *lbPupils = nullptr;
    QWidget *RightPanel = nullptr;
    QLabel *lblHelp1 = nullptr;
    QLabel *lblHelp2 = nullptr;
    QToolButton *btnHelp = nullptr;
    QScrollArea *ScrollBox = nullptr;
    QWidget *PreviewHost = nullptr;   // the scroll area's content; holds the panel at (1, 1)
    PreviewPanel *PanelPreview = nullptr;
    QToolButton *btnSideSwitch = nullptr;
    QCheckBox *cbShowAvg9 = nullptr;
    QCheckBox *cbShowAvg12 = nullptr;
    QCheckBox *cbShowAvg200 = nullptr;
    WaitPanel *waitPanel = nullptr;
    PreviewController *previewController = nullptr;   // created by FitPreview
    ElementFontCommands *fontCommands = nullptr;       // created by BuildFontsMenu
    QTimer UpdateTimer;

signals:
    // The deferred start-up has run: settings and layout are in force.
    void startedUp();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Creation, by concern.
    void CreateActions();
    void ConnectActions();
    void CreateMenus();
    void CreateRibbon();
    void CreatePanels();
    void CreateStatusBar();
    void CreateWaitPanel();
    void ConnectPupilList();
    void BindOptionActions();

    void DeferredStartup();
    void UpdateTimerFired();
    bool FormCloseQuery();
    void RouteDroppedFile(DropAction action, const QString &path);
    void lbPupilsClick(int row);
    void cbOldBlankClick(bool checked);
    void ShowContextMenuForSide();
    void PlaceWaitPanel();

    // Connects a command to a member through the default error handler.
    void onTriggered(QAction *action, void (TMainF::*handler)());

    Session m_session;
    UserDialogs &m_dialogs;
    bool m_shownOnce = false;
    bool m_idleUpdatePending = false;
    bool m_activatedOnce = false;
    bool m_backFromOtherProgram = false;
    std::array<QLabel *, 6> m_statusPanels{};
};
