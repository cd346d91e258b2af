/*
 * Holds the update check's and download's messages as fixed strings, with one helper that fills in
 * the downloaded-file message.
 */
#pragma once

#include <QString>

// What the update check and the download tell the user, as stored (\r breaks lines).
namespace UpdateTexts {

inline const QString UpToDate = QStringLiteral("Ви використовуєте саму останню версію програми");
inline const QString CheckFailed = QStringLiteral("Oops! Не вдалося перевірити наявність нової версії. ((");
inline const QString CriticalUpdate = QStringLiteral(
    "Є доступні ВАЖЛИВІ оновлення програми!\rДля коректного заповнення додатків ВКРАЙ НЕОБХІДНО оновити версію!\r\rСкачати?");
inline const QString OrdinaryUpdate =
    QStringLiteral("Є доступні оновлення програми! Рекомендується оновити версію!\r\rСкачати?");
// The %S placeholder is no QString::arg marker; downloaded() substitutes it.
inline const QString Downloaded =
    QStringLiteral("Нову версію програми завантажено у %S.\r\rВийдіть із програми та запустіть скачаний інсталятор.");
inline const QString Downloading = QStringLiteral("Завантаження оновлення...");
inline const QString DownloadStopped = QStringLiteral("Завантаження зупинено");
inline const QString DownloadFailed = QStringLiteral("Не вдалося скачати нову версію програми");
inline const QString SaveFilter = QStringLiteral("Всі файли (*)");
inline const QString CannotRunBrowser = QStringLiteral("Cannot run default browser!");

inline QString downloaded(const QString &fileName)
{
    // Works on a copy so the shared constant stays unchanged; every "%S" is replaced by the file
    // name.
    QString text = Downloaded;
    return text.replace(QLatin1String("%S"), fileName);
}

} // namespace UpdateTexts
