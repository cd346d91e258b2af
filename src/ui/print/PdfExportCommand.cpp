/*
 * Runs the PDF export command. run() offers the last confirmed choice, asks for a target file
 * starting from a suggested name, exports under a wait cursor, and then reports the page count or
 * the error. Each refusal or failure returns false before anything later happens.
 */
#include "ui/print/PdfExportCommand.h"

#include "core/page/PdfExport.h"
#include "core/session/Session.h"
#include "ui/dialogs/UserDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// Characters no file system of the users' machines takes in a name.
QString safeFileName(QString name)
{
    // Each reserved character and each control character becomes '_', then the surrounding spaces
    // are trimmed.
    for (QChar &c : name)
        if (QStringView(u"\\/:*?\"<>|").contains(c) || c.unicode() < 0x20)
            c = u'_';
    return name.trimmed();
}

PdfExportOptions optionsFor(const Session &session, const PdfExportChoice &choice)
{
    PdfExportOptions options;
    // Both sides wins; otherwise the export uses the side the session currently shows.
    options.sides = choice.bothSides ? PdfSides::Both : session.options.BackSide ? PdfSides::Back : PdfSides::Front;
    options.graduate = choice.allGraduates ? PdfExportOptions::AllGraduates : session.graduates.Selected;
    options.withBlankImitation = choice.withBlankImitation;
    return options;
}

class BusyCursor
{
public:
    // The cursor is restored in the destructor, so an exception thrown by the export cannot leave
    // it stuck.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

PdfExportCommand::PdfExportCommand(Session &session, UserDialogs &dialogs, ChoiceAsker askChoice, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_askChoice(std::move(askChoice))
{
}

QString PdfExportCommand::suggestedFileName(const Session &session, const PdfExportChoice &choice)
{
    // Example: imported "/data/11_A.xls", one graduate with FIO "Name" gives "/data/11 A -
    // Name.pdf".
    const QFileInfo sheet(session.graduates.ImportedFileName);
    QString name = sheet.completeBaseName();
    const TPupil *pupil = session.graduates.selectedPupil();
    if (!choice.allGraduates && pupil)
        name = name.isEmpty() ? pupil->FIO : name + QStringLiteral(" - ") + pupil->FIO;
    if (name.isEmpty())
        name = QStringLiteral("Додатки");
    // Underscores become spaces first, so the only '_' left in the name are those put in by
    // safeFileName().
    name = safeFileName(name.replace(u'_', u' ')) + QStringLiteral(".pdf");
    // Without an imported sheet, the bare name is returned and the save dialog decides the folder.
    return session.graduates.ImportedFileName.isEmpty() ? name : sheet.dir().filePath(name);
}

bool PdfExportCommand::run()
{
    if (m_session.graduates.isEmpty())
        return false;
    // The choice is stored back only when confirmed, so a cancelled dialog keeps the earlier
    // defaults.
    PdfExportChoice choice = m_last;
    if (!m_askChoice(choice))
        return false;
    m_last = choice;

    const QString fileName = m_dialogs.getSaveFileName(QStringLiteral("Експорт у PDF"),
                                                       QStringLiteral("Документи PDF (*.pdf)"), QStringLiteral("pdf"),
                                                       suggestedFileName(m_session, choice));
    if (fileName.isEmpty())
        return false;

    PdfExportResult result;
    {
        // The scope ends the busy cursor before any message is shown.
        const BusyCursor busy;
        result = PdfExport(m_session).exportTo(fileName, optionsFor(m_session, choice));
    }
    if (!result.ok) {
        m_dialogs.showError(result.error);
        return false;
    }
    m_dialogs.showInformation(QStringLiteral("Збережено сторінок: %1\r%2")
                                  .arg(result.pages)
                                  .arg(QDir::toNativeSeparators(fileName)));
    return true;
}
