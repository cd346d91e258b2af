#include "core/commandline/ExportPdfCommandLine.h"

#include "core/session/WindowTexts.h"

#include "core/commandline/CommandLineInputs.h"
#include "core/page/PdfExport.h"
#include "core/session/Session.h"
#include "core/graduates/ImportObserver.h"
#include "core/graduates/SheetImport.h"
#include "core/graduates/sheet/LocalFileName.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

const QString kExportPdf = QStringLiteral("export-pdf");
const QString kSheet = QStringLiteral("sheet");
const QString kSide = QStringLiteral("side");
const QString kGraduate = QStringLiteral("graduate");
const QString kLayout = QStringLiteral("layout");
const QString kClass = QStringLiteral("class");
const QString kSharedData = QStringLiteral("shared-data");
const QString kWithBlank = QStringLiteral("with-blank");
const QString kHelp = QStringLiteral("help");

struct UsageError
{
    QString text;
};

struct ExportRequest
{
    QString output;
    QString sheet;
    QString layoutFile;
    QString sharedDataFile;
    std::optional<TClassNum> classNum;
    PdfExportOptions options;
};

void addOptions(QCommandLineParser &parser)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({
        {kExportPdf, QString(), QStringLiteral("file")},
        {kSheet, QString(), QStringLiteral("file")},
        {kSide, QString(), QStringLiteral("side")},
        {kGraduate, QString(), QStringLiteral("n")},
        {kLayout, QString(), QStringLiteral("file")},
        {kClass, QString(), QStringLiteral("class")},
        {kSharedData, QString(), QStringLiteral("file")},
        {kWithBlank, QString()},
        {{QStringLiteral("h"), kHelp}, QString()},
    });
}

PdfSides parseSide(const QString &text)
{
    if (text == QLatin1String("front"))
        return PdfSides::Front;
    if (text == QLatin1String("back"))
        return PdfSides::Back;
    if (text == QLatin1String("both"))
        return PdfSides::Both;
    throw UsageError{QStringLiteral("--side: очікується front, back або both, а не \"%1\".").arg(text)};
}

int parseGraduate(const QString &text)
{
    if (text == QLatin1String("all"))
        return PdfExportOptions::AllGraduates;
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1)
        throw UsageError{QStringLiteral("--graduate: очікується номер випускника від 1 або all, а не \"%1\".").arg(text)};
    return n - 1;
}

TClassNum parseClass(const QString &text)
{
    if (text == QLatin1String("9"))
        return cn9;
    if (text == QLatin1String("11"))
        return cn11;
    if (text == QLatin1String("11old"))
        return cn11_Old;
    throw UsageError{QStringLiteral("--class: очікується 9, 11 або 11old, а не \"%1\".").arg(text)};
}

QString requiredValue(const QCommandLineParser &parser, const QString &name)
{
    const QString value = parser.value(name);
    if (value.isEmpty())
        throw UsageError{QStringLiteral("Не вказано --%1.").arg(name)};
    return value;
}

ExportRequest parseRequest(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    if (!parser.parse(arguments))
        throw UsageError{parser.errorText()};
    if (!parser.positionalArguments().isEmpty())
        throw UsageError{QStringLiteral("Зайвий аргумент: \"%1\".").arg(parser.positionalArguments().first())};
    ExportRequest request;
    request.output = requiredValue(parser, kExportPdf);
    request.sheet = requiredValue(parser, kSheet);
    if (parser.isSet(kSide))
        request.options.sides = parseSide(parser.value(kSide));
    if (parser.isSet(kGraduate))
        request.options.graduate = parseGraduate(parser.value(kGraduate));
    if (parser.isSet(kClass))
        request.classNum = parseClass(parser.value(kClass));
    if (parser.isSet(kLayout))
        request.layoutFile = requiredValue(parser, kLayout);
    if (parser.isSet(kSharedData))
        request.sharedDataFile = requiredValue(parser, kSharedData);
    request.options.withBlankImitation = parser.isSet(kWithBlank);
    return request;
}

// Messages are stored with \r line breaks, as the message boxes take them.
QString consoleText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').trimmed();
}

// The import reports through message texts; the console shows them all.
// A sheet is usable when the import left graduates in the list: after a
// complaint such as a missing gender the window still shows and prints the
// class, so the export does too.
bool importSheet(Session &session, const QString &sheet, QTextStream &err)
{
    ImportObserver quiet;
    const ImportOutcome outcome = ImportAssessmentSheet(session, sheet, quiet);
    for (const ImportMessage &m : outcome.messages) {
        err << (m.kind == ImportMessage::Error ? QStringLiteral("Помилка: ") : QStringLiteral("Попередження: "))
            << consoleText(m.text) << '\n';
    }
    if (outcome.stoppedBeforeReading)
        return false;
    return !outcome.hasError() || !session.graduates.isEmpty();
}

void useClass(CompositionOptions &options, TClassNum classNum)
{
    options.CurrentClass = classNum;
    if (classNum != cn9)
        options.OldBlank = classNum == cn11_Old;
}

int exportPdf(const ExportRequest &request, QTextStream &out, QTextStream &err)
{
    Session session;
    // The built-in layout, whatever layout the window last had in force.
    session.layout.ApplyDefaults();
    QString error;
    if (!request.layoutFile.isEmpty() && !readLayoutFile(request.layoutFile, session.layout, &error)) {
        err << error << '\n';
        return ExitUnusableInput;
    }
    if (!request.sharedDataFile.isEmpty() && !readSharedDataFile(request.sharedDataFile, session.shared, &error)) {
        err << error << '\n';
        return ExitUnusableInput;
    }
    if (!importSheet(session, request.sheet, err))
        return ExitUnusableInput;
    if (request.classNum)
        useClass(session.options, *request.classNum);

    const PdfExportResult result = PdfExport(session).exportTo(request.output, request.options);
    if (!result.ok) {
        err << consoleText(result.error) << '\n';
        return ExitUnusableInput;
    }
    out << QStringLiteral("Сторінок у \"%1\": %2\n").arg(QDir::toNativeSeparators(request.output)).arg(result.pages);
    return ExitOk;
}

bool asksFor(int argc, char *argv[], const char *option)
{
    const QByteArray name(option);
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == name || arg.startsWith(name + '='))
            return true;
    }
    return false;
}

bool platformChosen(int argc, char *argv[])
{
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

QString commandLineHelp()
{
    return programCaption() + QStringLiteral(
        ": заповнення додатків до свідоцтв про базову та атестатів про повну\n"
        "загальну середню освіту. Без аргументів відкриває вікно програми.\n"
        "\n"
        "  tarvil ФАЙЛ\n"
        "      Відкриває вікно з файлом, як перетягнутим у вікно: оціночну відомість\n"
        "      (.xlsx, .xls, .ods) імпортує, макет бланка (.blf) відкриває.\n"
        "\n"
        "Команди без вікна:\n"
        "\n"
        "  tarvil --check-sheet ВІДОМІСТЬ [--json]\n"
        "      Імпортує оціночну відомість (.xlsx, .xls, .ods) так само, як вікно, і\n"
        "      виводить підсумок: клас, предмети, дані кожного випускника та всі\n"
        "      повідомлення імпорту. --json: те саме одним об'єктом JSON.\n"
        "      Клас (\"class\") - число з клітинки B1 відомості; поточний клас\n"
        "      (\"current_class\", 9 або 11) - клас програми після імпорту: відомість\n"
        "      10 класу його не змінює.\n"
        "      Код завершення: 0 - без помилок, 1 - імпорт повідомив про помилку,\n"
        "      2 - неправильні аргументи.\n"
        "\n"
        "  tarvil --export-pdf ФАЙЛ.pdf --sheet ВІДОМІСТЬ [параметри]\n"
        "      Імпортує відомість і записує додатки у PDF для вичитки або друку на\n"
        "      іншому комп'ютері: сторінка розміром з бланк, позиції від кута аркуша,\n"
        "      без поправки принтера, шрифти вбудовані.\n"
        "      --side front|back|both   сторона: front - розворот з оцінками,\n"
        "                               back - зворот; both (типово) - обидві.\n"
        "      --graduate N|all         лише N-й випускник у списку (від 1) або всі\n"
        "                               (типово).\n"
        "      --layout ФАЙЛ.blf        макет бланка з файлу (типово - макет за\n"
        "                               замовчуванням); відсутні значення беруться\n"
        "                               за замовчуванням.\n"
        "      --class 9|11|11old       бланк класу замість класу з відомості\n"
        "                               (11old - бланк 11 класу зразка до 2013 р.).\n"
        "      --shared-data ФАЙЛ.ini   спільні дані з розділу [CommonData]:\n"
        "                               IssueDate (ДД.ММ.РРРР), God (рік випуску),\n"
        "                               Director, назва закладу - Line1_9, Line2_9,\n"
        "                               LineTop_9, LineDown_9, Line1_11, Line2_11,\n"
        "                               LineTop_11, LineDown_11 (\"^\" означає лапки).\n"
        "                               Рядки назви можуть стояти й у розділі\n"
        "                               [SchoolName], як у файлі налаштувань.\n"
        "                               Типово - порожні назва, рік і керівник,\n"
        "                               дата видачі - сьогодні.\n"
        "      --with-blank             додати сіре зображення бланка під даними.\n"
        "      Порядок сторінок - за списком випускників; з --side both для кожного\n"
        "      випускника спершу розворот, потім зворот (2 сторінки на випускника).\n"
        "      Помилки імпорту виводяться у стандартний потік помилок.\n"
        "      Код завершення: 0 - файл записано, 1 - відомість, файл або параметр не\n"
        "      вдалося використати, 2 - неправильні аргументи.\n"
        "\n"
        "  tarvil --help\n"
        "      Ця довідка.\n"
        "\n"
        "Команди без вікна не потребують графічного сеансу.\n");
}

int runExportPdf(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    ExportRequest request;
    try {
        request = parseRequest(arguments);
    } catch (const UsageError &e) {
        err << e.text << '\n' << QStringLiteral("Докладніше: tarvil --help") << '\n';
        return ExitUsage;
    }
    return exportPdf(request, out, err);
}

std::optional<int> runPrintCommandLine(int argc, char *argv[])
{
    const bool help = asksFor(argc, argv, "--help") || asksFor(argc, argv, "-h");
    const bool exportPdf = asksFor(argc, argv, "--export-pdf");
    if (!help && !exportPdf)
        return std::nullopt;

    QTextStream out(stdout);
    QTextStream err(stderr);
    if (help) {
        out << commandLineHelp();
        return ExitOk;
    }
    if (!platformChosen(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QGuiApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QGuiApplication>(argc, argv);
    // Not QCoreApplication::arguments(): file names keep bytes that are not UTF-8.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << fileNameFromLocal(QByteArray(argv[i]));
    return runExportPdf(arguments, out, err);
}
