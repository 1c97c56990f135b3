/*
 * Builds the host's plug-ins and hands each one to the registry as a unique_ptr, so the registry
 * takes them over. Plug-ins that work with the window or open dialogs over it receive a plain
 * pointer and do not own it. In main the registry is declared before the window and is therefore
 * destroyed after it, so a plug-in must not count on that pointer in its destructor.
 */
#include "native_plugins.h"

#include <memory>

#include <QString>

#include "channel_registry.h"
#include "file_drop_plugin.h"
#include "file_selector_plugin.h"
#include "host_window.h"
#include "local_auth_plugin.h"
#include "location_plugin.h"
#include "permissions_plugin.h"
#include "printing_part.h"
#include "printing_plugin.h"
#include "screen_plugin.h"
#include "secure_storage_plugin.h"
#include "share_plugin.h"
#include "speech_plugin.h"
#include "timezone_plugin.h"
#include "tray_plugin.h"
#include "url_launcher_plugin.h"
#include "window_manager_plugin.h"

void registerNativePlugins(ChannelRegistry& registry, HostWindow* window, const QString& dataFolder)
{
    registry.registerPlugin(std::make_unique<FileDropPlugin>(window));
    registry.registerPlugin(std::make_unique<FileSelectorPlugin>(window));
    registry.registerPlugin(std::make_unique<SecureStoragePlugin>());
    registry.registerPlugin(std::make_unique<TimezonePlugin>());
    registry.registerPlugin(std::make_unique<LocationPlugin>());
    registry.registerPlugin(std::make_unique<LocalAuthPlugin>());
    registry.registerPlugin(std::make_unique<PermissionsPlugin>());
    // Only the path is worked out here; the printing library itself is loaded by the first call to
    // a printing method.
    registry.registerPlugin(
        std::make_unique<PrintingPlugin>(window, PrintingPart::pathIn(dataFolder)));
    registry.registerPlugin(std::make_unique<ScreenPlugin>());
    registry.registerPlugin(std::make_unique<SharePlugin>());
    registry.registerPlugin(std::make_unique<SpeechPlugin>());
    registry.registerPlugin(std::make_unique<TrayPlugin>());
    registry.registerPlugin(std::make_unique<UrlLauncherPlugin>());
    registry.registerPlugin(std::make_unique<WindowManagerPlugin>(window));
}
