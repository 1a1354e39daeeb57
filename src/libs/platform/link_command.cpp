/*
 * Passes an address to the link opener and reports a refusal through the messenger.
 */
#include "libs/platform/link_command.h"

#include <QUrl>

namespace platform {

QString linkFailedMessage(const QUrl &url)
{
    return QStringLiteral("The address could not be opened: ") + url.toString();
}

bool openLink(Services &services, QWidget *parent, const QUrl &url)
{
    if (services.links.openUrl(url))
        return true;
    // Blocks until the user closes the box; only then is false returned.
    services.messenger.showMessage(parent, linkFailedMessage(url));
    return false;
}

} // namespace platform
