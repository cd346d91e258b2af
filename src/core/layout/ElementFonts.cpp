/*
 * Builds the seven printing fonts, all Times New Roman bold, each with its own size and slant.
 * They are held in a fixed array indexed by the enum value minus one. Parallel switches over the
 * same enum give each font's default, settings-section name and menu caption. load and save walk
 * the values 1..7 in order, reading or writing one Name/Size/Bold/Italic entry per section.
 */
#include "core/layout/ElementFonts.h"

#include "core/session/IniFile.h"

namespace {

// Bold is set for every element font; only the point size and italic differ, e.g. FIO is 13 pt
// italic and School 12 pt upright.
void setSizeAndStyle(QFont &font, int pointSize, bool italic)
{
    font.setPointSize(pointSize);
    font.setBold(true);
    font.setItalic(italic);
}

} // namespace

// The base sets the family and bold; each derived constructor then applies its own size and slant.
TDtkFont::TDtkFont()
    : QFont(QStringLiteral("Times New Roman"))
{
    setBold(true);
}

TFontSeriaNumb::TFontSeriaNumb() { setSizeAndStyle(*this, 11, false); }
TFontFIO::TFontFIO() { setSizeAndStyle(*this, 13, true); }
TFontSchool::TFontSchool() { setSizeAndStyle(*this, 12, false); }
TFontSubjMark::TFontSubjMark() { setSizeAndStyle(*this, 12, true); }
TFontBackSide::TFontBackSide() { setSizeAndStyle(*this, 12, true); }
TFontFacults::TFontFacults() { setSizeAndStyle(*this, 12, true); }
TFontAwardSubj::TFontAwardSubj() { setSizeAndStyle(*this, 12, true); }

ElementFonts::ElementFonts()
{
    resetAll();
}

QFont ElementFonts::defaultFont(ElementFont which)
{
    switch (which) {
    case ElementFont::SeriaNumb: return TFontSeriaNumb();
    case ElementFont::FIO: return TFontFIO();
    case ElementFont::School: return TFontSchool();
    case ElementFont::SubjMark: return TFontSubjMark();
    case ElementFont::BackSide: return TFontBackSide();
    case ElementFont::Facults: return TFontFacults();
    case ElementFont::AwardSubj: return TFontAwardSubj();
    }
    // Reached only for a value outside the named enumerators, such as an unchecked integer cast;
    // it falls back to the plain base font.
    return TDtkFont();
}

QString ElementFonts::sectionName(ElementFont which)
{
    switch (which) {
    case ElementFont::SeriaNumb: return QStringLiteral("FontSeriaNumb");
    case ElementFont::FIO: return QStringLiteral("FontFIO");
    case ElementFont::School: return QStringLiteral("FontSchool");
    case ElementFont::SubjMark: return QStringLiteral("FontSubjMark");
    case ElementFont::BackSide: return QStringLiteral("FontBackSide");
    case ElementFont::Facults: return QStringLiteral("FontFacults");
    case ElementFont::AwardSubj: return QStringLiteral("FontAwardSubj");
    }
    return {};
}

QString ElementFonts::menuCaption(ElementFont which)
{
    switch (which) {
    case ElementFont::SeriaNumb: return QStringLiteral("Серія та номер документа...");
    case ElementFont::FIO: return QStringLiteral("Прізвище, ім'я та по батькові...");
    case ElementFont::School: return QStringLiteral("Назва навчального закладу...");
    case ElementFont::SubjMark: return QStringLiteral("Предмети та оцінки...");
    case ElementFont::BackSide: return QStringLiteral("Решта задньої сторінки...");
    case ElementFont::Facults: return QStringLiteral("Факультативи...");
    case ElementFont::AwardSubj: return QStringLiteral("Предмети для Похвальної грамоти...");
    }
    return {};
}

void ElementFonts::setFont(ElementFont which, const QFont &font)
{
    m_fonts[index(which)] = font;
}

void ElementFonts::resetAll()
{
    // Counts 1..7 and stores at n - 1, the same mapping as index(), so slot 0 holds SeriaNumb.
    for (int n = 1; n <= ElementFontCount; ++n)
        m_fonts[std::size_t(n - 1)] = defaultFont(ElementFont(n));
}

void ElementFonts::load(const IniFile &ini)
{
    for (int n = 1; n <= ElementFontCount; ++n) {
        const auto which = ElementFont(n);
        // Each entry is read against that element's own default, so a missing section or key
        // yields the default rather than the font held before.
        m_fonts[index(which)] = readFontEntry(ini, sectionName(which), defaultFont(which));
    }
}

void ElementFonts::save(IniFile &ini) const
{
    for (int n = 1; n <= ElementFontCount; ++n) {
        const auto which = ElementFont(n);
        writeFontEntry(ini, sectionName(which), font(which));
    }
}

QFont readFontEntry(const IniFile &ini, const QString &section, const QFont &defaults)
{
    QFont font = defaults;
    // Each key falls back to the matching attribute of defaults, so a section holding only Size
    // keeps the default face, bold and italic.
    font.setFamily(ini.readString(section, QStringLiteral("Name"), defaults.family()));
    const int size = ini.readInteger(section, QStringLiteral("Size"), defaults.pointSize());
    // A size of zero or less cannot make a font; the entry's size is ignored then.
    font.setPointSize(size > 0 ? size : defaults.pointSize());
    font.setBold(ini.readBool(section, QStringLiteral("Bold"), defaults.bold()));
    font.setItalic(ini.readBool(section, QStringLiteral("Italic"), defaults.italic()));
    return font;
}

void writeFontEntry(IniFile &ini, const QString &section, const QFont &font)
{
    // All four keys are written each time, so readFontEntry reads the font back without falling
    // back to defaults.
    ini.writeString(section, QStringLiteral("Name"), font.family());
    ini.writeInteger(section, QStringLiteral("Size"), font.pointSize());
    ini.writeBool(section, QStringLiteral("Bold"), font.bold());
    ini.writeBool(section, QStringLiteral("Italic"), font.italic());
}
