#include "ui/window/TarvilApplication.h"

#include "core/session/Failure.h"
#include "ui/dialogs/UserDialogs.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

TarvilApplication::TarvilApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Ties the windows to the installed menu entry (task bar, Wayland).
    setDesktopFileName(QStringLiteral("ua.tarvil.Tarvil"));
}

bool TarvilApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const QString text = failureText(std::current_exception());
        qCWarning(lcTarvil).noquote() << "event handler failed:" << text;
        // The error box runs its own event loop; a failure while it is up is
        // not reported again on top of it.
        if (m_dialogs && !m_reporting) {
            m_reporting = true;
            m_dialogs->showError(text);
            m_reporting = false;
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(text));
        }
        return false;
    }
}

void TarvilApplication::installUkrainianTranslation()
{
    auto *translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Ukrainian, QLocale::Ukraine), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    else
        delete translator;
}
