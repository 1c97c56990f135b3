/*
 * Asks the host's window-manager channel for the colour scheme; a failed call or another answer
 * counts as light.
 */
#include "theme/desktop_theme.h"

#include "services/native_channel.h"

bool DesktopTheme::prefersDark()
{
    const OrvantaChannelReply reply =
        NativeChannel(QString::fromLatin1(OrvantaChannels::kWindowManager))
            .tryCall(QStringLiteral("getColorScheme"));
    return reply.ok && reply.value.toString() == QLatin1String("dark");
}
