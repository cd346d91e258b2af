/*
 * Runs a headless command when the command line asks for one; otherwise it starts the translated
 * application and shows the main window until the event loop ends.
 */
#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/QtUserDialogs.h"
#include "app/TarvilApplication.h"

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
        window.showMaximized();
        status = app.exec();
    }
    // The dialogs are detached only after the window that was their parent has been destroyed.
    app.setDialogs(nullptr);
    return status;
}
