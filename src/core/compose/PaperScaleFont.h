#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QString>

#include <optional>

class QPainter;
struct DrawState;

// A font in points shown on the preview at the paper's scale.
//
// Qt sizes a font in whole pixels, so a 12 pt text on a preview of 3.97 px/mm
// would get 17 pixels instead of 16.8 and run 1 mm longer than on paper. Here a
// text is measured in the font as a printer sizes it and scaled down to the
// preview, so widths, ascent and descent are the paper's, unrounded. It is drawn
// in the whole-pixel font nearest that size, hinted like any text on the screen,
// stretched across to the measured width.
class PaperScaleFont
{
public:
    // The printer resolution whose pixel sizes the preview follows.
    static constexpr int ReferenceDpi = 600;

    // The font's pixel size, if it has one, counts as pixels of a screen of
    // the given dpi at true size.
    PaperScaleFont(const QFont &font, double pixelsPerMm, int screenPixelsPerInch);

    // The font a canvas drawing with the state shows, kept in the cache
    // while font and scale stay; null when the state does not draw on the screen.
    static const PaperScaleFont *onScreen(std::optional<PaperScaleFont> &cache, const QFont &font,
                                          const DrawState &state);

    qreal width(const QString &text) const;
    qreal ascent() const { return m_ascent; }
    qreal height() const { return m_ascent + m_descent; }

    // Draws with the baseline's left end at the given preview point.
    void draw(QPainter &painter, QPointF baselineLeft, const QString &text) const;

private:
    QFont m_font;             // as given
    double m_pixelsPerMm = 0;
    QFont m_reference;        // at the printer's pixel size
    QFontMetricsF m_metrics;  // of the reference font
    QFont m_glyphs;           // at the whole screen pixels nearest the scaled size
    double m_scale = 1;       // preview pixels per reference pixel
    double m_stretch = 1;     // glyph font widths to the scaled reference widths
    qreal m_ascent = 0;
    qreal m_descent = 0;
};
