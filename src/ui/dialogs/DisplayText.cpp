/*
 * Normalises stored line breaks to LF. CRLF is replaced first, then lone CR, so a CRLF gives one
 * break, not two.
 */
#include "ui/dialogs/UserDialogs.h"

QString displayText(const QString &stored)
{
    QString s = stored;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(u'\r', u'\n');
    return s;
}
