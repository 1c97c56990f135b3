#pragma once

// The desktop's own colour preference, as the host reads it.
namespace DesktopTheme {

// Light when the host cannot tell.
bool prefersDark();

}  // namespace DesktopTheme
