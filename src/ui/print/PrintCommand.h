#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class Canvas;
class QPrinter;
struct DrawState;
class UserDialogs;
struct Session;

// What the print command needs from the window around it.
struct PrintHooks
{
    std::function<bool()> autoNext;              // cbAutoNext is ticked
    std::function<void(int)> selectGraduate;     // select a row as a click on the list would
};

// Prints the shown side of the selected graduate: one page per command on
// the run's printer, which keeps what the print dialog last chose.
//
// The page is drawn completely before the job starts: a failure while
// drawing leaves no half-printed official blank behind, and the drawing
// mode is the screen's again whatever happened.
class PrintCommand : public QObject
{
    Q_OBJECT

public:
    enum class Outcome { Printed, Declined, Cancelled, Failed };
    // Draws the shown side on the printer's page; the default is the composition.
    using SideDrawer = std::function<void(Session &, Canvas &)>;

    PrintCommand(Session &session, UserDialogs &dialogs, PrintHooks hooks, QObject *parent = nullptr);
    ~PrintCommand() override;

    // acPrint: the current printer.
    Outcome printShownSide();
    // acSelectPrinter: the print dialog first; its choice stays for later jobs.
    Outcome printAfterDialog();

    QPrinter &printer() { return *m_printer; }
    void setSideDrawer(SideDrawer drawer) { m_drawSide = std::move(drawer); }

    static QString jobTitle();                 // "Тарвіль 2023"
    static QString missingSchoolNameQuestion();
    static QString missingDpaQuestion();
    static QString noPrinterText();

private:
    bool confirmFrontSpread();
    bool schoolNameMissing() const;
    bool printerMissing() const;
    // Draws the page, then sends it as one job; false when the printer refused the job.
    bool sendPage(const DrawState &printing);
    void waitForJob();
    void advanceSelection();

    Session &m_session;
    UserDialogs &m_dialogs;
    PrintHooks m_hooks;
    std::unique_ptr<QPrinter> m_printer;
    SideDrawer m_drawSide;
};
