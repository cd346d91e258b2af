// The assessment sheet: the template command and the import.
#include "MainWindow.h"

#include "UserDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <stdexcept>

void TMainF::ImportAssessmentSheet(const QString &path)
{
    Q_UNUSED(path);
    m_dialogs.showInformation(QStringLiteral("Імпорт оціночної відомості в цій версії ще не доступний."));
}

void TMainF::acImportFromExcelExecute()
{
    const QString path = m_dialogs.getOpenFileName(acImportFromExcel->text(),
                                                   QStringLiteral("Файли MS Excel (*.xls *.xlsx)"));
    if (!path.isEmpty())
        ImportAssessmentSheet(path);
}

void TMainF::acOpenTemplateExecute()
{
    // The two "i" of the template's name are Latin letters.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Шаблон вiдомостi.xlt"));
    if (!QFileInfo::exists(path)) {
        m_dialogs.showError(QStringLiteral("Файл шаблону не знайдений!"));
        return;
    }
    if (!m_dialogs.openWithShell(path))
        throw std::runtime_error(QStringLiteral("Не вдалося відкрити шаблон!").toStdString());
}
