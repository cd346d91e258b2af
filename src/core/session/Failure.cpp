/*
 * Turns a caught exception into the text shown to the user, using the fallback when there is none
 * or it says nothing.
 */
#include "core/session/Failure.h"

#include <new>

Q_LOGGING_CATEGORY(lcTarvil, "tarvil")

QString failureText(const std::exception_ptr &failure, const QString &fallback)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Недостатньо пам'яті.");
    } catch (const std::exception &e) {
        const QString text = QString::fromUtf8(e.what()).trimmed();
        return text.isEmpty() ? fallback : text;
    } catch (...) {
    }
    return fallback;
}
