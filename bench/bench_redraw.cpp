// Times the preview's redraws: RedrawData of one graduate (front spread and
// back side) on the preview image, and PreparePreview (blank and data layers).
#include "BenchSupport.h"
#include "core/compose/Composer.h"
#include "core/compose/DrawState.h"
#include "core/compose/PainterCanvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

void benchAtZoom(float zoom)
{
    Session session;
    session.layout.BuildLayout();
    fillBenchClass(session, 1);
    session.drawState.ZoomFactor = zoom;
    session.drawState.PixelsPerMmX = session.drawState.PixelsPerMmY = zoom * 96 / 25.4f;
    Composer composer(session);

    const QSize size = composer.previewSheetSize();
    QImage blank(size, QImage::Format_RGB32);
    QImage data(size, QImage::Format_RGB32);
    std::printf("preview %dx%d px at zoom %.2f\n", size.width(), size.height(), double(session.drawState.ZoomFactor));

    auto redraw = [&] {
        QPainter painter(&data);
        PainterCanvas canvas(session.drawState, painter);
        composer.RedrawData(canvas);
    };
    for (const TClassNum cls : {cn9, cn11}) {
        session.options.CurrentClass = cls;
        session.options.BackSide = false;
        report(cls == cn9 ? "RedrawData front, grade 9" : "RedrawData front, grade 11", 400, redraw);
        session.options.BackSide = true;
        report(cls == cn9 ? "RedrawData back, grade 9" : "RedrawData back, grade 11", 400, redraw);
    }
    session.options.BackSide = false;
    report("PreparePreview front", 400, [&] {
        QPainter blankPainter(&blank);
        QPainter dataPainter(&data);
        PainterCanvas blankCanvas(session.drawState, blankPainter);
        PainterCanvas dataCanvas(session.drawState, dataPainter);
        composer.PreparePreview(blankCanvas, dataCanvas);
    });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // The start-up zoom, and the one a 1366 x 768 screen fits the sheet to:
    // fonts then fall between whole pixels.
    for (const float zoom : {1.5f, 1.16f})
        benchAtZoom(zoom);
    return 0;
}
