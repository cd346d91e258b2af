// The assessment sheet: the template command and the import.
#include "ui/window/MainWindow.h"

#include "ui/dialogs/UserDialogs.h"
#include "ui/window/WaitInputFilter.h"
#include "ui/window/WaitPanel.h"
#include "ui/window/WindowImportObserver.h"
#include "core/graduates/SheetImport.h"
#include "core/graduates/TemplateFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <stdexcept>

void TMainF::ImportAssessmentSheet(const QString &path)
{
    WindowImportObserver observer(*this, *lbPupils);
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
