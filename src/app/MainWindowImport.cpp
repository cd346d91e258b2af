// The assessment sheet: the template command and the import.
#include "MainWindow.h"

#include "UserDialogs.h"
#include "WaitInputFilter.h"
#include "WaitPanel.h"
#include "graduates/SheetImport.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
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
    void processEvents() override { QCoreApplication::processEvents(); }
    bool stopRequested() const override { return w.StopRequested; }
    void clearStopRequest() override { w.StopRequested = false; }
    void listCleared() override { w.RefreshPupilList(); }
    void graduateListed(const QString &fio) override
    {
        // Growing the list is not a click on it.
        const QSignalBlocker blocker(w.lbPupils);
        w.lbPupils->addItem(fio);
    }
    void classChanged() override { w.ShowCurrentClass(); }
    void selectionChanged() override
    {
        w.RefreshPupilList();
        w.ReleaseActiveLine();
        w.DrawBlankAndData();
    }
    void showHelpText(const QStringList &paragraphs) override { w.ShowHelpText(paragraphs); }
    void activatePrintTab() override { w.PageControl->setCurrentWidget(w.tshPrint); }
    void updateCaption() override { w.UpdateCaption(); }

private:
    TMainF &w;
};

QString templatePath()
{
    // The two "i" of the template's name are Latin letters.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Шаблон вiдомостi.xlt");
}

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
    const QString path = templatePath();
    if (!QFileInfo::exists(path)) {
        m_dialogs.showError(QStringLiteral("Файл шаблону не знайдений!"));
        return;
    }
    if (!m_dialogs.openWithShell(path))
        throw std::runtime_error(QStringLiteral("Не вдалося відкрити шаблон!").toStdString());
}
