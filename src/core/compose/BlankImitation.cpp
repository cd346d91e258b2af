/*
 * Draws the preview's grey imitation of the pre-printed blank in bold silver Times New Roman. Its
 * phrases and table rules are placed from the session layout's line positions for the current
 * class and side. DrawBlank clears the preview sheet, updates the line visibility of both sides,
 * then imitates the side the options show. drawFrontImitation and drawBackImitation draw only
 * texts and rules, and touch no visibility. Each table's row pitch is derived from its first and
 * last layout lines, and the attestation table's pitch is computed again to place the input memo.
 * Pixel sizes come from a DrawState, either the canvas's or the session's.
 */
#include "core/compose/BlankImitation.h"

#include "core/compose/Canvas.h"
#include "core/compose/DrawState.h"
#include "core/compose/LineVisibility.h"
#include "core/compose/Primitives.h"
#include "core/compose/Rounding.h"
#include "core/session/Session.h"


namespace {

const QColor kSilver(192, 192, 192);

// Pitch of a table whose first and last rows are layout lines; single
// precision like the rest of the row arithmetic.
float tablePitch(double firstY, double lastY, int intervals)
{
    return float((lastY - firstY) / intervals);
}

} // namespace

BlankImitation::BlankImitation(Session &session)
    : m_session(session)
    , m_layout(session.layout)
    , m_options(session.options)
{
}

QSize BlankImitation::previewSheetSize(const Layout &layout, const DrawState &s)
{
    // Millimetres times pixels per millimetre, then rounded with roundHalfEven. For example, a 210
    // mm width at 4 px/mm gives 840.
    return {roundHalfEven(layout.PageWidth * double(s.PixelsPerMmX)),
            roundHalfEven(layout.PageHeight * double(s.PixelsPerMmY))};
}

LinePosition BlankImitation::pos(LineId id) const
{
    return m_layout.pos(id);
}

void BlankImitation::applyGreyStyle(Canvas &canvas, int screenPixelHeight)
{
    // The size converts screen pixels to points as px × 72 / dpi. For example, the front's 14 px
    // at 96 dpi is 10.5 pt.
    QFont font(QStringLiteral("Times New Roman"));
    font.setBold(true);
    // The blank's true size: its height in pixels of a preview at zoom 1. The
    // preview's canvas shows it at the paper's scale like the data.
    font.setPointSizeF(screenPixelHeight * 72.0 / canvas.drawState().ScreenPixelsPerInch);
    canvas.setFont(font);
    canvas.setColor(kSilver);
    // The blank-caption role marks every following grey text as the blank's own rather than data,
    // for a canvas that checks the page.
    canvas.setTextRole(TextRole::blankCaption());
}

void BlankImitation::DrawBlank(Canvas &blankLayer)
{
    const QSize size = previewSheetSize(m_layout, blankLayer.drawState());
    blankLayer.eraseRect(0, 0, size.width(), size.height());
    // Both sides' visibility is updated before a side is chosen, the front as if the blank were
    // hidden. DrawFrontBlank then updates the front again with BlankShown, and that second call
    // decides the final state.
    UpdateFrontLinesVisibility(m_session.layout, m_options, false);
    UpdateBackLinesVisibility(m_session.layout, m_options);
    if (m_options.BackSide)
        DrawBackBlank(blankLayer);
    else
        DrawFrontBlank(blankLayer);
}

void BlankImitation::DrawFrontBlank(Canvas &blankLayer)
{
    // This draws over whatever the layer holds; only DrawBlank erases the layer first.
    UpdateFrontLinesVisibility(m_session.layout, m_options, m_options.BlankShown);
    drawFrontImitation(blankLayer);
}

void BlankImitation::DrawBackBlank(Canvas &blankLayer)
{
    UpdateBackLinesVisibility(m_session.layout, m_options);
    drawBackImitation(blankLayer);
}

void BlankImitation::drawFrontImitation(Canvas &canvas) const
{
    // The grey style must be set before the texts, since each text is drawn in the canvas's
    // current font and colour.
    applyGreyStyle(canvas, FrontFontHeight);
    drawFrontClassTexts(canvas);
    drawFrontCommonTexts(canvas);
    drawFrontRules(canvas);
}

void BlankImitation::drawFrontClassTexts(Canvas &canvas) const
{
    const LinePosition fio = pos(LineId::Fio1Line);
    // cn9 and cn11_Old share the class-9 gender and year lines and differ only in the two titles.
    // Any other class draws no class texts.
    switch (m_options.CurrentClass) {
    case cn9:
    case cn11_Old: {
        const bool old = m_options.CurrentClass == cn11_Old;
        TextOutCentred(canvas, old ? QStringLiteral("ДОДАТОК ДО АТЕСТАТА")
                                   : QStringLiteral("ДОДАТОК ДО СВІДОЦТВА"), 13);
        TextOutCentred(canvas, old ? QStringLiteral("про повну загальну середню освіту")
                                   : QStringLiteral("про здобуття базової середньої освіти"), 18);
        const LinePosition gender = pos(LineId::LeftGenderLine9);
        const LinePosition year = pos(LineId::GodLine9);
        TextOutMm(canvas, fio.X, QStringLiteral("закінчи"), gender.Y);
        // The two phrases sit 7 mm left and 8 mm right of the year line's X, around whatever is
        // drawn on that line.
        TextOutMm(canvas, year.X - 7, QStringLiteral("у 20"), year.Y);
        TextOutMm(canvas, year.X + 8, QStringLiteral("році"), year.Y);
        break;
    }
    case cn11: {
        TextOutCentred(canvas, QStringLiteral("ДОДАТОК ДО СВІДОЦТВА"), 13);
        TextOutCentred(canvas, QStringLiteral("про здобуття повної загальної середньої освіти"), 18);
        const LinePosition gender = pos(LineId::LeftGenderLine11);
        const LinePosition year = pos(LineId::GodLine11);
        TextOutMm(canvas, fio.X, QStringLiteral("здобу"), gender.Y);
        TextOutMm(canvas, gender.X + 6, QStringLiteral("повну загальну середню освіту"), gender.Y);
        TextOutMm(canvas, year.X - 7, QStringLiteral("в 20"), year.Y);
        TextOutMm(canvas, year.X + 8, QStringLiteral("році у"), year.Y);
        break;
    }
    default:
        break;
    }
}

void BlankImitation::drawFrontCommonTexts(Canvas &canvas) const
{
    const LinePosition seria = pos(LineId::SeriaLine);
    const LinePosition fio = pos(LineId::Fio1Line);
    const LinePosition leftSubj = pos(LineId::LeftFirstSubjLine);
    const LinePosition leftMark = pos(LineId::LeftFirstMarkLine);
    const LinePosition rightSubj = pos(LineId::RightFirstSubjLine);
    const LinePosition rightMark = pos(LineId::RightFirstMarkLine);
    const LinePosition passed = pos(LineId::RightGenderLine);

    // This label goes 1 mm past X + L of the series line.
    TextOutMm(canvas, seria.X + seria.L + 1, QStringLiteral("№"), seria.Y);
    // The left page's header sits at fixed heights on every blank.
    TextOutMm(canvas, fio.X, QStringLiteral("з такими результатами:"), 67);
    TextOutMm(canvas, leftSubj.X + 18, QStringLiteral("назва предмета"), 72);
    TextOutMm(canvas, leftMark.X + 12, QStringLiteral("бал"), 72);
    // The right page's phrases are offsets from RightGenderLine's Y: the next one 4 mm below, and
    // the column heads 18 mm below.
    TextOutMm(canvas, rightSubj.X, QStringLiteral("Пройш"), passed.Y);
    TextOutMm(canvas, passed.X + 8, QStringLiteral("державну підсумкову атестацію"), passed.Y);
    TextOutMm(canvas, rightSubj.X, QStringLiteral("з таких предметів:"), passed.Y + 4);
    TextOutMm(canvas, rightSubj.X + 18, QStringLiteral("назва предмета"), passed.Y + 18);
    TextOutMm(canvas, rightMark.X + 12, QStringLiteral("бал"), passed.Y + 18);
}

void BlankImitation::drawFrontRules(Canvas &canvas) const
{
    drawTableRules(canvas, LineId::LeftFirstSubjLine, LineId::LeftFirstMarkLine, LineId::LeftLastLine);
    drawTableRules(canvas, LineId::RightFirstSubjLine, LineId::RightFirstMarkLine, LineId::RightLastLine);
    drawDpaRules(canvas);
}

// Twelve rows: row 0 and the subject rule of row 11 are the layout lines themselves.
void BlankImitation::drawTableRules(Canvas &canvas, LineId subj, LineId mark, LineId last) const
{
    const LinePosition first = pos(subj);
    const LinePosition markCol = pos(mark);
    const float pitch = tablePitch(first.Y, pos(last).Y, 11);
    for (int k = 1; k <= 11; ++k) {
        // The subject column gets rules only up to k = 10, while the mark column gets all eleven.
        // For example, rows from 80 to 135 give pitch 5 and rules at 85, 90, …, 135.
        const double y = first.Y + k * double(pitch);
        if (k <= 10)
            HorzLineMm(canvas, {first.X, first.L, y});
        HorzLineMm(canvas, {markCol.X, markCol.L, y});
    }
}

// Six rows ending level with the left page's last row.
void BlankImitation::drawDpaRules(Canvas &canvas) const
{
    const LinePosition subj = pos(LineId::RightFirstSubjLine);
    const LinePosition mark = pos(LineId::RightFirstMarkLine);
    const double lastY = pos(LineId::LeftLastLine).Y;
    // The table is anchored at its bottom: startY lies five pitches above LeftLastLine, so the
    // last rule falls on that line. For example, DpaFirstLine at 170 and LeftLastLine at 195 give
    // pitch 5 and startY 170.
    const float pitch = tablePitch(pos(LineId::DpaFirstLine).Y, lastY, 5);
    const double startY = lastY - 5 * double(pitch);
    // Row 0 gets only the mark column's rule; rows 1 to 5 get both columns.
    HorzLineMm(canvas, {mark.X, mark.L, startY});
    for (int k = 1; k <= 5; ++k) {
        const double y = startY + k * double(pitch);
        HorzLineMm(canvas, {subj.X, subj.L, y});
        HorzLineMm(canvas, {mark.X, mark.L, y});
    }
}

QPoint BlankImitation::dpaMemoTopLeft() const
{
    const DrawState &s = m_session.drawState;
    const double lastY = pos(LineId::LeftLastLine).Y;
    // This repeats drawDpaRules's arithmetic so the memo's top sits 5 mm above the table's first
    // rule. The conversion uses the session's DrawState, not a canvas's. For example, startY 170
    // at 4 px/mm gives (170 − 5) × 4 = 660.
    const float pitch = tablePitch(pos(LineId::DpaFirstLine).Y, lastY, 5);
    const double startY = lastY - 5 * double(pitch);
    return {roundHalfEven(pos(LineId::RightFirstSubjLine).X * double(s.PixelsPerMmX)),
            roundHalfEven((startY - 5) * double(s.PixelsPerMmY))};
}

void BlankImitation::drawBackImitation(Canvas &canvas) const
{
    applyGreyStyle(canvas, BackFontHeight);
    drawElectiveRules(canvas);

    // The width is measured after the grey style is set, so it is in the blank's font.
    const int registrationWidth = textWidthMm(canvas, QStringLiteral("Реєстраційний номер"));
    const LinePosition facult = pos(LineId::FacultFirstLine);
    const LinePosition topGender = pos(LineId::BackTopGenderLine);
    TextOutMm(canvas, facult.X, QStringLiteral("Успішно засвої"), topGender.Y);
    // This phrase starts 1 mm past the end of the top gender line, where the data's gender ending
    // goes.
    TextOutMm(canvas, topGender.X + topGender.L + 1, QStringLiteral("програму факультативних"),
              topGender.Y);
    TextOutMm(canvas, facult.X, QStringLiteral("курсів:"), topGender.Y + 4);

    // Other classes get only the electives' phrase and the date phrases.
    if (m_options.CurrentClass == cn9)
        drawBackTexts9(canvas, registrationWidth);
    else if (m_options.CurrentClass == cn11 || m_options.CurrentClass == cn11_Old)
        drawBackTexts11(canvas, registrationWidth);

    const LinePosition month = pos(LineId::MonthLine);
    const LinePosition year = pos(LineId::YearLine);
    // The two date phrases go 1 mm past the ends of the month and year lines.
    TextOutMm(canvas, month.X + month.L + 1, QStringLiteral("20"), month.Y);
    TextOutMm(canvas, year.X + year.L + 1, QStringLiteral("р."), year.Y);
}

// Five rows: rows 0 and 4 are the layout lines themselves.
void BlankImitation::drawElectiveRules(Canvas &canvas) const
{
    // In double, as the electives themselves are drawn, so rule and text meet.
    const LinePosition first = pos(LineId::FacultFirstLine);
    const double pitch = (pos(LineId::FacultLastYLine).Y - first.Y) / 4;
    // Only k = 1 to 3 are drawn. For example, rows from 29 to 50.3 give rules at 34.325, 39.65 and
    // 44.975.
    for (int k = 1; k <= 3; ++k)
        HorzLineMm(canvas, {first.X, first.L, first.Y + k * pitch});
}

void BlankImitation::drawBackTexts9(Canvas &canvas, int registrationWidthMm) const
{
    const int left = pos(LineId::FacultFirstLine).X;
    const LinePosition award = pos(LineId::AwardLine);
    const LinePosition director = pos(LineId::Director9Line);
    const LinePosition regNum = pos(LineId::RegNum9Line);
    TextOutMm(canvas, left, QStringLiteral("За високі досягнення у навчанні одержа"),
              pos(LineId::Get1Line).Y);
    // The award phrases hang off AwardLine: one row 5 mm above and one 9 mm below, with the ending
    // phrase 1 mm past the line's end.
    TextOutMm(canvas, award.X, QStringLiteral("За особливі досягнення у вивченні"), award.Y - 5);
    TextOutMm(canvas, award.X + award.L + 1, QStringLiteral("нагороджен"), award.Y);
    TextOutMm(canvas, award.X, QStringLiteral("Похвальною грамотою"), award.Y + 9);
    // The two director captions are italic and 4 mm apart, with the lower one on the director
    // line.
    drawItalic(canvas, left, QStringLiteral("Керівник"), director.Y - 4);
    drawItalic(canvas, left, QStringLiteral("закладу освіти"), director.Y);
    // The label's right edge lands 1 mm left of the registration line's X. For example, a line at
    // 120 and a 38 mm label put the label's start at 81.
    TextOutMm(canvas, regNum.X - registrationWidthMm - 1, QStringLiteral("Реєстраційний номер"),
              regNum.Y);
}

void BlankImitation::drawBackTexts11(Canvas &canvas, int registrationWidthMm) const
{
    const int left = pos(LineId::FacultFirstLine).X;
    const LinePosition za = pos(LineId::ZaLine);
    const LinePosition medal = pos(LineId::MedalluLine);
    const double award11Y = pos(LineId::Award11Line).Y;
    const double lowerGenderY = pos(LineId::Back11LowerGenderLine).Y;
    const LinePosition director = pos(LineId::Director11Line);
    const LinePosition regNum = pos(LineId::RegNum11Line);
    TextOutMm(canvas, left, QStringLiteral("За"), za.Y);
    TextOutMm(canvas, za.X + za.L + 1, QStringLiteral("досягнення у"), za.Y);
    TextOutMm(canvas, left, QStringLiteral("навчанні нагороджен"), pos(LineId::MedalluGenderLine).Y);
    TextOutMm(canvas, medal.X + medal.L + 1, QStringLiteral("медаллю"), medal.Y);
    // On the class-11 back, the award phrases step 6 mm from Award11Line and from the lower gender
    // line.
    TextOutMm(canvas, left, QStringLiteral("За особливі досягнення у"), award11Y - 6);
    TextOutMm(canvas, left, QStringLiteral("вивченні"), award11Y);
    TextOutMm(canvas, left, QStringLiteral("нагороджен"), lowerGenderY);
    TextOutMm(canvas, left, QStringLiteral("Похвальною грамотою"), lowerGenderY + 6);
    drawItalic(canvas, left, QStringLiteral("Керівник"), director.Y - 4);
    drawItalic(canvas, left, QStringLiteral("закладу освіти"), director.Y);
    TextOutMm(canvas, regNum.X - registrationWidthMm - 1, QStringLiteral("Реєстраційний номер"),
              regNum.Y);
}

void BlankImitation::drawItalic(Canvas &canvas, int xMm, const QString &text, double yMm)
{
    // Italic is turned on for one text and then off again, so the font is left upright while its
    // other settings stay.
    QFont font = canvas.font();
    font.setItalic(true);
    canvas.setFont(font);
    TextOutMm(canvas, xMm, text, yMm);
    font.setItalic(false);
    canvas.setFont(font);
}

// Re-measured at every drawing, so the gap before the line holds at any zoom.
int BlankImitation::textWidthMm(Canvas &canvas, const QString &text)
{
    const DrawState &s = canvas.drawState();
    // Screen units per millimetre come from PixelsPerMmX, and printer units from the X dpi / 25.4;
    // 600 dpi, for example, is about 23.6 dots per mm. A non-positive scale returns 0 instead of
    // dividing.
    const double unitsPerMm = s.DrawMode == DrawState::Screen ? double(s.PixelsPerMmX)
                                                              : s.PrinterDpiX / 25.4;
    if (unitsPerMm <= 0)
        return 0;
    // The screen measures a fractional width because the preview places text at the paper's scale.
    // The result rounds to whole millimetres, so 38.4 gives 38.
    const double width = s.DrawMode == DrawState::Screen ? canvas.textWidthF(text) : canvas.textWidth(text);
    return roundHalfEven(width / unitsPerMm);
}
