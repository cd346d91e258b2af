// Times the fit check: one graduate's page, both sides of one graduate, and
// a class of 30 (what the graduate list's warning marks cost after a change).
#include "core/fit/FitCheck.h"
#include "core/session/Session.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int ClassSize = 30;

void fillClass(Session &session)
{
    GraduateData &g = session.graduates;
    for (int i = 1; i <= 22; ++i)
        g.SubjectNames << (i == 3 ? QStringLiteral("Українська*література") : QStringLiteral("Предмет %1").arg(i));
    g.DpaSubjectNames = {QStringLiteral("Українська мова"), QStringLiteral("Математика"),
                         QStringLiteral("Історія України")};
    g.DpaColumnsPresent = true;
    for (int n = 0; n < ClassSize; ++n) {
        TPupil p;
        p.FIO = QStringLiteral("Шевченко%1 Тарас Григорович").arg(n);
        p.IsFemale = n % 2 == 1;
        p.Seria = QStringLiteral("ВК");
        p.Number = QStringLiteral("%1").arg(12345678 + n);
        p.RegNum = QString::number(150 + n);
        for (int i = 0; i < g.SubjectNames.size(); ++i)
            p.Marks << QString::number(1 + (i + n) % 12);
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
    }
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

void report(const char *what, int runs, const std::function<void()> &run)
{
    for (int i = 0; i < 3; ++i)
        run();
    std::vector<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        const double c0 = threadCpuMs();
        t.start();
        run();
        wall.push_back(t.nsecsElapsed() / 1e6);
        cpu.push_back(threadCpuMs() - c0);
    }
    std::printf("%-34s wall median %8.3f ms   cpu median %8.3f ms   cpu max %8.3f ms\n", what, median(wall),
                median(cpu), *std::max_element(cpu.begin(), cpu.end()));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    Session session;
    session.layout.BuildLayout();
    fillClass(session);
    for (const TClassNum cls : {cn9, cn11}) {
        session.options.CurrentClass = cls;
        const bool nine = cls == cn9;
        std::printf("grade %d, %lld problems in the class\n", nine ? 9 : 11,
                    static_cast<long long>(FitCheck(session).checkClass().size()));
        report(nine ? "one page (front), grade 9" : "one page (front), grade 11", 200,
               [&] { FitCheck(session).check({{0, false}}); });
        report(nine ? "one graduate, grade 9" : "one graduate, grade 11", 200,
               [&] { FitCheck(session).checkGraduate(0); });
        report(nine ? "class of 30, grade 9" : "class of 30, grade 11", 40,
               [&] { FitCheck(session).checkClass(); });
    }
    return 0;
}
