#pragma once

#include <QString>
#include <QUrl>

// The maker's addresses. The web site and the support mail are build
// settings; the update server is the web site unless the build names another.
namespace SiteAddresses {

QString webSite();              // "https://host", no trailing slash
QUrl helpPageUrl();             // the web site's help section
QString supportMail();
QUrl supportMailUrl();          // a new message to support, subject "Тарвіль"

// The update server's base address. The environment variable
// TARVIL_UPDATE_SERVER overrides the build setting, so that tests and
// checks of a package never reach the maker's server.
QString updateServer();

// Addresses on the update server. An invalid URL when the base is not an
// HTTPS address: the program fetches nothing over plain HTTP.
QUrl versionFileUrl(const QString &serverBase);
// The installer's name goes into the path percent-encoded; the caller has
// made sure it is a plain file name.
QUrl installerUrl(const QString &serverBase, const QString &setupFileName);

} // namespace SiteAddresses
