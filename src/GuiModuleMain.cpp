#include "core/commandline/CommandLine.h"
#include "core/commandline/ExportPdfCommandLine.h"
#include "core/commandline/GuiModule.h"
#include "core/commandline/FileArgument.h"
#include "core/graduates/sheet/LocalFileName.h"
#include "core/settings/SettingsFolders.h"
#include "ui/window/MainWindow.h"
#include "ui/dialogs/QtUserDialogs.h"
#include "ui/window/TarvilApplication.h"

#include <QDir>
#include <QIcon>
#include <QScreen>

#include <type_traits>

// "--data-folder DIR" (or "--data-folder=DIR") keeps the settings in DIR
// instead of the user's data folder: a second set of settings, or a test run.
static void useDataFolderArgument(int argc, char *argv[])
{
    const QByteArray option("--data-folder");
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == option && i + 1 < argc)
            setDataFolder(fileNameFromLocal(QByteArray(argv[i + 1])));
        else if (arg.startsWith(option + '='))
            setDataFolder(fileNameFromLocal(arg.mid(option.size() + 1)));
    }
}

// The program as the executable hands it over (GuiModule.h): the page
// commands, and the window. The executable has already answered --help and
// the sheet check, but the module answers them the same way, so that the
// program behaves alike whichever part reads the arguments.
extern "C" Q_DECL_EXPORT int tarvil_gui_main(int argc, char *argv[])
{
    static_assert(std::is_same_v<decltype(tarvil_gui_main), GuiModuleEntry>);
    if (const std::optional<int> status = runPrintCommandLine(argc, argv))
        return *status;
    if (const std::optional<int> status = runSheetCommandLine(argc, argv))
        return *status;

    TarvilApplication app(argc, argv);
    // Qt's own options (-platform, -style) are gone from argv now; what is
    // left may name a file to open. Not app.arguments(): names keep bytes
    // that are not UTF-8.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << fileNameFromLocal(QByteArray(argv[i]));
    const QString fileGiven = fileToOpen(arguments, QDir::currentPath(), {QStringLiteral("--data-folder")});
    app.installUkrainianTranslation();
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/tarvil.svg")));
    useDataFolderArgument(argc, argv);
    ensureDataFolder();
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
