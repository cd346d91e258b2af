#include "ui/window/CommandGuard.h"

#include "ui/dialogs/UserDialogs.h"

#include <new>

QString failureText(const std::exception_ptr &failure)
{
    const QString general = QStringLiteral("Сталася непередбачена помилка.");
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Недостатньо пам'яті.");
    } catch (const std::exception &e) {
        const QString text = QString::fromUtf8(e.what()).trimmed();
        return text.isEmpty() ? general : text;
    } catch (...) {
    }
    return general;
}

bool runGuarded(UserDialogs &dialogs, const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (...) {
        dialogs.showError(failureText(std::current_exception()));
        return false;
    }
}
