// Drawing the preview, and the two view commands that change what it shows.
// The composition itself lives in the core; this file only hands it the two
// preview layers and shows what it found (bars, memo place, hint).
#include "ui/window/MainWindow.h"

#include "ui/window/FitWarnings.h"
#include "ui/window/HintText.h"
#include "core/compose/Composer.h"
#include "core/compose/LineVisibility.h"
#include "core/compose/PainterCanvas.h"
#include "ui/preview/PreviewPanel.h"

#include <QPainter>
#include <QPlainTextEdit>

namespace {

// A painter and the canvas over it for the duration of one drawing.
class LayerCanvas
{
public:
    LayerCanvas(const DrawState &state, QImage &layer)
        : m_painter(&layer)
        , m_canvas(state, m_painter)
    {
    }
    Canvas &canvas() { return m_canvas; }

private:
    QPainter m_painter;
    PainterCanvas m_canvas;
};

} // namespace

// The panel and both layers take the sheet's size at the current scale; the
// layers are only reallocated (and cleared) when that size changed.
static void sizePreview(PreviewPanel *panel, const Composer &composer)
{
    const QSize size = composer.previewSheetSize();
    if (panel->size() != size)
        panel->resize(size);
    if (panel->blankImage().size() != size)
        panel->resizeLayers(size);
}

static void placeDpaMemo(PreviewPanel *panel, const Composer &composer, bool frontShown)
{
    if (frontShown)
        panel->dpaMemo()->move(composer.dpaMemoTopLeft());
}

// The data layer's hint changes seldom; rebuilding the tool tip on every
// redraw would cost more than the drawing.
static void showDataHint(PreviewPanel *panel, const QString &markup)
{
    static const char *const kShownHint = "tarvilDataHint";
    const QVariant shown = panel->property(kShownHint);
    if (shown.isValid() && shown.toString() == markup)
        return;
    panel->setProperty(kShownHint, markup);
    setHint(panel, markup);
}

static void drawBlankLayer(Session &session, PreviewPanel *panel)
{
    Composer composer(session);
    sizePreview(panel, composer);
    {
        LayerCanvas blank(session.drawState, panel->blankImage());
        composer.DrawBlank(blank.canvas());
    }
    placeDpaMemo(panel, composer, !session.options.BackSide);
}

void TMainF::PreparePreview()
{
    Composer composer(m_session);
    sizePreview(PanelPreview, composer);
    {
        LayerCanvas blank(m_session.drawState, PanelPreview->blankImage());
        LayerCanvas data(m_session.drawState, PanelPreview->dataImage());
        ApplyFindings(m_session, composer.PreparePreview(blank.canvas(), data.canvas()));
    }
    placeDpaMemo(PanelPreview, composer, !m_session.options.BackSide);
    PanelPreview->setBlankVisible(m_session.options.BlankShown);
    PanelPreview->update();
}

void TMainF::DrawBlankAndData()
{
    drawBlankLayer(m_session, PanelPreview);
    RedrawData();
}

void TMainF::RedrawData()
{
    Composer composer(m_session);
    sizePreview(PanelPreview, composer);
    {
        LayerCanvas data(m_session.drawState, PanelPreview->dataImage());
        ApplyFindings(m_session, composer.RedrawData(data.canvas()));
    }
    showDataHint(PanelPreview, m_session.findings.DataHint);
    // Every change that can move a printed text ends here.
    if (fitWarnings)
        fitWarnings->pageDrawn();
    PanelPreview->update();
}

void TMainF::acBlankAppearanceExecute()
{
    // The command's tick has already flipped and reached the options. The
    // data layer is left as it is: only the grey layer and the bars change.
    PanelPreview->setBlankVisible(m_session.options.BlankShown);
    UpdateLinesVisibility(m_session.layout, m_session.options, m_session.options.BlankShown);
    // The school's extra rows and an award's continuation keep their bars
    // only while the data need them, as after a data redraw.
    UpdateDataDrivenBars(m_session);
}

void TMainF::acSideSwitchExecute()
{
    // The tick has already flipped and reached the options; the context menu
    // follows the side when it pops up.
    if (m_session.options.BackSide)
        CloseDpaInput();
    m_session.findings.DataHint.clear();
    showDataHint(PanelPreview, QString());
    UpdateLinesVisibility(m_session.layout, m_session.options, m_session.options.BlankShown);
    drawBlankLayer(m_session, PanelPreview);
    RedrawData();
}
