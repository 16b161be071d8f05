#pragma once

class DesktopUIModuleLoader;

namespace framework::module {
class IModuleRuntime;
}

namespace schedule_meeting {

// The module's desktop UI: its navigator on a navigate proxy, the desktop loader with the views
// of the module's extensions, the announced page routes and one controller per route.
// Idempotent: a second run only repeats the announcements and controller registrations.
void InitQtRouterManager(framework::module::IModuleRuntime* runtime);
// Releases the navigator, the proxy and the loader and unregisters the route controllers.
void UninitQtRouterManager();

// The loader InitQtRouterManager made; null before it ran or after UninitQtRouterManager.
DesktopUIModuleLoader* GetDesktopUIModuleLoader();

}  // namespace schedule_meeting
