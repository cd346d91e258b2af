#include "core/commandline/CommandLine.h"

#include "core/commandline/CheckSheetCommand.h"
#include "core/commandline/CommandLineHelp.h"
#include "core/graduates/sheet/LocalFileName.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int kUsageError = 2;

// A headless command: the option that asks for it, the options only it takes,
// and what runs it once the arguments parsed.
struct Command
{
    QCommandLineOption option;
    QList<QCommandLineOption> modifiers;
    std::function<int(const QCommandLineParser &)> run;
};

QList<Command> commands()
{
    return {
        {QCommandLineOption(QStringLiteral("check-sheet"),
                            QStringLiteral("Перевірити оціночну відомість: імпортувати її без вікна й показати, що прочитано."),
                            QStringLiteral("ФАЙЛ")),
         {QCommandLineOption(QStringLiteral("json"), QStringLiteral("Вивести результат одним об'єктом JSON."))},
         [](const QCommandLineParser &p) {
             return runCheckSheet(p.value(QStringLiteral("check-sheet")), p.isSet(QStringLiteral("json")));
         }},
    };
}

QString optionName(const QString &argument)
{
    return argument.mid(2).section(u'=', 0, 0);
}

// Only arguments that name one of our options turn the run headless; anything
// else (a file to open, Qt's own -platform) is the window's business.
bool asksForCommand(const QStringList &arguments, const QList<Command> &known)
{
    for (const QString &argument : arguments.mid(1)) {
        if (!argument.startsWith(QStringLiteral("--")))
            continue;
        const QString name = optionName(argument);
        for (const Command &command : known) {
            if (command.option.names().contains(name))
                return true;
            for (const QCommandLineOption &modifier : command.modifiers)
                if (modifier.names().contains(name))
                    return true;
        }
    }
    return false;
}

// Options the window takes: the settings folder, and Qt's own, which Qt also
// accepts with two dashes ("--platform offscreen").
bool windowOption(const QString &name)
{
    static const QStringList names{
        QStringLiteral("data-folder"), QStringLiteral("platform"), QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"), QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"),
        QStringLiteral("geometry"), QStringLiteral("qwindowicon"), QStringLiteral("icon"),
        QStringLiteral("qwindowtitle"), QStringLiteral("title"), QStringLiteral("reverse"),
        QStringLiteral("session"), QStringLiteral("display"), QStringLiteral("name"), QStringLiteral("style"),
        QStringLiteral("stylesheet"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
        QStringLiteral("dograb"), QStringLiteral("sync"), QStringLiteral("qmljsdebugger"),
        QStringLiteral("testability"), QStringLiteral("visual"), QStringLiteral("ncols"), QStringLiteral("cmap"),
        QStringLiteral("im"), QStringLiteral("inputstyle"), QStringLiteral("fn"), QStringLiteral("font"),
        QStringLiteral("bg"), QStringLiteral("background"), QStringLiteral("fg"), QStringLiteral("foreground"),
        QStringLiteral("btn"), QStringLiteral("button")};
    return names.contains(name);
}

// A mistyped option ("--chek-sheet") would otherwise open the window, or,
// without a display, stop in Qt's platform plugin instead of saying why.
QString unknownWindowOption(const QStringList &arguments)
{
    for (const QString &argument : arguments.mid(1)) {
        if (argument == QStringLiteral("--"))
            break;
        if (argument.startsWith(QStringLiteral("--")) && !windowOption(optionName(argument)))
            return argument;
    }
    return QString();
}

QString usage(const QList<Command> &known)
{
    QString text = QStringLiteral("Використання:\n");
    for (const Command &command : known) {
        text += QStringLiteral("  tarvil --%1 %2").arg(command.option.names().constFirst(), command.option.valueName());
        for (const QCommandLineOption &modifier : command.modifiers)
            text += QStringLiteral(" [--%1]").arg(modifier.names().constFirst());
        text += QStringLiteral("\n      ") + command.option.description() + u'\n';
        for (const QCommandLineOption &modifier : command.modifiers)
            text += QStringLiteral("      --%1: %2\n").arg(modifier.names().constFirst(), modifier.description());
    }
    return text;
}

int usageError(const QString &why, const QList<Command> &known)
{
    const QByteArray text = (QStringLiteral("tarvil: ") + why + u'\n' + usage(known)).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    return kUsageError;
}

int dispatch(const QStringList &arguments, const QList<Command> &known)
{
    QCommandLineParser parser;
    // The settings folder is the whole program's option; the sheet check
    // reads no settings, but a command line that names it is not wrong.
    parser.addOption(QCommandLineOption(QStringLiteral("data-folder"), QString(), QStringLiteral("folder")));
    for (const Command &command : known) {
        parser.addOption(command.option);
        for (const QCommandLineOption &modifier : command.modifiers)
            parser.addOption(modifier);
    }
    if (!parser.parse(arguments))
        return usageError(parser.errorText(), known);
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("зайвий аргумент «%1»").arg(parser.positionalArguments().constFirst()), known);

    const Command *chosen = nullptr;
    for (const Command &command : known) {
        if (!parser.isSet(command.option))
            continue;
        if (chosen)
            return usageError(QStringLiteral("можна виконати лише одну команду за раз"), known);
        chosen = &command;
    }
    for (const Command &command : known)
        for (const QCommandLineOption &modifier : command.modifiers)
            if (parser.isSet(modifier) && chosen != &command)
                return usageError(QStringLiteral("--%1 діє лише разом із --%2")
                                      .arg(modifier.names().constFirst(), command.option.names().constFirst()),
                                  known);
    if (!chosen)
        return usageError(QStringLiteral("не вказано команду"), known);
    if (parser.values(chosen->option).size() > 1)
        return usageError(QStringLiteral("--%1 вказано кілька разів").arg(chosen->option.names().constFirst()), known);
    return chosen->run(parser);
}

} // namespace

bool asksForOption(int argc, char *argv[], const char *option)
{
    const QByteArray name(option);
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == name || arg.startsWith(name + '='))
            return true;
    }
    return false;
}

bool asksForHelp(int argc, char *argv[])
{
    return asksForOption(argc, argv, "--help") || asksForOption(argc, argv, "-h");
}

bool asksForPageCommand(int argc, char *argv[])
{
    return asksForOption(argc, argv, "--export-pdf") || asksForOption(argc, argv, "--check-fit");
}

std::optional<int> runCoreCommandLine(int argc, char *argv[])
{
    // The same order as the module's: help first, then the page commands
    // (whose own parsers refuse what does not belong to them), then the rest.
    if (asksForHelp(argc, argv)) {
        const QByteArray text = commandLineHelp().toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        return 0;
    }
    if (asksForPageCommand(argc, argv))
        return std::nullopt;
    return runSheetCommandLine(argc, argv);
}

namespace {

// A command reads one workbook and ends. Memory freed on the way (the file,
// an unpacked stream) is better taken again by what comes next, the graduates,
// than handed back to the system and asked for anew page by page: each new
// page costs a fault, and a large class touches tens of megabytes.
void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024); // the most glibc takes
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
}

} // namespace

std::optional<int> runSheetCommandLine(int argc, char *argv[])
{
    // File names keep bytes that are not UTF-8 (see LocalFileName.h).
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << fileNameFromLocal(QByteArray(argv[i]));
    const QList<Command> known = commands();
    if (!asksForCommand(arguments, known)) {
        const QString unknown = unknownWindowOption(arguments);
        if (unknown.isEmpty())
            return std::nullopt;
        const QByteArray text = QStringLiteral("tarvil: невідомий параметр «%1»\nДокладніше: tarvil --help\n")
                                    .arg(unknown)
                                    .toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
        return kUsageError;
    }

    keepFreedMemoryForReuse();

    // Headless: no window system needed. The application object takes the
    // user's locale from the environment (LC_ALL, LC_NUMERIC, LANG), which the
    // import's numbers follow.
    std::unique_ptr<QCoreApplication> app;
    int appArgc = 1;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(appArgc, argv);
    return dispatch(arguments, known);
}
