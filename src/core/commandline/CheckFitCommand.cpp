/*
 * Runs the --check-fit command. It parses the arguments, loads a session the way the page commands
 * do, and plans the PDF pages. It then checks each planned page's texts for fit and prints the
 * problems as text lines or as a JSON array. The exit status distinguishes no problems, problems,
 * and unusable input.
 */
#include "core/commandline/CheckFitCommand.h"

#include "core/commandline/JsonText.h"
#include "core/commandline/PageRequest.h"
#include "core/fit/FitCheck.h"
#include "core/fit/FitTexts.h"
#include "core/page/PdfExport.h"
#include "core/session/Session.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace {

const QString kCheckFit = QStringLiteral("check-fit");
const QString kJson = QStringLiteral("json");

struct CheckFitRequest
{
    PageRequest page;
    bool json = false;
};

CheckFitRequest parseRequest(const QStringList &arguments)
{
    QCommandLineParser parser;
    // With this mode a single-dash word such as -json is read as --json.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // --check-fit itself is registered so that the parser accepts the option that selected this
    // command.
    parser.addOptions({{kCheckFit, QString()}, {kJson, QString()}});
    addPageOptions(parser);
    if (!parser.parse(arguments))
        throw UsageError{parser.errorText()};
    if (!parser.positionalArguments().isEmpty())
        throw UsageError{QStringLiteral("Зайвий аргумент: \"%1\".").arg(parser.positionalArguments().first())};
    CheckFitRequest request;
    request.page = readPageRequest(parser);
    request.json = parser.isSet(kJson);
    return request;
}

// Fit checking needs only which graduate and which side each planned page is for.
QList<FitCheck::Page> fitPages(const QList<PdfExport::Page> &pages)
{
    QList<FitCheck::Page> out;
    for (const PdfExport::Page &page : pages)
        out.append({page.graduate, page.backSide});
    return out;
}

int usageError(const QString &why, QTextStream &err)
{
    err << why << '\n' << QStringLiteral("Докладніше: tarvil --help") << '\n';
    return FitExitUsage;
}

} // namespace

QByteArray fitProblemsJson(const QList<FitProblem> &problems)
{
    QByteArray out = "[";
    for (qsizetype i = 0; i < problems.size(); ++i) {
        const FitProblem &p = problems[i];
        // Objects are separated by a comma and a newline, one per line; an empty problem list
        // gives "[]\n".
        if (i > 0)
            out += ",\n";
        out += JsonObject()
                   .add("graduate", QByteArray::number(p.graduate + 1))
                   .add("name", jsonString(p.name))
                   .add("side", jsonString(sideKey(p.backSide)))
                   .add("element", jsonString(elementCaption(p.element)))
                   .add("text", jsonString(p.text))
                   .add("problem", jsonString(problemKey(p.kind)))
                   .add("mm", QByteArray::number(roundedMm(p.mm), 'f', 1))
                   .text();
    }
    return out + "]\n";
}

int runCheckFit(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    CheckFitRequest request;
    try {
        request = parseRequest(arguments);
    } catch (const UsageError &e) {
        return usageError(e.text, err);
    }
    Session session;
    if (loadPageSession(request.page, session, err) != LoadFailure::None)
        return FitExitUsage;
    QString error;
    const QList<PdfExport::Page> pages = PdfExport(session).plan(request.page.options, &error);
    // An empty plan leaves nothing to check: the planner's error is printed and the run counts as
    // a usage failure.
    if (pages.isEmpty()) {
        err << consoleText(error) << '\n';
        return FitExitUsage;
    }
    const QList<FitProblem> problems = FitCheck(session).check(fitPages(pages));
    if (request.json) {
        out << QString::fromUtf8(fitProblemsJson(problems));
    } else {
        for (const FitProblem &p : problems)
            out << problemLine(p) << '\n';
    }
    // Exit status 1 means there are problems, even when the output is JSON.
    return problems.isEmpty() ? FitExitOk : FitExitProblems;
}
