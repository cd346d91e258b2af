#include "core/commandline/CommandLine.h"
#include "ui/window/MainWindow.h"
#include "ui/dialogs/QtUserDialogs.h"
#include "ui/window/TarvilApplication.h"

#include <QScreen>

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = runCommandLine(argc, argv))
        return *status;

    TarvilApplication app(argc, argv);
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
        window.showMaximized();
        status = app.exec();
    }
    app.setDialogs(nullptr);
    return status;
}
