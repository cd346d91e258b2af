/*
 * Draws one graduate's back-side data onto a given canvas, placing each element relative to a
 * layout line looked up in the session. DrawBackData is the entry point. It sets the back-side
 * font, then draws the school's director and issue date. Only when a pupil is selected does it go
 * on to the electives, the class-specific awards and the registration number, each gated by its
 * own option. Every group setter first stores m_element, so the text roles handed to the canvas
 * name the group being drawn. In this file, m_found gains bars only through NoteContinuationBar in
 * DrawContinuedText.
 */
#include "core/compose/BackSide.h"

#include "core/compose/Canvas.h"
#include "core/compose/LineVisibility.h"
#include "core/compose/MarkWording.h"
#include "core/compose/Primitives.h"
#include "core/session/Session.h"
#include "core/layout/ElementFonts.h"

BackSide::BackSide(const Session &session, Canvas &canvas, const CompositionFindings &previous)
    : m_session(session)
    , m_canvas(canvas)
    , m_found(previous)
{
    // The previous findings carry over, such as the attestation status, but the bars start empty.
    // That way only bars reported by this drawing come back, and ApplyFindings does not set stale
    // ones again.
    m_found.Bars.clear();
}

void BackSide::useFont(ElementFont font)
{
    ApplyFontToCanvas(m_canvas, m_session.fonts.font(font));
    // Element texts are black, also on a canvas that had the grey blank drawn first.
    m_canvas.setColor(Qt::black);
}

void BackSide::drawOnLine(const QString &text, LineId line)
{
    const LinePosition at = m_session.layout.pos(line);
    // The role carries the line's position, so a canvas that checks the page can compare the text
    // with the line it belongs to.
    m_canvas.setTextRole(TextRole::onLinePos(m_element, at));
    TextOutMm(m_canvas, at.X + 1, text, at.Y);
}

// A gender ending completes a word the blank has printed: what limits it is
// the blank's next word, not its short line.
void BackSide::drawEnding(const QString &text, LineId line)
{
    const LinePosition at = m_session.layout.pos(line);
    // A free role passes no line position, only the element, so a checking canvas does not bound
    // the ending by this line.
    m_canvas.setTextRole(TextRole::free(m_element));
    TextOutMm(m_canvas, at.X + 1, text, at.Y);
}

void BackSide::drawInSpan(const QString &text, LineId line)
{
    const LinePosition at = m_session.layout.pos(line);
    m_canvas.setTextRole(TextRole::onLinePos(m_element, at, TextRole::Centred));
    TextOutInSpan(m_canvas, at, text);
}

void BackSide::DrawBackData()
{
    const CompositionOptions &options = m_session.options;
    useFont(ElementFont::BackSide);
    if (options.PrintChief)
        drawDirector();
    if (options.PrintDateRegNum)
        drawIssueDate();

    // The director and the date belong to the school, so they show before any import.
    const TPupil *pupil = m_session.graduates.selectedPupil();
    if (!pupil)
        return;
    if (options.PrintFacults)
        drawElectives(*pupil);
    // Class 9 and the two class-11 variants use different lines for awards and the registration
    // number. Any other class gets nothing beyond the electives.
    if (options.CurrentClass == cn9) {
        if (options.PrintAwards)
            drawAwards9(*pupil);
        if (options.PrintDateRegNum)
            drawRegistrationNumber(*pupil, LineId::RegNum9Line);
    } else if (options.CurrentClass == cn11 || options.CurrentClass == cn11_Old) {
        if (options.PrintAwards)
            drawAwards11(*pupil);
        if (options.PrintDateRegNum)
            drawRegistrationNumber(*pupil, LineId::RegNum11Line);
    }
}

void BackSide::drawDirector()
{
    m_element = PrintedElement::Chief;
    // Every class other than cn9 uses the class-11 director line, not just cn11 and cn11_Old.
    const LineId line = m_session.options.CurrentClass == cn9 ? LineId::Director9Line
                                                              : LineId::Director11Line;
    drawOnLine(m_session.shared.Director, line);
}

void BackSide::drawIssueDate()
{
    m_element = PrintedElement::DateRegNum;
    const QDate date = m_session.shared.IssueDate;
    // An invalid date gives empty day and year texts, while MonthWord still receives the date. A
    // valid day 5 prints as "05", and a year whose last two digits are 7 prints as "07".
    const QString day = date.isValid() ? QStringLiteral("%1").arg(date.day(), 2, 10, QChar(u'0'))
                                       : QString();
    const QString year = date.isValid() ? QStringLiteral("%1").arg(date.year() % 100, 2, 10, QChar(u'0'))
                                        : QString();
    drawInSpan(day, LineId::DayLine);
    drawInSpan(MonthWord(date), LineId::MonthLine);
    // The year goes after its line's start like other on-line texts, whereas the day and month are
    // centred in their spans.
    drawOnLine(year, LineId::YearLine);
}

void BackSide::drawElectives(const TPupil &pupil)
{
    m_element = PrintedElement::Facults;
    useFont(ElementFont::Facults);
    const Layout &layout = m_session.layout;
    const LinePosition first = layout.pos(LineId::FacultFirstLine);
    m_canvas.setTextRole(TextRole::onLinePos(m_element, first));
    // Kept in double like the layout's millimetres; only the front's row pitch
    // is single. With rows from 29 to 50.3 mm a single pitch would put the
    // third elective a dot higher at 254 dpi.
    const double pitch = (layout.pos(LineId::FacultLastYLine).Y - first.Y) / 4;
    // The five rows run from FacultFirstLine to FacultLastYLine. With rows from 29 to 50.3 mm the
    // pitch is 5.325, so the rows sit at 29, 34.325, 39.65, 44.975 and 50.3. QList::value gives an
    // empty string past the end, so a pupil with fewer electives draws empty texts on the
    // remaining rows.
    for (int i = 0; i < 5; ++i)
        TextOutMm(m_canvas, first.X + 1, pupil.Facults.value(i), first.Y + i * pitch);
    // The back-side font comes back before the ending, because the ending completes the blank's
    // phrase rather than an elective.
    useFont(ElementFont::BackSide);
    // The gender ending is drawn only when the first elective is non-empty.
    if (!pupil.Facults.value(0).isEmpty())
        drawEnding(PastVerbEnding(pupil.IsFemale), LineId::BackTopGenderLine);
}

void BackSide::drawAwards9(const TPupil &pupil)
{
    m_element = PrintedElement::Awards;
    // The ending appears only when Get has text, but Get itself is drawn on Get2Line even when it
    // is empty.
    if (!pupil.Get.isEmpty())
        drawEnding(PastVerbEnding(pupil.IsFemale), LineId::Get1Line);
    drawOnLine(pupil.Get, LineId::Get2Line);
    // The award may span several lines via "*". The ending after it is also drawn in the AwardSubj
    // font, because the back-side font returns only after the ending.
    if (!pupil.Award.isEmpty()) {
        useFont(ElementFont::AwardSubj);
        DrawContinuedText(pupil.Award, LineId::AwardLine, LineId::DopAwardLine);
        drawEnding(AdjectiveEnding(pupil.IsFemale), LineId::Back9LowerGenderLine);
        useFont(ElementFont::BackSide);
    }
}

void BackSide::drawAwards11(const TPupil &pupil)
{
    m_element = PrintedElement::Awards;
    drawOnLine(pupil.Get, LineId::ZaLine);
    // The medal's ending needs both a medal text and the ShowMedalGenderEnding option. The medal
    // itself is centred on its line regardless.
    if (!pupil.Medal.isEmpty() && m_session.options.ShowMedalGenderEnding)
        drawEnding(AdjectiveEnding(pupil.IsFemale), LineId::MedalluGenderLine);
    drawInSpan(pupil.Medal, LineId::MedalluLine);
    if (!pupil.Award.isEmpty()) {
        useFont(ElementFont::AwardSubj);
        DrawContinuedText(pupil.Award, LineId::Award11Line, LineId::DopAward11Line);
        drawEnding(AdjectiveEnding(pupil.IsFemale), LineId::Back11LowerGenderLine);
        useFont(ElementFont::BackSide);
    }
}

void BackSide::drawRegistrationNumber(const TPupil &pupil, LineId line)
{
    m_element = PrintedElement::DateRegNum;
    // The font is set here so the number's font does not depend on which earlier steps ran.
    useFont(ElementFont::BackSide);
    drawOnLine(pupil.RegNum, line);
}

void BackSide::DrawContinuedText(const QString &text, LineId mainLine, LineId continuationLine)
{
    const QString star = QStringLiteral("*");
    const Layout &layout = m_session.layout;
    // NoteContinuationBar gets the continuation line and the whole text before any splitting, and
    // whatever it decides lands in m_found.
    NoteContinuationBar(m_found, m_session.options, continuationLine, text);

    const LinePosition main = layout.pos(mainLine);
    const LinePosition continuation = layout.pos(continuationLine);
    // dy is the main-to-continuation distance, and each later part goes one more dy down. For
    // example, main at 100 and continuation at 106 put the parts at 100, 106, 112 and so on. Only
    // the first part uses the main line's X.
    const double dy = continuation.Y - main.Y;
    int x = main.X;
    double y = main.Y;
    QString rest = text;
    m_canvas.setTextRole(TextRole::onLinePos(m_element, main));
    // The loop ends only once SplitAtFirst has removed every "*" from rest. The final call draws
    // what remains, which is the whole text when it has no "*".
    while (rest.contains(star)) {
        TextOutMm(m_canvas, x + 1, SplitAtFirst(star, rest, true), y);
        y += dy;
        x = continuation.X;
        m_canvas.setTextRole(TextRole::onLinePos(m_element, continuation));
    }
    TextOutMm(m_canvas, x + 1, rest, y);
}
