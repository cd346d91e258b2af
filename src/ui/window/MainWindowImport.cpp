// The assessment sheet: the template command and the import.
#include "ui/window/MainWindow.h"

#include "ui/dialogs/UserDialogs.h"
#include "ui/window/WaitInputFilter.h"
#include "ui/window/WaitPanel.h"
#include "core/graduates/SheetImport.h"
#include "core/graduates/TemplateFile.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>

#include <stdexcept>

namespace {

// The window's side of a running import: the wait panel and its stop button,
// the list growing row by row, the class display, the help and the caption.
class WindowImportObserver : public ImportObserver
{
public:
    explicit WindowImportObserver(TMainF &window) : w(window) {}

    void setBusy(bool busy) override
    {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
    void showWaitPanel(bool visible, const QString &status) override { w.ShowWaitPanel(visible, status); }
    void processEvents() override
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
    bool stopRequested() const override { return w.StopRequested; }
    void clearStopRequest() override { w.StopRequested = false; }
    void listCleared() override
    {
        m_listed.clear();
        w.RefreshPupilList();
    }
    void graduateListed(const QString &fio) override { m_listed.append(fio); }
    void classChanged() override { w.ShowCurrentClass(); }
    void selectionChanged() override
    {
        m_listed.clear();
        w.RefreshPupilList();
        w.ReleaseActiveLine();
        w.DrawBlankAndData();
    }
    void showHelpText(const QStringList &paragraphs) override { w.ShowHelpText(paragraphs); }
    void activatePrintTab() override { w.PageControl->setCurrentWidget(w.tshPrint); }
    void updateCaption() override { w.UpdateCaption(); }

private:
    // The list grows by the rows read since the window last caught up, one
    // insertion per batch. Laid out at once: left to its deferred layout, the
    // list would drop it again at every next batch and stay blank to the end.
    void showListedRows()
    {
        if (m_listed.isEmpty())
            return;
        // Growing the list is not a click on it.
        const QSignalBlocker blocker(w.lbPupils);
        w.lbPupils->addItems(m_listed);
        w.lbPupils->doItemsLayout();
        m_listed.clear();
    }

    TMainF &w;
    QElapsedTimer m_sinceEvents;
    QStringList m_listed;
};

} // namespace

void TMainF::ImportAssessmentSheet(const QString &path)
{
    WindowImportObserver observer(*this);
    ImportOutcome outcome;
    {
        const WaitInputFilter onlyTheStopButton(this, waitPanel);
        outcome = ::ImportAssessmentSheet(m_session, path, observer);
    }
    for (const ImportMessage &message : std::as_const(outcome.messages)) {
        if (message.kind == ImportMessage::Error)
            m_dialogs.showError(message.text);
        else
            m_dialogs.showWarning(message.text);
    }
    // The marks do not fit the standard blank: offer its extra places.
    if (outcome.offerExtraPlaces)
        FrontContextMenu->popup(mapToGlobal(QPoint(width() / 2, height() / 2)));
}

void TMainF::acImportFromExcelExecute()
{
    // Each filter shows its text as written; the patterns in the last
    // brackets are what the dialog matches.
    const QString path = m_dialogs.getOpenFileName(
        acImportFromExcel->text(),
        QStringLiteral("Файли MS Excel (*.xls; *.xlsx) (*.xls *.xlsx);;"
                       "Таблиці OpenDocument (*.ods) (*.ods)"));
    if (!path.isEmpty())
        ImportAssessmentSheet(path);
}

void TMainF::acOpenTemplateExecute()
{
    const QString path = findTemplateFile(QCoreApplication::applicationDirPath());
    if (!QFileInfo::exists(path)) {
        m_dialogs.showError(QStringLiteral("Файл шаблону не знайдений!"));
        return;
    }
    if (!m_dialogs.openWithShell(path))
        throw std::runtime_error(QStringLiteral("Не вдалося відкрити шаблон!").toStdString());
}
