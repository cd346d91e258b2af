#include "core/commandline/GuiModule.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

#ifndef TARVIL_GUI_MODULE
#define TARVIL_GUI_MODULE "tarvil-gui.so"
#endif
#ifndef TARVIL_MODULE_FROM_BIN
#define TARVIL_MODULE_FROM_BIN "../lib/tarvil"
#endif

namespace {

// The folder of the running executable, symbolic links resolved, as bytes:
// a folder name need not be valid UTF-8 and dlopen takes it as it is.
QByteArray executableFolder(const char *argv0)
{
    QByteArray path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), size_t(path.size()));
    if (length > 0 && length < path.size())
        path.truncate(length);
    else
        path = argv0 ? QByteArray(argv0) : QByteArray(); // no /proc: the name it was started by
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : path.left(qMax<qsizetype>(slash, 1));
}

bool fileExists(const QByteArray &path)
{
    return ::access(path.constData(), F_OK) == 0;
}

// dlerror() starts with the file name, which the message already gives.
QString loaderReason(const QByteArray &path)
{
    QByteArray reason(::dlerror());
    if (reason.startsWith(path + ": "))
        reason = reason.mid(path.size() + 2);
    return QString::fromLocal8Bit(reason);
}

int cannotLoad(const QByteArray &path, const QString &reason)
{
    const QString shown = QDir::cleanPath(QString::fromLocal8Bit(path));
    const QByteArray text =
        QStringLiteral("tarvil: не вдалося завантажити модуль вікна та друку «%1»: %2\n").arg(shown, reason).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    return kGuiModuleMissing;
}

} // namespace

QList<QByteArray> guiModuleCandidates(const QByteArray &folder)
{
    return {folder + "/" TARVIL_GUI_MODULE, folder + "/" TARVIL_MODULE_FROM_BIN "/" TARVIL_GUI_MODULE};
}

int runGuiModule(int argc, char *argv[])
{
    const QList<QByteArray> candidates = guiModuleCandidates(executableFolder(argc > 0 ? argv[0] : nullptr));
    // The first that exists is the one meant; when none does, the installed
    // place is where it should have been.
    QByteArray path = candidates.constLast();
    for (const QByteArray &candidate : candidates) {
        if (fileExists(candidate)) {
            path = candidate;
            break;
        }
    }
    // Never closed: its objects live until the process ends.
    void *module = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return cannotLoad(path, loaderReason(path));
    auto *entry = reinterpret_cast<GuiModuleEntry *>(::dlsym(module, kGuiModuleEntry));
    if (!entry)
        return cannotLoad(path, loaderReason(path));
    return entry(argc, argv);
}
