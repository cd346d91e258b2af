#include "core/commandline/ExportPdfCommandLine.h"

#include "core/session/WindowTexts.h"

#include "core/commandline/CheckFitCommand.h"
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
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({
        {kExportPdf, QString(), QStringLiteral("file")},
        {{QStringLiteral("h"), kHelp}, QString()},
    });
    addPageOptions(parser);
    if (!parser.parse(arguments))
        throw UsageError{parser.errorText()};
    if (!parser.positionalArguments().isEmpty())
        throw UsageError{QStringLiteral("Зайвий аргумент: \"%1\".").arg(parser.positionalArguments().first())};
    ExportRequest request;
    request.output = requiredValue(parser, kExportPdf);
    request.page = readPageRequest(parser);
    return request;
}

int exportPdf(const ExportRequest &request, QTextStream &out, QTextStream &err)
{
    Session session;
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

QtMessageHandler qtHandler = nullptr;

// Qt's note that XDG_RUNTIME_DIR is unset (usual under cron, ssh or in a
// container) is not the command's to report: a clean run leaves standard
// error empty, so that what appears there is the sheet's messages and ours.
void withoutRuntimeFolderNote(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: ")))
        return;
    if (qtHandler)
        qtHandler(type, context, message);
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
        "  tarvil --data-folder ТЕКА [ФАЙЛ]\n"
        "      Налаштування (common.dat) у цій теці замість теки користувача; діє\n"
        "      й разом з командами без вікна.\n"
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
        "                               Ключі, яких у файлі немає, і все без\n"
        "                               --shared-data - зі спільних даних програми\n"
        "                               (типово - порожні назва, рік і керівник,\n"
        "                               дата видачі - сьогодні).\n"
        "      --with-blank             додати сіре зображення бланка під даними;\n"
        "                               тексти, що не вміщаються (див. --check-fit),\n"
        "                               обведено червоним.\n"
        "      Шрифти елементів, середній бал, закінчення і бланк 11 класу зразка\n"
        "      до 2013 р. - як налаштовано у вікні.\n"
        "      Порядок сторінок - за списком випускників; з --side both для кожного\n"
        "      випускника спершу розворот, потім зворот (2 сторінки на випускника).\n"
        "      Помилки імпорту виводяться у стандартний потік помилок.\n"
        "      Код завершення: 0 - файл записано, 1 - відомість, файл або параметр не\n"
        "      вдалося використати, 2 - неправильні аргументи.\n"
        "\n"
        "  tarvil --check-fit --sheet ВІДОМІСТЬ [параметри] [--json]\n"
        "      Перевіряє, чи все вміщається на бланку: кожну сторінку, яку записала б\n"
        "      --export-pdf (з тими самими --side, --graduate, --layout, --class,\n"
        "      --shared-data, --data-folder), вимірює так, як її надрукує принтер, і\n"
        "      повідомляє про текст, що виходить за свою лінію (понад 0,5 мм) або\n"
        "      нижче останнього рядка таблиці, за край аркуша, накладається на інший\n"
        "      текст або на надпис бланка (понад 0,3 мм в обидва боки). Вимкнене\n"
        "      частковим друком не перевіряється.\n"
        "      Кожна проблема - окремим рядком; --json: масив об'єктів з полями\n"
        "      graduate (від 1), name, side (front або back), element, text,\n"
        "      problem (overrun, off-sheet, collision, over-blank) і mm.\n"
        "      Код завершення: 0 - усе вміщається, 1 - є проблеми, 2 - неправильні\n"
        "      аргументи або відомість чи вказаний файл не вдалося прочитати.\n"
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
    const bool checkFit = asksFor(argc, argv, "--check-fit");
    if (!help && !exportPdf && !checkFit)
        return std::nullopt;

    QTextStream out(stdout);
    QTextStream err(stderr);
    if (help) {
        out << commandLineHelp();
        return ExitOk;
    }
    if (!platformChosen(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(withoutRuntimeFolderNote);
    std::unique_ptr<QGuiApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QGuiApplication>(argc, argv);
    // Not QCoreApplication::arguments(): file names keep bytes that are not UTF-8.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << fileNameFromLocal(QByteArray(argv[i]));
    // Both asked for at once: the export's parser refuses --check-fit.
    return checkFit && !exportPdf ? runCheckFit(arguments, out, err) : runExportPdf(arguments, out, err);
}
