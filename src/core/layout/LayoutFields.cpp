/*
 * Holds the layout dialog's coordinate and page-size inputs as plain text objects built from one
 * static table. Each row gives an initial value, which sets the field's starting text, and a
 * fallback, which is returned whenever the text does not parse. LayoutFields creates one
 * LayoutField per row, in table order and parented to itself, and looks up the two page-size
 * fields by name once. Readers call wholeValue or realValue; writers call setText, which signals
 * only when the text actually changes.
 */
#include "core/layout/LayoutFields.h"

#include "core/session/LocaleNumbers.h"

#include <QLocale>

namespace {

// One table row: the field's object name, its kind, the value its text starts from, and the value
// returned for unreadable text.
struct FieldRow
{
    const char *name;
    LayoutField::Kind kind;
    double initial;
    double fallback;
};

// Short aliases so that each table row fits on one line.
constexpr LayoutField::Kind X = LayoutField::Kind::X;
constexpr LayoutField::Kind Y = LayoutField::Kind::Y;
constexpr LayoutField::Kind Page = LayoutField::Kind::Page;

// Where the fallback differs from the initial value, it is deliberate: those
// are the positions of older blanks, which a cleared field brings back.
constexpr FieldRow kFieldRows[] = {
    {"edPageHeight", Page, 148, 148},
    {"edPageWidth", Page, 210, 210},
    // Front spread
    {"edSeriaY", Y, 22, 22},
    {"edSeriaX", X, 30, 30},
    {"edNumberX", X, 45, 45},
    {"edFio1Y", Y, 31, 31},
    {"edFio2Y", Y, 37, 37},
    {"edFio1X", X, 5, 5},
    {"edSchool1Y", Y, 49, 49},
    {"edSchool2Y", Y, 56, 56},
    {"edSchoolTopDopY", Y, 42, 63},
    {"edSchoolTopDopX", X, 48, 38},
    {"edSchoolLowDopY", Y, 63, 63},
    {"edSchoolLowDopX", X, 38, 38},
    {"edRightGenderY", Y, 86, 86},
    {"edRightGenderX", X, 120, 120},
    {"edLeftFirstSubjY", Y, 78, 78},
    {"edLeftLastY", Y, 138, 138},
    {"edLeftFirstSubjX", X, 5, 5},
    {"edLeftFirstMarkX", X, 73, 73},
    {"edRightFirstSubjY", Y, 17, 17},
    {"edRightLastY", Y, 77, 77},
    {"edDpaFirstY", Y, 110, 110},
    {"edRightFirstSubjX", X, 107, 107},
    {"edRightFirstMarkX", X, 175, 175},
    {"edLeftGenderY_9", Y, 42, 42},
    {"edLeftGenderX_9", X, 18, 18},
    {"edGodY_9", Y, 42, 42},
    {"edGodX_9", X, 31, 31},
    {"edLeftGenderY_11", Y, 44, 44},
    {"edLeftGenderX_11", X, 15, 15},
    {"edGodY_11", Y, 44, 44},
    {"edGodX_11", X, 83, 83},
    // Back side
    {"edBackTopGenderY", Y, 18, 18},
    {"edBackTopGenderX", X, 38, 38},
    {"edFacultFirstY", Y, 29, 29},
    {"edFacultLastY", Y, 50, 37},
    {"edFacultX", X, 14, 14},
    {"edDateY", Y, 132, 118},
    {"edDayX", X, 17, 17},
    {"edMonthX", X, 30, 30},
    {"edYearX", X, 63, 63},
    {"edDopAwardX", X, 14, 84},
    {"edDopAwardY", Y, 82, 77},
    {"edDopAward11X", X, 54, 84},
    {"edDopAward11Y", Y, 88, 77},
    {"edGet1X", X, 78, 78},
    {"edGet1Y", Y, 59, 59},
    {"edGet2Y", Y, 64, 64},
    {"edAwardY", Y, 77, 77},
    {"edBack9LowerGenderX", X, 84, 84},
    {"edDirector9X", X, 55, 38},
    {"edDirector9Y", Y, 107, 99},
    {"edRegNum9X", X, 56, 56},
    {"edRegNum9Y", Y, 122, 131},
    {"edZaX", X, 19, 19},
    {"edZaY", Y, 58, 58},
    {"edMedalluGenderX", X, 47, 47},
    {"edMedalluGenderY", Y, 64, 64},
    {"edMedalluY", Y, 70, 70},
    {"edAward11X", X, 28, 28},
    {"edAward11Y", Y, 83, 83},
    {"edBack11LowerGenderX", X, 32, 32},
    {"edBack11LowerGenderY", Y, 89, 89},
    {"edDirector11X", X, 55, 37},
    {"edDirector11Y", Y, 107, 103},
    {"edRegNum11X", X, 56, 54},
    {"edRegNum11Y", Y, 122, 131},
};

} // namespace

LayoutField::LayoutField(const QString &name, Kind kind, double initial, double fallback,
                         QObject *parent)
    : QObject(parent)
    , m_kind(kind)
    , m_initial(initial)
    , m_fallback(fallback)
{
    // The name is kept only as the object name, which name() and LayoutFields::field compare
    // against.
    setObjectName(name);
    m_text = initialText();
}

QString LayoutField::initialText() const
{
    // Y fields show one decimal place, like the spin fields that display them.
    if (m_kind == Kind::Y) {
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        // For example, an initial 22 shows as "22.0", or as "22,0" in a locale that uses a decimal
        // comma.
        return locale.toString(m_initial, 'f', 1);
    }
    // X and page fields show whole numbers; every initial value in the table is integral, so the
    // cast drops nothing.
    return QString::number(static_cast<int>(m_initial));
}

void LayoutField::setText(const QString &text)
{
    // An unchanged text emits nothing, so resetting an untouched field or writing back the same
    // position causes no textChanged.
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged(m_text);
}

int LayoutField::wholeValue() const
{
    bool ok = false;
    const int value = LocaleNumbers::parseWhole(m_text, &ok);
    // For example, edSchoolTopDopX starts as "48", but once it is cleared or made unreadable it
    // yields 38, not its initial value.
    return ok ? value : static_cast<int>(m_fallback);
}

double LayoutField::realValue() const
{
    bool ok = false;
    const double value = LocaleNumbers::parseReal(m_text, &ok);
    // The same rule holds for real values: an unreadable edDateY gives 118.0 rather than its
    // initial 132.
    return ok ? value : m_fallback;
}

LayoutFields::LayoutFields(QObject *parent)
    : QObject(parent)
{
    for (const FieldRow &row : kFieldRows) {
        // Parented to this object, so the fields are deleted with it.
        auto *f = new LayoutField(QString::fromLatin1(row.name), row.kind, row.initial,
                                  row.fallback, this);
        m_fields.append(f);
    }
    // Both names are in the table, so these pointers are set; field() gives nullptr only for names
    // the table lacks.
    m_pageWidth = field(QStringLiteral("edPageWidth"));
    m_pageHeight = field(QStringLiteral("edPageHeight"));
}

LayoutField *LayoutFields::field(const QString &name) const
{
    // A linear search in table order; the first field with the name is returned.
    for (LayoutField *f : m_fields) {
        if (f->name() == name)
            return f;
    }
    return nullptr;
}

void LayoutFields::resetAllToInitial()
{
    // Each field returns to its initial text, not its fallback, and only fields whose text differs
    // emit textChanged.
    for (LayoutField *f : m_fields)
        f->resetToInitial();
}
