#include "ui/window/WindowImportObserver.h"

#include "ui/window/MainWindow.h"

#include <QApplication>
#include <QListWidget>
#include <QSignalBlocker>

WindowImportObserver::WindowImportObserver(TMainF &window, QListWidget &pupils)
    : m_window(window)
    , m_pupils(pupils)
{
}

void WindowImportObserver::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void WindowImportObserver::showWaitPanel(bool visible, const QString &status)
{
    m_window.ShowWaitPanel(visible, status);
}

void WindowImportObserver::processEvents()
{
    // A row reads in microseconds; letting the window catch up a few
    // dozen times a second keeps it live and the stop button prompt
    // without paying for a repaint per row.
    if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < 30)
        return;
    showListedRows();
    QCoreApplication::processEvents();
    m_sinceEvents.start();
}

bool WindowImportObserver::stopRequested() const
{
    return m_window.isStopRequested();
}

void WindowImportObserver::clearStopRequest()
{
    m_window.clearStopRequest();
}

void WindowImportObserver::listCleared()
{
    m_listed.clear();
    m_window.RefreshPupilList();
}

void WindowImportObserver::graduateListed(const QString &fio)
{
    m_listed.append(fio);
}

void WindowImportObserver::classChanged()
{
    m_window.ShowCurrentClass();
}

void WindowImportObserver::selectionChanged()
{
    m_listed.clear();
    m_window.RefreshPupilList();
    m_window.ReleaseActiveLine();
    m_window.DrawBlankAndData();
}

void WindowImportObserver::showHelpText(const QStringList &paragraphs)
{
    m_window.ShowHelpText(paragraphs);
}

void WindowImportObserver::activatePrintTab()
{
    m_window.showPrintPage();
}

void WindowImportObserver::updateCaption()
{
    m_window.UpdateCaption();
}

// The list grows by the rows read since the window last caught up, one
// insertion per batch. Laid out at once: left to its deferred layout, the
// list would drop it again at every next batch and stay blank to the end.
void WindowImportObserver::showListedRows()
{
    if (m_listed.isEmpty())
        return;
    // Growing the list is not a click on it.
    const QSignalBlocker blocker(&m_pupils);
    m_pupils.addItems(m_listed);
    m_pupils.doItemsLayout();
    m_listed.clear();
}
