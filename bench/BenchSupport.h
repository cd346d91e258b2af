#pragma once

// What the benchmark programs share: a typical class to draw and check, and
// the timing of a repeated run.
#include "core/session/Session.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

// A class of the given size with 22 subjects (one of them on two rows),
// three attestation subjects, averages, electives and awards; the first
// graduate is selected. Every second graduate is female.
inline void fillBenchClass(Session &session, int size)
{
    GraduateData &g = session.graduates;
    for (int i = 1; i <= 22; ++i)
        g.SubjectNames << (i == 3 ? QStringLiteral("Українська*література") : QStringLiteral("Предмет %1").arg(i));
    g.DpaSubjectNames = {QStringLiteral("Українська мова"), QStringLiteral("Математика"),
                         QStringLiteral("Історія України")};
    g.DpaColumnsPresent = true;
    for (int n = 0; n < size; ++n) {
        TPupil p;
        p.FIO = n == 0 ? QStringLiteral("Шевченко Тарас Григорович") : QStringLiteral("Шевченко%1 Тарас Григорович").arg(n);
        p.IsFemale = n % 2 == 1;
        p.Seria = QStringLiteral("ВК");
        p.Number = QString::number(12345678 + n);
        p.RegNum = QString::number(152 + n);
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
inline double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs a few times to warm up, then times the given number of runs.
inline void report(const char *what, int runs, const std::function<void()> &run)
{
    for (int i = 0; i < std::min(runs, 20); ++i)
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
