#include "core/compose/PaperScaleFont.h"

#include "core/compose/DrawState.h"
#include "core/compose/Rounding.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The pixel size Qt gives a point size on a device of the given dpi: to
// hundredths first, then to a whole pixel, halves away from zero. The preview
// has to size its reference font exactly as the printer's device does.
int qtPixelSize(double points, int dpi)
{
    const double hundredths = std::floor(points * dpi / 72.0 * 100 + 0.5) / 100;
    return std::max(1, qRound(hundredths));
}

double pointsOf(const QFont &font, int screenPixelsPerInch)
{
    if (font.pixelSize() > 0)
        return font.pixelSize() * 72.0 / screenPixelsPerInch;
    return font.pointSizeF();
}

QFont withPixelSize(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    return font;
}

} // namespace

PaperScaleFont::PaperScaleFont(const QFont &font, double pixelsPerMm, int screenPixelsPerInch)
    : m_font(font)
    , m_pixelsPerMm(pixelsPerMm)
    , m_reference(withPixelSize(font, qtPixelSize(pointsOf(font, screenPixelsPerInch), ReferenceDpi)))
    , m_metrics(m_reference)
    , m_scale(pixelsPerMm * 25.4 / ReferenceDpi)
{
    const double exactPixels = m_reference.pixelSize() * m_scale;
    const int glyphPixels = std::max(1, roundHalfEven(exactPixels));
    m_glyphs = withPixelSize(font, glyphPixels);
    m_stretch = exactPixels / glyphPixels;
    m_ascent = m_metrics.ascent() * m_scale;
    m_descent = m_metrics.descent() * m_scale;
}

const PaperScaleFont *PaperScaleFont::onScreen(std::optional<PaperScaleFont> &cache, const QFont &font,
                                               const DrawState &state)
{
    if (state.DrawMode != DrawState::Screen)
        return nullptr;
    if (!cache || cache->m_pixelsPerMm != double(state.PixelsPerMmY) || cache->m_font != font)
        cache.emplace(font, state.PixelsPerMmY, state.ScreenPixelsPerInch);
    return &*cache;
}

qreal PaperScaleFont::width(const QString &text) const
{
    return m_metrics.horizontalAdvance(text) * m_scale;
}

void PaperScaleFont::draw(QPainter &painter, QPointF baselineLeft, const QString &text) const
{
    const QFont saved = painter.font();
    const QTransform transform = painter.transform();
    painter.setFont(m_glyphs);
    painter.translate(baselineLeft);
    // Across only: the glyphs keep their hinted height, so horizontal strokes
    // stay on whole pixels and the text is as crisp as any screen text.
    painter.scale(m_stretch, 1);
    painter.drawText(QPointF(0, 0), text);
    painter.setTransform(transform);
    painter.setFont(saved);
}
