/*
 * Runs the headless page commands. runPrintCommandLine looks at the raw argv for --help,
 * --export-pdf or --check-fit and returns nullopt when none is there. For --help it only prints
 * the help text. Otherwise, in this order, it picks the offscreen platform unless one was chosen,
 * filters Qt's messages, makes a QGuiApplication if none exists, and rebuilds the arguments from
 * their local bytes before sending them to the chosen command. runExportPdf turns a parse failure
 * into ExitUsage, and a session or export failure into ExitUnusableInput.
 */
#include "core/commandline/ExportPdfCommandLine.h"

#include "core/commandline/CheckFitCommand.h"
#include "core/commandline/CommandLine.h"
#include "core/commandline/CommandLineHelp.h"
#include "core/commandline/PageRequest.h"
#include "core/page/PdfExport.h"
#include "core/session/Session.h"
#include "core/graduates/sheet/LocalFileName.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

const QString kExportPdf = QStringLiteral("export-pdf");
const QString kHelp = QStringLiteral("help");

struct ExportRequest
{
    QString output;
    PageRequest page;
};

ExportRequest parseRequest(const QStringList &arguments)
{
    QCommandLineParser parser;
    // With this mode "-sheet x" reads as "--sheet x", so single-dash spellings of the word options
    // work too.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({
        {kExportPdf, QString(), QStringLiteral("file")},
        {{QStringLiteral("h"), kHelp}, QString()},
    });
    addPageOptions(parser);
    if (!parser.parse(arguments))
        throw UsageError{parser.errorText()};
    // Anything that is not an option is refused by name, quoting only the first such argument.
    if (!parser.positionalArguments().isEmpty())
        throw UsageError{QStringLiteral("Зайвий аргумент: \"%1\".").arg(parser.positionalArguments().first())};
    ExportRequest request;
    // Like readPageRequest, this throws UsageError, which runExportPdf catches and turns into
    // ExitUsage.
    request.output = requiredValue(parser, kExportPdf);
    request.page = readPageRequest(parser);
    return request;
}

int exportPdf(const ExportRequest &request, QTextStream &out, QTextStream &err)
{
    Session session;
    // loadPageSession has already written its own messages to err, so each kind of failure just
    // maps to exit status 1.
    if (loadPageSession(request.page, session, err) != LoadFailure::None)
        return ExitUnusableInput;
    const PdfExportResult result = PdfExport(session).exportTo(request.output, request.page.options);
    if (!result.ok) {
        err << consoleText(result.error) << '\n';
        return ExitUnusableInput;
    }
    out << QStringLiteral("Сторінок у \"%1\": %2\n").arg(QDir::toNativeSeparators(request.output)).arg(result.pages);
    return ExitOk;
}

// The handler in place before ours; every message the filter lets through goes on to it.
QtMessageHandler qtHandler = nullptr;

// Qt's note that XDG_RUNTIME_DIR is unset (usual under cron, ssh or in a
// container) is not the command's to report: a clean run leaves standard
// error empty, so that what appears there is the sheet's messages and ours.
void withoutRuntimeFolderNote(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // This drops every warning that starts with "QStandardPaths: ", not only the XDG_RUNTIME_DIR
    // one.
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: ")))
        return;
    if (qtHandler)
        qtHandler(type, context, message);
}

bool platformChosen(int argc, char *argv[])
{
    // The platform counts as chosen when QT_QPA_PLATFORM is non-empty or argv holds -platform or
    // --platform.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-platform" || arg == "--platform")
            return true;
    }
    return false;
}

} // namespace

int runExportPdf(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    ExportRequest request;
    try {
        request = parseRequest(arguments);
    } catch (const UsageError &e) {
        // The message is followed by a pointer to --help, and the exit status is 2.
        err << e.text << '\n' << QStringLiteral("Докладніше: tarvil --help") << '\n';
        return ExitUsage;
    }
    return exportPdf(request, out, err);
}

std::optional<int> runPrintCommandLine(int argc, char *argv[])
{
    const bool help = asksForHelp(argc, argv);
    const bool exportPdf = asksForOption(argc, argv, "--export-pdf");
    const bool checkFit = asksForOption(argc, argv, "--check-fit");
    if (!help && !exportPdf && !checkFit)
        return std::nullopt;

    QTextStream out(stdout);
    QTextStream err(stderr);
    if (help) {
        out << commandLineHelp();
        return ExitOk;
    }
    // This must come before the QGuiApplication below, which picks its platform when it is
    // constructed; offscreen lets the command run without a display.
    if (!platformChosen(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(withoutRuntimeFolderNote);
    std::unique_ptr<QGuiApplication> app;
    // An application the caller already made is reused; one made here is destroyed when this
    // function returns.
    if (!QCoreApplication::instance())
        app = std::make_unique<QGuiApplication>(argc, argv);
    // Not QCoreApplication::arguments(): file names keep bytes that are not UTF-8.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << fileNameFromLocal(QByteArray(argv[i]));
    // Both asked for at once: the export's parser refuses --check-fit.
    return checkFit && !exportPdf ? runCheckFit(arguments, out, err) : runExportPdf(arguments, out, err);
}
