#include "core/commandline/CommandLine.h"
#include "core/commandline/FileArgument.h"
#include "core/graduates/sheet/LocalFileName.h"
#include "ui/window/MainWindow.h"
#include "ui/dialogs/QtUserDialogs.h"
#include "ui/window/TarvilApplication.h"

#include <QDir>
#include <QScreen>

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = runCommandLine(argc, argv))
        return *status;

    TarvilApplication app(argc, argv);
    // Qt's own options (-platform, -style) are gone from argv now; what is
    // left may name a file to open. Not app.arguments(): names keep bytes
    // that are not UTF-8.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << fileNameFromLocal(QByteArray(argv[i]));
    const QString fileGiven = fileToOpen(arguments, QDir::currentPath());
    app.installUkrainianTranslation();
    QtUserDialogs dialogs;
    app.setDialogs(&dialogs);
    int status = 0;
    {
        TMainF window(dialogs);
        dialogs.setParentWidget(&window);
        // Without a window manager to honour the maximised state the window
        // would keep its designed size, so it starts out as large as the screen.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            window.setGeometry(screen->availableGeometry());
        // The file opens once the settings and the layout are in force, as a
        // file dropped on the started window would.
        if (!fileGiven.isEmpty())
            QObject::connect(&window, &TMainF::startedUp, &window,
                             [&window, fileGiven] { window.OpenGivenFile(fileGiven); }, Qt::QueuedConnection);
        window.showMaximized();
        status = app.exec();
    }
    app.setDialogs(nullptr);
    return status;
}
