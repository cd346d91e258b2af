/*
 * Builds the blank's layout lines from a fixed catalogue and binds them to the dialog fields and
 * the page size. CreateLayoutLines walks the catalogue, creating each line as plain, X-linked or
 * Y-linked and sorting it into the front or back list. ApplySettings reads page size and lines
 * from the fields: front lines first, so the text centre comes from the fresh Fio1Line, then back
 * lines. DisplaySettings writes the other way. BuildLayout prefers the last layout file and
 * otherwise applies the fields.
 */
#include "core/layout/Layout.h"

#include "core/compose/DrawState.h"
#include "core/compose/Rounding.h"
#include "core/layout/LayoutFile.h"

#include <QFileInfo>

namespace {

enum class Link { None, X, Y };

// One row per line: a plain line names both fields, while a linked line leaves empty the field of
// the coordinate it follows and names the followed line in follows.
struct CatalogueRow
{
    LineId id;
    Link link;
    LineId follows;     // meaningful with a link only
    bool back;
    TClassNum classNum;
    int length;
    const char *xField; // for a Y-linked or plain line; empty for an X-linked line
    const char *yField; // for an X-linked or plain line; empty for a Y-linked line
};

using L = LineId;

// Each followed row comes before its followers, because a follower is built from
// line(row.follows); e.g. Back9LowerGenderLine follows AwardLine, which sits earlier and is itself
// X-linked.
constexpr CatalogueRow kCatalogue[] = {
    {L::SeriaLine, Link::None, L::SeriaLine, false, cnAll, 10, "edSeriaX", "edSeriaY"},
    {L::NumberLine, Link::Y, L::SeriaLine, false, cnAll, 32, "edNumberX", ""},
    {L::Fio1Line, Link::None, L::Fio1Line, false, cnAll, 98, "edFio1X", "edFio1Y"},
    {L::Fio2Line, Link::X, L::Fio1Line, false, cnAll, 98, "", "edFio2Y"},
    {L::LeftGenderLine9, Link::None, L::LeftGenderLine9, false, cn9, 4, "edLeftGenderX_9", "edLeftGenderY_9"},
    {L::GodLine9, Link::None, L::GodLine9, false, cn9, 7, "edGodX_9", "edGodY_9"},
    {L::LeftGenderLine11, Link::None, L::LeftGenderLine11, false, cn11, 4, "edLeftGenderX_11", "edLeftGenderY_11"},
    {L::GodLine11, Link::None, L::GodLine11, false, cn11, 7, "edGodX_11", "edGodY_11"},
    {L::RightGenderLine, Link::None, L::RightGenderLine, false, cnAll, 6, "edRightGenderX", "edRightGenderY"},
    {L::School1Line, Link::X, L::Fio1Line, false, cnAll, 98, "", "edSchool1Y"},
    {L::School2Line, Link::X, L::Fio1Line, false, cnAll, 98, "", "edSchool2Y"},
    {L::SchoolTopDopLine, Link::None, L::SchoolTopDopLine, false, cnAll, 20, "edSchoolTopDopX", "edSchoolTopDopY"},
    {L::SchoolLowDopLine, Link::None, L::SchoolLowDopLine, false, cnAll, 65, "edSchoolLowDopX", "edSchoolLowDopY"},
    {L::LeftFirstSubjLine, Link::None, L::LeftFirstSubjLine, false, cnAll, 63, "edLeftFirstSubjX", "edLeftFirstSubjY"},
    {L::LeftFirstMarkLine, Link::Y, L::LeftFirstSubjLine, false, cnAll, 30, "edLeftFirstMarkX", ""},
    {L::RightFirstSubjLine, Link::None, L::RightFirstSubjLine, false, cnAll, 63, "edRightFirstSubjX", "edRightFirstSubjY"},
    {L::RightFirstMarkLine, Link::Y, L::RightFirstSubjLine, false, cnAll, 30, "edRightFirstMarkX", ""},
    {L::LeftLastLine, Link::X, L::LeftFirstSubjLine, false, cnAll, 63, "", "edLeftLastY"},
    {L::RightLastLine, Link::X, L::RightFirstSubjLine, false, cnAll, 63, "", "edRightLastY"},
    {L::DpaFirstLine, Link::X, L::RightFirstSubjLine, false, cnAll, 63, "", "edDpaFirstY"},
    {L::BackTopGenderLine, Link::None, L::BackTopGenderLine, true, cnAll, 9, "edBackTopGenderX", "edBackTopGenderY"},
    {L::FacultFirstLine, Link::None, L::FacultFirstLine, true, cnAll, 75, "edFacultX", "edFacultFirstY"},
    {L::FacultLastYLine, Link::X, L::FacultFirstLine, true, cnAll, 75, "", "edFacultLastY"},
    {L::Get1Line, Link::None, L::Get1Line, true, cn9, 6, "edGet1X", "edGet1Y"},
    {L::Get2Line, Link::X, L::FacultFirstLine, true, cn9, 75, "", "edGet2Y"},
    {L::AwardLine, Link::X, L::FacultFirstLine, true, cn9, 49, "", "edAwardY"},
    {L::DopAwardLine, Link::None, L::DopAwardLine, true, cn9, 49, "edDopAwardX", "edDopAwardY"},
    {L::Back9LowerGenderLine, Link::Y, L::AwardLine, true, cn9, 6, "edBack9LowerGenderX", ""},
    {L::Director9Line, Link::None, L::Director9Line, true, cn9, 30, "edDirector9X", "edDirector9Y"},
    {L::RegNum9Line, Link::None, L::RegNum9Line, true, cn9, 28, "edRegNum9X", "edRegNum9Y"},
    {L::ZaLine, Link::None, L::ZaLine, true, cn11, 49, "edZaX", "edZaY"},
    {L::MedalluLine, Link::X, L::FacultFirstLine, true, cn11, 44, "", "edMedalluY"},
    {L::MedalluGenderLine, Link::None, L::MedalluGenderLine, true, cn11, 6, "edMedalluGenderX", "edMedalluGenderY"},
    {L::Award11Line, Link::None, L::Award11Line, true, cn11, 60, "edAward11X", "edAward11Y"},
    {L::DopAward11Line, Link::None, L::DopAward11Line, true, cn11, 30, "edDopAward11X", "edDopAward11Y"},
    {L::Back11LowerGenderLine, Link::None, L::Back11LowerGenderLine, true, cn11, 5, "edBack11LowerGenderX", "edBack11LowerGenderY"},
    {L::Director11Line, Link::None, L::Director11Line, true, cn11, 30, "edDirector11X", "edDirector11Y"},
    {L::RegNum11Line, Link::None, L::RegNum11Line, true, cn11, 28, "edRegNum11X", "edRegNum11Y"},
    {L::DayLine, Link::None, L::DayLine, true, cnAll, 10, "edDayX", "edDateY"},
    {L::MonthLine, Link::Y, L::DayLine, true, cnAll, 28, "edMonthX", ""},
    {L::YearLine, Link::Y, L::DayLine, true, cnAll, 7, "edYearX", ""},
};
// Both tables are tied to LineCount, so a LineId added without a row or a name fails to compile.
static_assert(std::size(kCatalogue) == LineCount);

// Indexed by the LineId value, so entries must stay in enum order; these become the lines' object
// names.
constexpr const char *kLineNames[] = {
    "SeriaLine", "NumberLine", "Fio1Line", "Fio2Line", "LeftGenderLine9", "GodLine9",
    "LeftGenderLine11", "GodLine11", "RightGenderLine", "School1Line", "School2Line",
    "SchoolTopDopLine", "SchoolLowDopLine", "LeftFirstSubjLine", "LeftFirstMarkLine",
    "RightFirstSubjLine", "RightFirstMarkLine", "LeftLastLine", "RightLastLine", "DpaFirstLine",
    "BackTopGenderLine", "FacultFirstLine", "FacultLastYLine", "Get1Line", "Get2Line",
    "AwardLine", "DopAwardLine", "Back9LowerGenderLine", "Director9Line", "RegNum9Line",
    "ZaLine", "MedalluLine", "MedalluGenderLine", "Award11Line", "DopAward11Line",
    "Back11LowerGenderLine", "Director11Line", "RegNum11Line", "DayLine", "MonthLine",
    "YearLine",
};
static_assert(std::size(kLineNames) == LineCount);

// The front lines take their fields in this order; GodLine11 comes before
// LeftGenderLine11 here although not in the catalogue.
constexpr LineId kFrontApplyOrder[] = {
    L::SeriaLine, L::NumberLine, L::Fio1Line, L::Fio2Line, L::LeftGenderLine9, L::GodLine9,
    L::GodLine11, L::LeftGenderLine11, L::RightGenderLine, L::School1Line, L::School2Line,
    L::SchoolTopDopLine, L::SchoolLowDopLine, L::LeftFirstSubjLine, L::LeftFirstMarkLine,
    L::RightFirstSubjLine, L::RightFirstMarkLine, L::LeftLastLine, L::RightLastLine,
    L::DpaFirstLine,
};

} // namespace

// An id outside the table yields an empty name instead of reading past the end.
QString lineName(LineId id)
{
    const auto index = std::size_t(id);
    return index < std::size(kLineNames) ? QString::fromLatin1(kLineNames[index]) : QString();
}

Layout::Layout(QObject *parent)
    : QObject(parent)
{
    CreateLayoutLines();
}

Layout::~Layout() = default;

void Layout::CreateLayoutLines()
{
    for (const CatalogueRow &row : kCatalogue) {
        const QString name = lineName(row.id);
        // An empty field name leaves the pointer null; every other name is looked up in m_fields.
        LayoutField *fx = *row.xField ? m_fields.field(QString::fromLatin1(row.xField)) : nullptr;
        LayoutField *fy = *row.yField ? m_fields.field(QString::fromLatin1(row.yField)) : nullptr;
        TImgLine *created = nullptr;
        switch (row.link) {
        case Link::None:
            created = new TImgLine(name, row.back, fx, fy, row.length, row.classNum, this);
            break;
        case Link::X:
            // The followed line already exists here, so the linked constructor can copy its X
            // field pointer.
            created = new TXLnkImgLine(name, row.back, &line(row.follows), fy, row.length,
                                       row.classNum, this);
            break;
        case Link::Y:
            created = new TYLnkImgLine(name, row.back, &line(row.follows), fx, row.length,
                                       row.classNum, this);
            break;
        }
        m_lines[std::size_t(row.id)] = created;
    }
    // m_lines is walked in LineId order, so both lists keep that order.
    for (TImgLine *l : m_lines)
        (l->IsBackSide() ? m_backLines : m_frontLines).append(l);
}

QList<TImgLine *> Layout::allLines() const
{
    return QList<TImgLine *>(m_lines.begin(), m_lines.end());
}

// The stored values are taken first, then the followed coordinate replaces the linked one; e.g.
// Fio2Line gets Fio1Line's X but keeps its own Y and length. The casts are needed because X() and
// Y() are not virtual.
LinePosition Layout::pos(LineId id) const
{
    const TImgLine &l = line(id);
    LinePosition p = l.storedPosition();
    if (l.kind() == TImgLine::Kind::XLinked)
        p.X = static_cast<const TXLnkImgLine &>(l).X();
    else if (l.kind() == TImgLine::Kind::YLinked)
        p.Y = static_cast<const TYLnkImgLine &>(l).Y();
    return p;
}

int Layout::computeTextCentreX() const
{
    const TImgLine &fio = line(LineId::Fio1Line);
    // Half the Fio1Line length, rounded half to even, added to its left edge: X 40 and length 98
    // give 40 + 49 = 89, while length 97 gives 48.5, rounded to 48, so 88.
    return fio.X() + roundHalfEven(fio.Length() / 2.0);
}

void Layout::ApplySettings()
{
    PageWidth = m_fields.pageWidth()->wholeValue();
    PageHeight = m_fields.pageHeight()->wholeValue();
    // The centre is computed only after the front lines are read, so it uses the new Fio1Line
    // values; the back lines do not affect it.
    for (LineId id : kFrontApplyOrder)
        line(id).SetFromEdits();
    // Without a draw state the centre is not stored anywhere.
    if (m_drawState)
        m_drawState->TextCentreX = computeTextCentreX();
    for (TImgLine *l : m_backLines)
        l->SetFromEdits();
    emit applied();
}

void Layout::DisplaySettings()
{
    m_fields.pageWidth()->setText(QString::number(PageWidth));
    m_fields.pageHeight()->setText(QString::number(PageHeight));
    for (TImgLine *l : m_lines)
        l->DisplayToEdits();
}

bool Layout::BuildLayout()
{
    // An existing remembered file is loaded instead of the fields, and true reports that; an empty
    // name or a missing file applies the fields and returns false.
    if (!LastFileName.isEmpty() && QFileInfo(LastFileName).isFile()) {
        LayoutFile::load(LastFileName, *this);
        return true;
    }
    ApplySettings();
    return false;
}

int Layout::catalogueLength(LineId id)
{
    // A linear scan of the catalogue; an id without a row gives 0.
    for (const CatalogueRow &row : kCatalogue)
        if (row.id == id)
            return row.length;
    return 0;
}

void Layout::ApplyDefaults()
{
    // ApplySettings reads only X and Y from the fields, so lengths are reset from the catalogue
    // here before applying.
    m_fields.resetAllToInitial();
    for (const CatalogueRow &row : kCatalogue)
        line(row.id).setLength(row.length);
    ApplySettings();
}
