#include "core/commandline/CommandLineInputs.h"

#include "core/session/IniFile.h"
#include "core/session/SharedData.h"
#include "core/layout/Layout.h"
#include "core/layout/LayoutFile.h"
#include "core/settings/SchoolNameSettings.h"
#include "core/graduates/sheet/LocalFileName.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

const QString kCommonData = QStringLiteral("CommonData");
const QString kNonLinesData = QStringLiteral("NonLinesData");

// Read through the name's own bytes: a name given on the command line may
// hold bytes that are not UTF-8, which Qt's conversion would change.
bool openIni(const QString &fileName, IniFile &ini, QString *error)
{
    struct stat st;
    QFile file;
    QString reason;
    const bool read = ::stat(localFileName(fileName).constData(), &st) == 0 && S_ISREG(st.st_mode)
        && openLocalFile(file, fileName, false, &reason);
    const QByteArray bytes = read ? file.readAll() : QByteArray();
    if (!read || file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("Не вдалося прочитати файл \"%1\".").arg(QDir::toNativeSeparators(fileName));
        return false;
    }
    ini.setFileName(fileName);
    ini.loadFromBytes(bytes);
    return true;
}

QString schoolLine(const IniFile &ini, const QString &key, const QString &current)
{
    return ini.hasKey(kCommonData, key) ? decodeSchoolLine(ini.readString(kCommonData, key)) : current;
}

void readSchoolName(const IniFile &ini, const QString &grade, TSchoolName &name)
{
    name.setLine1(schoolLine(ini, QStringLiteral("Line1_") + grade, name.Line1()));
    name.setLine2(schoolLine(ini, QStringLiteral("Line2_") + grade, name.Line2()));
    name.setLineTop(schoolLine(ini, QStringLiteral("LineTop_") + grade, name.LineTop()));
    name.setLineDown(schoolLine(ini, QStringLiteral("LineDown_") + grade, name.LineDown()));
}

bool isDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The year as the blank prints it: its last two digits.
bool readYear(const QString &text, QString &year)
{
    if (!isDigits(text))
        return false;
    if (text.size() == 4)
        year = text.right(2);
    else if (text.size() == 2 || text.isEmpty())
        year = text;
    else
        return false;
    return true;
}

} // namespace

bool readSharedDataFile(const QString &fileName, SharedData &shared, QString *error)
{
    IniFile ini;
    if (!openIni(fileName, ini, error))
        return false;
    SharedData read = shared;
    if (ini.hasKey(kCommonData, QStringLiteral("IssueDate"))) {
        const QString text = ini.readString(kCommonData, QStringLiteral("IssueDate"));
        read.IssueDate = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        if (!read.IssueDate.isValid())
            read.IssueDate = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
        if (!read.IssueDate.isValid()) {
            *error = QStringLiteral("Неправильна дата видачі \"%1\" у файлі \"%2\": потрібно ДД.ММ.РРРР.")
                         .arg(text, QDir::toNativeSeparators(fileName));
            return false;
        }
    }
    if (ini.hasKey(kCommonData, QStringLiteral("God"))) {
        const QString text = ini.readString(kCommonData, QStringLiteral("God"));
        if (!readYear(text, read.GradYear)) {
            *error = QStringLiteral("Неприпустимий формат року! (\"%1\" у файлі \"%2\")")
                         .arg(text, QDir::toNativeSeparators(fileName));
            return false;
        }
    }
    read.Director = ini.readString(kCommonData, QStringLiteral("Director"), read.Director);
    // The settings file's own form first; a hand-written file may hold the
    // lines in CommonData instead.
    readSchoolNameRecord(ini, read.SchoolNames);
    if (!ini.hasSection(schoolNameSection())) {
        readSchoolName(ini, QStringLiteral("9"), read.SchoolNames.Grade9);
        readSchoolName(ini, QStringLiteral("11"), read.SchoolNames.Grade11);
    }
    shared = read;
    return true;
}

bool readLayoutFile(const QString &fileName, Layout &layout, QString *error)
{
    // The window would open a missing file as the built-in layout; asked for
    // by name on the command line, it is a mistake worth reporting.
    IniFile ini;
    if (!openIni(fileName, ini, error))
        return false;
    LayoutFile::load(ini, layout);
    return true;
}
