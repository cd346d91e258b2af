#pragma once

#include <QString>
#include <QStringList>

// What the sheet import asks of the window while it runs. The import itself
// knows no widgets: the main window answers these calls, the command line and
// the tests answer with the defaults (or a script).
class ImportObserver
{
public:
    virtual ~ImportObserver() = default;

    // Hourglass cursor while the import runs.
    virtual void setBusy(bool) {}
    // The wait panel with its status text; hidden with an empty text.
    virtual void showWaitPanel(bool, const QString &) {}
    // Lets the window repaint and its stop button be pressed.
    virtual void processEvents() {}
    // The stop button of the wait panel; the import clears it when it ends.
    virtual bool stopRequested() const { return false; }
    virtual void clearStopRequest() {}

    // The graduate list and both subject lists were emptied.
    virtual void listCleared() {}
    // One more graduate is in the list (and in the records behind it).
    virtual void graduateListed(const QString &) {}
    // The current class was switched to the sheet's class.
    virtual void classChanged() {}
    // The first graduate (or nothing, for an empty list) is selected: redraw.
    virtual void selectionChanged() {}
    virtual void showHelpText(const QStringList &) {}
    // Everything is in place for printing: bring the printing tab forward.
    virtual void activatePrintTab() {}
    virtual void updateCaption() {}
};
