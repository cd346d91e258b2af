#pragma once

#include <QLoggingCategory>
#include <QString>

#include <exception>

// Diagnostics of the program (qCWarning(lcTarvil) ...): unexpected failures
// are logged here besides being shown.
Q_DECLARE_LOGGING_CATEGORY(lcTarvil)

// The one error policy: expected failures (a file that cannot be read, a
// printer that refuses the job) are values the caller reports in its own
// words; exceptions are for the unexpected, and their text, or the fallback
// when they carry none, is what the user is shown.
QString failureText(const std::exception_ptr &failure,
                    const QString &fallback = QStringLiteral("Сталася непередбачена помилка."));
