#pragma once

namespace platform {
class SingleInstanceLock;
}

// The client's start with the remote development runtime, chosen by
// ENGINE_RUNTIME=1: the debug window with its menu in place of the plain
// window, and the runtime's waiting screen in place of the entry script.
bool developmentRuntimeRequested();
// The lock that a restart from the debug window hands to the new copy.
void handOverInstanceLock(platform::SingleInstanceLock* lock);
// Opens the debug window from the launch configuration, unless the
// director has a view.
void openDevelopmentWindow();
// Gives the runtime the launch configuration's ports, entry, flags and
// screen sizes, sets it up and launches it; true.
bool launchDevelopmentRuntime();
// Stops the runtime's console and upload server.
void endDevelopmentRuntime();
