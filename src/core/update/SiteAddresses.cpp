/*
 * Resolves the site, support and update-server addresses from build macros, with fallbacks when a
 * build defines none, and forms update URLs that must be HTTPS with a host.
 */
#include "core/update/SiteAddresses.h"

#include <QByteArray>

#ifndef TARVIL_WEB_SITE
#define TARVIL_WEB_SITE "https://tarvil.example"
#endif
#ifndef TARVIL_UPDATE_SERVER
#define TARVIL_UPDATE_SERVER ""
#endif
#ifndef TARVIL_SUPPORT_MAIL
#define TARVIL_SUPPORT_MAIL "support@tarvil.example"
#endif

namespace SiteAddresses {

namespace {

QString withoutTrailingSlash(QString address)
{
    // Strips every trailing slash, so a base ending in "//" loses both.
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}

QUrl underServer(const QString &serverBase, const QString &encodedPath)
{
    const QString base = withoutTrailingSlash(serverBase.trimmed());
    const QUrl url(base + encodedPath, QUrl::StrictMode);
    // Each path starts with a slash, so the joined address has exactly one. StrictMode rejects
    // malformed text, and a non-HTTPS scheme or a missing host gives an empty, invalid QUrl.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return {};
    return url;
}

} // namespace

QString webSite()
{
    return withoutTrailingSlash(QString::fromUtf8(TARVIL_WEB_SITE));
}

QUrl helpPageUrl()
{
    return QUrl(webSite() + QStringLiteral("/index.php/help"));
}

QString supportMail()
{
    return QString::fromUtf8(TARVIL_SUPPORT_MAIL);
}

QUrl supportMailUrl()
{
    return QUrl(QStringLiteral("mailto:") + supportMail() + QStringLiteral("?subject=")
                + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("Тарвіль"))));
}

QString updateServer()
{
    const QByteArray overridden = qgetenv("TARVIL_UPDATE_SERVER");
    // An empty variable counts as unset; the build setting comes next, and failing that the web
    // site.
    if (!overridden.isEmpty())
        return QString::fromUtf8(overridden);
    const QString configured = QString::fromUtf8(TARVIL_UPDATE_SERVER);
    return configured.isEmpty() ? webSite() : configured;
}

QUrl versionFileUrl(const QString &serverBase)
{
    return underServer(serverBase, QStringLiteral("/last_versions.ini"));
}

QUrl installerUrl(const QString &serverBase, const QString &setupFileName)
{
    // toPercentEncoding also escapes a slash, so the name stays a single path segment.
    return underServer(serverBase,
                       QStringLiteral("/downloads/") + QString::fromLatin1(QUrl::toPercentEncoding(setupFileName)));
}

} // namespace SiteAddresses
