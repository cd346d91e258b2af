/*
 * Keeps the preview's on-screen geometry tied to session.drawState. FitPreview derives the scale
 * from the viewport. ApplyPreviewScale resizes the panel and attestation box from that scale and
 * makes every line bar re-read its line. Clicks on the panel reach PreviewClicked, which passes
 * the box's lines to DpaInput and shows, hides or clears the memo depending on the result. Each
 * hook is called only when set.
 */
#include "ui/preview/PreviewController.h"

#include "core/session/Session.h"
#include "ui/preview/LineBar.h"
#include "core/layout/PreviewGeometry.h"
#include "ui/preview/PreviewPanel.h"

#include <QPlainTextEdit>
#include <QScrollArea>

PreviewController::PreviewController(Session &session, QScrollArea *scrollArea,
                                     PreviewPanel *panel, Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_scrollArea(scrollArea)
    , m_panel(panel)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("PreviewController"));
    connect(m_panel, &PreviewPanel::clicked, this, &PreviewController::PreviewClicked);
}

void PreviewController::FitPreview()
{
    const auto hPolicy = m_scrollArea->horizontalScrollBarPolicy();
    const auto vPolicy = m_scrollArea->verticalScrollBarPolicy();
    // Scroll bars are forced off while the viewport is measured, so they do not reduce its size.
    // The previous policies are restored at the end.
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The panel's gap to the area's edge is kept on both sides, plus 10 pixels.
    QWidget *viewport = m_scrollArea->viewport();
    // The panel's offset within the viewport is the gap. If the panel is not inside the viewport,
    // the gap is zero.
    const QPoint at = viewport->isAncestorOf(m_panel) ? m_panel->mapTo(viewport, QPoint(0, 0))
                                                      : QPoint(0, 0);
    const Layout &layout = m_session.layout;
    const QSize panel = PreviewGeometry::fitPanel(viewport->size(), QSize(at.x(), at.y()),
                                                  layout.PageWidth, layout.PageHeight);
    // The scale comes from the page height and the fitted panel height, not from the width.
    PreviewGeometry::SetPreviewScale(m_session.drawState, layout.PageHeight, panel.height());
    ApplyPreviewScale();

    m_scrollArea->setHorizontalScrollBarPolicy(hPolicy);
    m_scrollArea->setVerticalScrollBarPolicy(vPolicy);
}

void PreviewController::ApplyPreviewScale()
{
    const Layout &layout = m_session.layout;
    const DrawState &state = m_session.drawState;
    // The panel is sized from the scale, not from the viewport.
    m_panel->resize(PreviewGeometry::sheetSize(state, layout.PageWidth, layout.PageHeight));
    m_panel->setDpaMemoScale(PreviewGeometry::dpaFontPointSize(state), PreviewGeometry::dpaBoxSize(state));
    ReScaleLines();
    if (m_hooks.showZoom)
        m_hooks.showZoom(PreviewGeometry::zoomText(state));
}

// The bars of the front lines, then of the back lines, at the new scale.
void PreviewController::ReScaleLines()
{
    // Bars are updated in creation order.
    for (LineBar *bar : std::as_const(m_bars))
        bar->followLine();
}

void PreviewController::CreateLineBars()
{
    // A second call returns at once, so bars are never duplicated.
    if (!m_bars.isEmpty())
        return;
    const Layout &layout = m_session.layout;
    for (const QList<TImgLine *> *side : {&layout.FrontLines(), &layout.BackLines()}) {
        for (TImgLine *line : *side)
            m_bars.append(new LineBar(*line, m_session.drawState, m_panel));
    }
    // Above the layers, below the attestation box.
    m_panel->dpaMemo()->raise();
}

void PreviewController::PreviewClicked()
{
    // The active line is released before the click is handled.
    if (m_hooks.releaseActiveLine)
        m_hooks.releaseActiveLine();
    // box starts with the memo's current lines and click may replace them. On Opened, the
    // resulting lines go into the memo.
    QStringList box = m_panel->dpaMemoLines();
    const auto result = m_dpaInput.click(m_session.graduates, m_session.options.BackSide, box);
    QPlainTextEdit *memo = m_panel->dpaMemo();
    switch (result) {
    case DpaInput::ClickResult::Ignored:
        break;
    case DpaInput::ClickResult::Opened:
        m_panel->setDpaMemoLines(box);
        memo->show();
        memo->raise();
        memo->setFocus();
        break;
    case DpaInput::ClickResult::Closed:
        memo->hide();
        // The memo is emptied for the next opening, and the owner is asked to redraw the data.
        memo->clear();
        if (m_hooks.redrawData)
            m_hooks.redrawData();
        break;
    }
}

void PreviewController::CloseDpaInput()
{
    QStringList box;
    // An empty list is passed, so nothing typed in the memo is handed over. The memo is then
    // hidden with no redraw.
    m_dpaInput.closeWithoutStoring(box);
    m_panel->dpaMemo()->hide();
    m_panel->dpaMemo()->clear();
}
