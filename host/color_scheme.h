#pragma once

#include <QString>

#include <optional>

class QPalette;
class QVariant;
class QWindow;

// The desktop's light or dark preference and how the window follows it.
namespace ColorScheme {

enum class Scheme { Light, Dark };

// The XDG desktop portal's "color-scheme" (1 prefers dark, 2 prefers light, 0 says nothing)
// decides; without it the palette that the platform theme gives decides.
Scheme decide(std::optional<uint> portalValue, const QPalette& palette);

// The portal's value on the session bus, when a portal answers quickly.
std::optional<uint> readPortalValue();

// The portal's value as it comes over the bus, wrapped in variants or not.
std::optional<uint> portalNumber(const QVariant& value);

// The preference once the portal has said `portalValue` (or nothing), `withoutPortal` being
// what the desktop says without it.
Scheme fromPortal(std::optional<uint> portalValue, Scheme withoutPortal);

// The preference after the portal said `portalValue` (or nothing). A palette that the
// application has set for its own theme says nothing of the desktop: when the portal does
// not decide, `lastKnown` stays then.
Scheme follow(std::optional<uint> portalValue, Scheme lastKnown);

// The current preference of this desktop. A palette that the application has set for its
// own theme says nothing of the desktop: without a portal answer, `lastKnown` stays then.
Scheme current(Scheme lastKnown = Scheme::Light);

QString name(Scheme scheme);

// Asks the window manager to draw the window's frame in the scheme (X11's theme variant
// hint); other platforms draw their own frames.
void applyToWindow(QWindow* window, Scheme scheme);

}  // namespace ColorScheme
