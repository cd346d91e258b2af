#pragma once

#include <QFont>
#include <QString>

#include <array>

class IniFile;

// Every group of printed data has a font of its own; the number is the
// group's identity in the font menu and in the settings file.
enum class ElementFont { SeriaNumb = 1, FIO, School, SubjMark, BackSide, Facults, AwardSubj };

constexpr int ElementFontCount = 7;
// In the font menu, the value that stands for all seven fonts at once.
constexpr int AllElementFonts = -1;

// A printing font: Times New Roman, bold, black. Colour is not a font
// attribute here; the composition draws element texts in black.
class TDtkFont : public QFont
{
public:
    TDtkFont();
};

class TFontSeriaNumb : public TDtkFont { public: TFontSeriaNumb(); };
class TFontFIO : public TDtkFont { public: TFontFIO(); };
class TFontSchool : public TDtkFont { public: TFontSchool(); };
class TFontSubjMark : public TDtkFont { public: TFontSubjMark(); };
class TFontBackSide : public TDtkFont { public: TFontBackSide(); };
class TFontFacults : public TDtkFont { public: TFontFacults(); };
class TFontAwardSubj : public TDtkFont { public: TFontAwardSubj(); };

// The seven element fonts of one run.
class ElementFonts
{
public:
    ElementFonts();

    // n = 1..7 names an element font; anything else does not.
    static bool isElementFont(int n) { return n >= 1 && n <= ElementFontCount; }

    const QFont &font(ElementFont which) const { return m_fonts[index(which)]; }
    // The element font takes face, size and style of the given font.
    void setFont(ElementFont which, const QFont &font);
    // All seven back to their defaults.
    void resetAll();

    static QFont defaultFont(ElementFont which);
    static QString sectionName(ElementFont which);   // "FontSeriaNumb" ...
    static QString menuCaption(ElementFont which);   // "Серія та номер документа..." ...

    // All seven entries, in the settings order SeriaNumb .. AwardSubj.
    void load(const IniFile &ini);
    void save(IniFile &ini) const;

private:
    static std::size_t index(ElementFont which) { return std::size_t(int(which) - 1); }
    std::array<QFont, ElementFontCount> m_fonts;
};

// One font entry (Name, Size, Bold, Italic) of an INI section. Missing keys
// take the given defaults; a size that is not a positive whole number keeps
// the default size.
QFont readFontEntry(const IniFile &ini, const QString &section, const QFont &defaults);
void writeFontEntry(IniFile &ini, const QString &section, const QFont &font);
