#pragma once

#include "core/compose/LinePosition.h"
#include "core/layout/LineId.h"

#include <QPoint>
#include <QSize>

class Canvas;
struct DrawState;
class Layout;
struct CompositionOptions;
struct Session;

// The grey imitation of the pre-printed blank: titles, phrases and table
// rules at the positions of the layout lines, for the current class and side.
// It belongs to the preview only; nothing of it is part of what prints.
class BlankImitation
{
public:
    explicit BlankImitation(Session &session);

    // The preview sheet in pixels: the page size at the preview scale.
    static QSize previewSheetSize(const Layout &layout, const DrawState &state);

    // The blank layer afresh: cleared, the bars' visibility set, the shown side imitated.
    void DrawBlank(Canvas &blankLayer);
    void DrawFrontBlank(Canvas &blankLayer);
    void DrawBackBlank(Canvas &blankLayer);

    // Only the texts and rules, in the canvas's drawing mode; touches no bar.
    // A proofreading print can put these under the data on any canvas.
    void drawFrontImitation(Canvas &canvas) const;
    void drawBackImitation(Canvas &canvas) const;

    // Where the attestation input memo goes on the preview, in pixels:
    // its top 5 mm above the attestation table, its left on the right page's subject column.
    QPoint dpaMemoTopLeft() const;

    // The grey style at a character height given in screen pixels at zoom 1.
    static void applyGreyStyle(Canvas &canvas, int screenPixelHeight);
    static constexpr int FrontFontHeight = 14;
    static constexpr int BackFontHeight = 13;

private:
    LinePosition pos(LineId id) const;
    void drawFrontClassTexts(Canvas &canvas) const;
    void drawFrontCommonTexts(Canvas &canvas) const;
    void drawFrontRules(Canvas &canvas) const;
    void drawTableRules(Canvas &canvas, LineId subj, LineId mark, LineId last) const;
    void drawDpaRules(Canvas &canvas) const;
    void drawElectiveRules(Canvas &canvas) const;
    void drawBackTexts9(Canvas &canvas, int registrationWidthMm) const;
    void drawBackTexts11(Canvas &canvas, int registrationWidthMm) const;
    static void drawItalic(Canvas &canvas, int xMm, const QString &text, double yMm);
    static int textWidthMm(Canvas &canvas, const QString &text);

    Session &m_session;
    const Layout &m_layout;
    const CompositionOptions &m_options;
};
