#pragma once

#include "core/session/DropRouting.h"
#include "core/session/Session.h"
#include "core/settings/ProgramSettings.h"
#include "ui/window/WindowActions.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

class QAction;
class QCheckBox;
class QLineEdit;
class QLabel;
class QListWidget;
class QMenu;
class QScrollArea;
class QSplitter;
class QToolButton;
class QWidget;
class ClickableLabel;
class LayoutCommands;
class TBlankSettingsF;
class PreviewPanel;
class PreviewController;
class FitWarnings;
class ElementFontCommands;
class PdfExportCommand;
class PrintCommand;
class QTimer;
class Ribbon;
class AdaptToPrinterPanel;
class UserDialogs;
class WaitPanel;
class SharedDataPanel;
class EmergencyDatePanel;
class WindowStatusBar;
class TAboutBox;
class UpdateChecker;
class UpdateHost;
class WindowUpdateHost;

// The main window. It owns the run's Session and shows it; the widgets only
// mirror the Session's state. Every modal interaction goes through the
// injected UserDialogs. Its parts (Ribbon, WindowStatusBar, the preview
// panel, WindowImportObserver) are classes of their own; every widget and
// command carries an object name, which is how tests find them.
//
// The class is split over several files so that each subsystem adds its
// commands in its own file:
//   MainWindow.cpp          creation, start-up, activation, closing, caption, help and wait panels
//   MainWindowActions.cpp   the commands with their captions, shortcuts, hints and states
//   MainWindowPanels.cpp    left, right and central panels, context menus, status texts
//   MainWindowPupils.cpp    graduate list, current class, old-blank box
//   MainWindowDrop.cpp      dropped files, idle update of the commands
//   MainWindowRedraw.cpp    preview drawing, blank and side commands
//   MainWindowImport.cpp    assessment sheet import and template
//   MainWindowPrint.cpp     printing
//   MainWindowLayout.cpp    preview fitting, layout file commands, fonts menu
//   MainWindowSettings.cpp  settings store
//   MainWindowSharedData.cpp the shared-data panel
//   MainWindowUpdate.cpp    update check, help, about box
class TMainF : public QMainWindow, private WindowActions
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
    bool isStopRequested() const { return StopRequested; }
    void clearStopRequest() { StopRequested = false; }
    // True until the deferred start-up has finished.
    bool isStartingUp() const { return StartingUp; }
    // Brings the ribbon's "Друк" page to the front.
    void showPrintPage();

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
    // The width of the list beside the sheet; 0 gives the designed width.
    void SetPupilListWidth(int width);
    int PupilListWidth() const;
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
    // "Перевірити клас...": the table of every text of the class that would
    // spoil a blank; a double-click shows that graduate's page.
    void acCheckFitExecute();
    void acAdaptToPrinterExecute();
    void acShowPartialPrintPanelExecute();
    // The caption of btnShowPartialPrintPanel (red and bold while any group is off), then RedrawData.
    void ApplyPartialPrintSelection();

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
    // Start-up: the layout file named by session.layout.LastFileName when it
    // exists, else the built-in layout. Runs once; the deferred start-up calls
    // it after the settings, which may call it themselves first.
    void BuildLayout();
    // Brings the ribbon's "Макет" page to the front.
    void showLayoutPage();
    // Turning the supplement over closes the attestation input box unsaved.
    void CloseDpaInput();

    // --- Settings and shared data (MainWindowSettings.cpp, MainWindowSharedData.cpp)
    enum class SettingsReading { Full, Partial };
    // Full: every value, then the layout and the old-blank box. Partial: the
    // school-name fields and the emergency-date box only.
    void LoadProgramSettings(SettingsReading reading = SettingsReading::Full);
    // False (after telling the user) when the file could not be written.
    bool SaveProgramSettings();
    void RestorePupilListWidth();
    // The values as last read or written; those without a control of their
    // own (the printer adaptation's measurements) are kept here.
    ProgramSettings &programSettings() { return m_settings; }
    void acSharedDataExecute();
    void ConfirmSharedData();   // btnOK
    void CancelSharedData();
    void PlaceSharedDataPanel();
    void ShowFilledExtraSchoolRows();
    void AttachSchoolChangeHandlers();

    // --- Updates and help (MainWindowUpdate.cpp) ---------------------------
    void RunAutomaticUpdateCheck();
    void acCheckUpdateExecute();
    void acHelpExecute();
    void acShowAboutExecute();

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
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Creation, by concern.
    void CreateActions();
    void ConnectActions();
    void CreateContextMenus();
    void CreatePanels();
    void CreateStatusBar();
    void CreateWaitPanel();
    void CreateLayoutDialog();
    void CreateSharedDataPanels();
    void CreateUpdateCheck();
    void ConnectPupilList();
    void BindOptionActions();
    void CreatePrintPanels();
    AdaptToPrinterPanel *adaptToPrinterPanel() const;
    void ShowPartialPrintWarning();

    void DeferredStartup();
    void UpdateTimerFired();
    bool FormCloseQuery();
    void RouteDroppedFile(DropAction action, const QString &path);
    void lbPupilsClick(int row);
    void cbOldBlankClick(bool checked);
    void PlaceWaitPanel();
    // Shared data.
    ProgramSettings CollectProgramSettings() const;
    void FillSchoolFields(const SchoolNameRecord &record);
    void ShowEmergencyDatePanel();
    void cbEmergencyDateClick();
    void edSchoolEnter(QLineEdit *field);
    void edSchoolChange(QLineEdit *field);

    // Connects a command to a member through the default error handler.
    void onTriggered(QAction *action, void (TMainF::*handler)());

    Session m_session;
    UserDialogs &m_dialogs;
    bool StopRequested = false;
    bool StartingUp = true;
    bool m_shownOnce = false;
    bool m_idleUpdatePending = false;
    bool m_activatedOnce = false;
    bool m_backFromOtherProgram = false;
    ProgramSettings m_settings;
    // The text of the school-name field being edited as it was last drawn.
    QString SchoolLineBeforeEdit;
    bool m_schoolChangeAttached = false;
    // Settings are written back only once they were read: a window that never
    // started must not overwrite the user's file with defaults.
    bool m_settingsLoaded = false;

    // The window's parts; each is owned by its Qt parent. The commands are
    // the WindowActions this class inherits.
    Ribbon *PageControl = nullptr;
    WindowStatusBar *m_statusBar = nullptr;
    QMenu *FontsMenu = nullptr;          // the ribbon's
    QToolButton *btnFonts = nullptr;     // the ribbon's
    QCheckBox *cbOldBlank = nullptr;     // the ribbon's
    QCheckBox *cbAutoNext = nullptr;     // the ribbon's
    QCheckBox *cbAutoCheckUpdate = nullptr; // the ribbon's
    ClickableLabel *lblModified = nullptr;  // the ribbon's
    QCheckBox *cbShowAvg9 = nullptr;     // the status bar's
    QCheckBox *cbShowAvg12 = nullptr;    // the status bar's
    QCheckBox *cbShowAvg200 = nullptr;   // the status bar's
    QMenu *FrontContextMenu = nullptr;
    QMenu *BackContextMenu = nullptr;
    QWidget *LeftPanel = nullptr;
    QSplitter *PupilSplitter = nullptr;       // the list beside the sheet
    static constexpr int DesignedPupilListWidth = 201;
    static constexpr int MinimumPupilListWidth = 120;
    QListWidget *lbPupils = nullptr;
    QWidget *RightPanel = nullptr;
    QLabel *lblHelp1 = nullptr;
    QLabel *lblHelp2 = nullptr;
    QToolButton *btnHelp = nullptr;
    QScrollArea *ScrollBox = nullptr;
    QWidget *PreviewHost = nullptr;   // the scroll area's content; holds the panel at (1, 1)
    PreviewPanel *PanelPreview = nullptr;
    WaitPanel *waitPanel = nullptr;
    SharedDataPanel *sharedDataPanel = nullptr;
    EmergencyDatePanel *emergencyDatePanel = nullptr;
    PreviewController *previewController = nullptr;   // created by FitPreview
    FitWarnings *fitWarnings = nullptr;               // the red frames and the list's marks
    ElementFontCommands *fontCommands = nullptr;       // created by BuildFontsMenu
    TBlankSettingsF *BlankSettingsF = nullptr;          // the layout dialog, for the whole run
    LayoutCommands *layoutCommands = nullptr;
    QTimer *UpdateTimer = nullptr;
    PrintCommand &printCommand();

    // The update check and download, and the about box (MainWindowUpdate.cpp).
    friend class WindowUpdateHost;
    std::unique_ptr<UpdateHost> m_updateHost;
    UpdateChecker *updateChecker = nullptr;
    TAboutBox *AboutBox = nullptr;
    PdfExportCommand &pdfExportCommand();
};
