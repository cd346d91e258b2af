/*
 * Redraws one school-name line of the preview after its panel field is edited, and clears the
 * bands of all four such lines. liveSchoolLine turns a field tag into a layout line only when the
 * current class and side print that name. RedrawSchoolLine erases the previous text with the same
 * alignment it was drawn in, then draws the new one. Both functions run inside a scope that swaps
 * in the school font and puts the canvas's own font back on return.
 */
#include "core/compose/SchoolLineRedraw.h"

#include "core/compose/Canvas.h"
#include "core/compose/DrawState.h"
#include "core/compose/Primitives.h"
#include "core/compose/ScreenErasing.h"
#include "core/session/Session.h"

namespace {

// The table is indexed by the tag's last digit, so tag 112 gives School2Line and tag 93 gives
// SchoolLowDopLine.
constexpr LineId kLineByDigit[] = {LineId::SchoolTopDopLine, LineId::School1Line, LineId::School2Line,
                                   LineId::SchoolLowDopLine};

// The two main lines are centred on the text centre, while the extra lines are left-aligned at
// their layout X.
bool isMainLine(LineId line)
{
    return line == LineId::School1Line || line == LineId::School2Line;
}

// Keeps the canvas's font across the drawing in the school font.
class SchoolFontScope
{
public:
    SchoolFontScope(Canvas &canvas, const Session &session)
        : m_canvas(canvas)
        , m_saved(canvas.font())
    {
        ApplyFontToCanvas(canvas, session.fonts.font(ElementFont::School));
    }
    ~SchoolFontScope() { m_canvas.setFont(m_saved); }
    SchoolFontScope(const SchoolFontScope &) = delete;
    SchoolFontScope &operator=(const SchoolFontScope &) = delete;

private:
    Canvas &m_canvas;
    QFont m_saved;
};

} // namespace

std::optional<LineId> liveSchoolLine(const Session &session, int tag)
{
    const CompositionOptions &o = session.options;
    const bool grade9Field = tag >= 90 && tag <= 93;
    const bool grade11Field = tag >= 110 && tag <= 113;
    const bool grade9Shown = o.CurrentClass == cn9 || o.CurrentClass == cn11_Old;
    // A tag such as 95 lies in neither range and returns here, so kLineByDigit is only ever
    // indexed from 0 to 3.
    if (!(grade9Field && grade9Shown) && !(grade11Field && o.CurrentClass == cn11))
        return std::nullopt;
    // The name is printed on the front spread only, and not at all while the
    // partial printing leaves it out.
    if (o.BackSide || !o.PrintSchoolName)
        return std::nullopt;
    return kLineByDigit[tag % 10];
}

void RedrawSchoolLine(Canvas &canvas, const Session &session, int tag, QString &lineBeforeEdit,
                      const QString &text)
{
    const std::optional<LineId> line = liveSchoolLine(session, tag);
    if (!line)
        return;
    // The school font is set before erasing because the erase box is measured with the canvas's
    // current font.
    const SchoolFontScope font(canvas, session);
    const LinePosition pos = session.layout.pos(*line);
    if (isMainLine(*line)) {
        EraseTextCentred(canvas, canvas.drawState().TextCentreX, lineBeforeEdit, pos.Y);
        // lineBeforeEdit takes the new text between the erase and the draw, so the next edit rubs
        // out exactly what is drawn now.
        lineBeforeEdit = text;
        TextOutCentred(canvas, text, pos.Y);
    } else {
        EraseTextLeft(canvas, pos.X, lineBeforeEdit, pos.Y);
        lineBeforeEdit = text;
        TextOutMm(canvas, pos.X, text, pos.Y);
    }
}

void EraseSchoolBands(Canvas &canvas, const Session &session)
{
    const SchoolFontScope font(canvas, session);
    // Each band spans the whole page width, whatever text it held.
    for (LineId line : kLineByDigit)
        EraseBand(canvas, 0, session.layout.PageWidth, session.layout.pos(line).Y);
}
