#pragma once

#include "core/graduates/ImportObserver.h"

#include <QElapsedTimer>
#include <QStringList>

class QListWidget;
class TMainF;

// The window's side of a running import: the wait panel and its stop button,
// the list growing row by row, the class display, the help and the caption.
class WindowImportObserver : public ImportObserver
{
public:
    WindowImportObserver(TMainF &window, QListWidget &pupils);

    void setBusy(bool busy) override;
    void showWaitPanel(bool visible, const QString &status) override;
    void processEvents() override;
    bool stopRequested() const override;
    void clearStopRequest() override;
    void listCleared() override;
    void graduateListed(const QString &fio) override;
    void classChanged() override;
    void selectionChanged() override;
    void showHelpText(const QStringList &paragraphs) override;
    void activatePrintTab() override;
    void updateCaption() override;

private:
    void showListedRows();

    TMainF &m_window;
    QListWidget &m_pupils;
    QElapsedTimer m_sinceEvents;
    QStringList m_listed;
};
