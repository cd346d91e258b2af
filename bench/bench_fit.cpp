// Times the fit check: one graduate's page, both sides of one graduate, and
// a class of 30 (what the graduate list's warning marks cost after a change).
#include "BenchSupport.h"
#include "core/fit/FitCheck.h"

#include <QGuiApplication>

constexpr int ClassSize = 30;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    Session session;
    session.layout.BuildLayout();
    fillBenchClass(session, ClassSize);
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
