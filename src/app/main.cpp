#include "app/CommandLine.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = runCommandLine(argc, argv))
        return *status;

    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Тарвіль 2023"));
    w.showMaximized();
    return app.exec();
}
