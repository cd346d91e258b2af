// Times the preview's redraws: RedrawData of one graduate (front spread and
// back side) on the preview image, and PreparePreview (blank and data layers).
#include "core/session/Session.h"
#include "core/compose/Composer.h"
#include "core/compose/DrawState.h"
#include "core/compose/PainterCanvas.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

void fillGraduate(Session &session)
{
    GraduateData &g = session.graduates;
    for (int i = 1; i <= 22; ++i)
        g.SubjectNames << (i == 3 ? QStringLiteral("Українська*література") : QStringLiteral("Предмет %1").arg(i));
    g.DpaSubjectNames = {QStringLiteral("Українська мова"), QStringLiteral("Математика"),
                         QStringLiteral("Історія України")};
    g.DpaColumnsPresent = true;
    TPupil p;
    p.FIO = QStringLiteral("Шевченко Тарас Григорович");
    p.Seria = QStringLiteral("ВК");
    p.Number = QStringLiteral("12345678");
    p.RegNum = QStringLiteral("152");
    for (int i = 0; i < g.SubjectNames.size(); ++i)
        p.Marks << QString::number(1 + i % 12);
    p.SubjCount = int(p.Marks.size());
    p.DPA = {QStringLiteral("10"), QStringLiteral("зв"), QStringLiteral("11")};
    p.Average12 = QStringLiteral("10,4");
    p.Average200 = QStringLiteral("186,5");
    p.Facults = {QStringLiteral("Основи програмування"), QStringLiteral("Риторика"), QString(), QString(), QString()};
    p.Get = QStringLiteral("свідоцтво з відзнакою");
    p.Medal = QStringLiteral("золотою");
    p.Award = QStringLiteral("з історії*та географії");
    g.Pupils << p;
    g.ListItems << p.FIO;
    g.Selected = 0;
    SchoolNameRecord &names = session.shared.SchoolNames;
    names.Grade9.setLine1(QStringLiteral("Київську загальноосвітню школу"));
    names.Grade9.setLine2(QStringLiteral("I-III ступенів № 1"));
    session.shared.GradYear = QStringLiteral("23");
    session.shared.Director = QStringLiteral("Бойко Т.М.");
    session.options.ShowAvg9 = true;
}

// CPU time of this thread: on a shared machine the wall clock also counts
// the time other processes had the core.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void report(const char *what, const std::function<void()> &run)
{
    for (int i = 0; i < 20; ++i)
        run();
    std::vector<double> wall, cpu;
    for (int i = 0; i < 400; ++i) {
        QElapsedTimer t;
        const double c0 = threadCpuMs();
        t.start();
        run();
        wall.push_back(t.nsecsElapsed() / 1e6);
        cpu.push_back(threadCpuMs() - c0);
    }
    std::printf("%-30s wall median %.3f ms   cpu median %.3f ms   cpu max %.3f ms\n", what, median(wall),
                median(cpu), *std::max_element(cpu.begin(), cpu.end()));
}

void benchAtZoom(float zoom)
{
    Session session;
    session.layout.BuildLayout();
    fillGraduate(session);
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
        report(cls == cn9 ? "RedrawData front, grade 9" : "RedrawData front, grade 11", redraw);
        session.options.BackSide = true;
        report(cls == cn9 ? "RedrawData back, grade 9" : "RedrawData back, grade 11", redraw);
    }
    session.options.BackSide = false;
    report("PreparePreview front", [&] {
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
