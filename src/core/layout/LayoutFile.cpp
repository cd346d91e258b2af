#include "core/layout/LayoutFile.h"

#include "core/layout/Layout.h"
#include "core/session/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kNonLinesData = QStringLiteral("NonLinesData");
const QString kX = QStringLiteral("X");
const QString kY = QStringLiteral("Y");
const QString kL = QStringLiteral("L");

// The four lines whose Y the file keeps in NonLinesData; their own sections
// are written for older editions but never read.
struct StoredElsewhere
{
    LineId line;
    const char *key;
};
constexpr StoredElsewhere kNonLinesYs[] = {
    {LineId::LeftLastLine, "LeftLastY"},
    {LineId::RightLastLine, "RightLastY"},
    {LineId::DpaFirstLine, "DpaFirstY"},
    {LineId::FacultLastYLine, "FacultLastY"},
};

bool isStoredElsewhere(const Layout &layout, const TImgLine *line)
{
    for (const StoredElsewhere &s : kNonLinesYs)
        if (&layout.line(s.line) == line)
            return true;
    return false;
}

QString nonLinesKey(const StoredElsewhere &s)
{
    return QString::fromLatin1(s.key);
}

} // namespace

namespace LayoutFile {

void read(const IniFile &ini, Layout &layout)
{
    // The built-in layout first: whatever the file lacks stays at its default.
    layout.ApplyDefaults();
    for (TImgLine *line : layout.allLines()) {
        if (isStoredElsewhere(layout, line))
            continue;
        const QString section = line->name();
        line->setX(ini.readInteger(section, kX, line->X()));
        line->setY(ini.readFloat(section, kY, line->Y()));
        line->setLength(ini.readInteger(section, kL, line->Length()));
    }
    for (const StoredElsewhere &s : kNonLinesYs) {
        TImgLine &line = layout.line(s.line);
        line.setY(ini.readFloat(kNonLinesData, nonLinesKey(s), line.Y()));
    }
    layout.PageWidth = ini.readInteger(kNonLinesData, QStringLiteral("PageWidth"), Layout::DefaultPageWidth);
    layout.PageHeight = ini.readInteger(kNonLinesData, QStringLiteral("PageHeight"), Layout::DefaultPageHeight);
}

void write(IniFile &ini, const Layout &layout)
{
    for (const QList<TImgLine *> *side : {&layout.FrontLines(), &layout.BackLines()}) {
        for (const TImgLine *line : *side) {
            const LinePosition stored = line->storedPosition();
            ini.writeInteger(line->name(), kX, stored.X);
            ini.writeFloat(line->name(), kY, stored.Y);
            ini.writeInteger(line->name(), kL, stored.L);
        }
    }
    const auto storedY = [&layout](const StoredElsewhere &s) { return layout.line(s.line).Y(); };
    ini.writeFloat(kNonLinesData, nonLinesKey(kNonLinesYs[0]), storedY(kNonLinesYs[0]));
    ini.writeFloat(kNonLinesData, nonLinesKey(kNonLinesYs[1]), storedY(kNonLinesYs[1]));
    ini.writeFloat(kNonLinesData, nonLinesKey(kNonLinesYs[2]), storedY(kNonLinesYs[2]));
    ini.writeInteger(kNonLinesData, QStringLiteral("PageWidth"), layout.PageWidth);
    ini.writeInteger(kNonLinesData, QStringLiteral("PageHeight"), layout.PageHeight);
    ini.writeFloat(kNonLinesData, nonLinesKey(kNonLinesYs[3]), storedY(kNonLinesYs[3]));
}

void load(const QString &fileName, Layout &layout)
{
    IniFile ini;
    if (!fileName.isEmpty()) {
        ini.setFileName(fileName);
        ini.load();   // a missing file reads as empty: every value takes its default
    }
    load(ini, layout);
}

void load(const IniFile &ini, Layout &layout)
{
    read(ini, layout);
    layout.DisplaySettings();
    layout.ApplySettings();
}

bool save(const QString &fileName, Layout &layout, QString *error)
{
    layout.ApplySettings();
    IniFile ini;
    ini.setFileName(fileName);
    // Saving over a file keeps what it holds beyond the layout; a file that
    // exists but cannot be read is not replaced by a layout alone.
    if (!ini.load() && QFileInfo::exists(fileName)) {
        if (error)
            *error = QStringLiteral("Не вдалося прочитати файл \"%1\".").arg(QDir::toNativeSeparators(fileName));
        return false;
    }
    write(ini, layout);
    if (ini.save())
        return true;
    if (error)
        *error = ini.errorString();
    return false;
}

} // namespace LayoutFile
