#include "core/commandline/PageRequest.h"

#include "core/commandline/CommandLineInputs.h"
#include "core/graduates/ImportObserver.h"
#include "core/graduates/SheetImport.h"
#include "core/session/IniFile.h"
#include "core/session/Session.h"
#include "core/settings/SettingsFolders.h"
#include "core/settings/SettingsStore.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace {

const QString kSheet = QStringLiteral("sheet");
const QString kSide = QStringLiteral("side");
const QString kGraduate = QStringLiteral("graduate");
const QString kLayout = QStringLiteral("layout");
const QString kClass = QStringLiteral("class");
const QString kSharedData = QStringLiteral("shared-data");
const QString kWithBlank = QStringLiteral("with-blank");
const QString kDataFolder = QStringLiteral("data-folder");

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

// The import reports through message texts; the console shows them all.
// A sheet is usable when the import left graduates in the list: after a
// complaint such as a missing gender the window still shows and prints the
// class, so the commands do too.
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

// What the user set up in the window shapes the pages as it shapes the
// window's own printing: the shared data, the element fonts, the display
// options and the choice of the pre-2013 grade-11 blank. Read only: an earlier edition's file is taken over by the window,
// not by a command that merely prints.
void useStoredSettings(Session &session)
{
    IniFile ini;
    ini.loadFromBytes(SettingsStore().readPlainText());
    ProgramSettings stored;
    stored.read(ini);
    session.shared.IssueDate = stored.IssueDate;
    session.shared.GradYear = stored.God;
    session.shared.SchoolNames = stored.SchoolNames;
    session.shared.Director = stored.Director;
    session.fonts = stored.Fonts;
    CompositionOptions &options = session.options;
    options.ShowAvg9 = stored.ShowAvg9;
    options.ShowAvg12 = stored.ShowAvg12;
    options.ShowAvg200 = stored.ShowAvg200;
    options.TwoRowsAvg = stored.ac2RowsAvg;
    options.ShowDpaFreeGenderEnding = stored.acShowDpaFreeGenderEnding;
    options.ShowMedalGenderEnding = stored.acShowMedalGenderEnding;
    // A grade-11 sheet lands on the blank the user chose, as in the window.
    options.OldBlank = stored.OldBlank;
}

void useClass(CompositionOptions &options, TClassNum classNum)
{
    options.CurrentClass = classNum;
    if (classNum != cn9)
        options.OldBlank = classNum == cn11_Old;
}

} // namespace

void addPageOptions(QCommandLineParser &parser)
{
    parser.addOptions({
        {kSheet, QString(), QStringLiteral("file")},
        {kSide, QString(), QStringLiteral("side")},
        {kGraduate, QString(), QStringLiteral("n")},
        {kLayout, QString(), QStringLiteral("file")},
        {kClass, QString(), QStringLiteral("class")},
        {kSharedData, QString(), QStringLiteral("file")},
        {kWithBlank, QString()},
        {kDataFolder, QString(), QStringLiteral("folder")},
    });
}

QString requiredValue(const QCommandLineParser &parser, const QString &name)
{
    const QString value = parser.value(name);
    if (value.isEmpty())
        throw UsageError{QStringLiteral("Не вказано --%1.").arg(name)};
    return value;
}

PageRequest readPageRequest(const QCommandLineParser &parser)
{
    PageRequest request;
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
    if (parser.isSet(kDataFolder))
        request.dataFolder = requiredValue(parser, kDataFolder);
    return request;
}

LoadFailure loadPageSession(const PageRequest &request, Session &session, QTextStream &err)
{
    if (!request.dataFolder.isEmpty())
        setDataFolder(request.dataFolder);
    useStoredSettings(session);
    // The built-in layout, whatever layout the window last had in force.
    session.layout.ApplyDefaults();
    QString error;
    if (!request.layoutFile.isEmpty() && !readLayoutFile(request.layoutFile, session.layout, &error)) {
        err << error << '\n';
        return LoadFailure::LayoutOrSharedData;
    }
    if (!request.sharedDataFile.isEmpty() && !readSharedDataFile(request.sharedDataFile, session.shared, &error)) {
        err << error << '\n';
        return LoadFailure::LayoutOrSharedData;
    }
    if (!importSheet(session, request.sheet, err))
        return LoadFailure::Sheet;
    if (request.classNum)
        useClass(session.options, *request.classNum);
    return LoadFailure::None;
}

QString consoleText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').trimmed();
}
