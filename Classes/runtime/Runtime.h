#pragma once

#include <jsapi.h>

#include <string>

// The remote development runtime: a development tool on the same machine
// uploads files into a folder searched first, asks for versions and file
// times, reruns scripts and starts the game from a waiting screen, through
// the console, the upload server and the script debugger channel, all on
// 127.0.0.1. The client starts it in place of its plain start when
// ENGINE_RUNTIME=1 is set.
namespace runtime {

// Installs the script host as the engine's script engine and runs the
// configured entry script; false when it cannot be found, compiled or run.
bool runEntryScript();

// Registration function: puts the runtime's "addSearchPath" and
// "setSearchPaths" on the prototype of "FileUtils", in place of the core
// ones.
void Runtime_registerAll(JSContext* cx, JS::HandleObject global);

// The folder of the running executable, without a trailing "/"; empty when
// it cannot be read.
std::string executableDirectory();
// The executable's folder followed by "/../../", set by setUpRuntime.
const std::string& projectRootPath();

// Puts the upload folder and the project root in front of the search paths
// and starts the console command and the upload server. Once until
// shutDownRuntime.
void setUpRuntime();
// Starts the script host with the runtime's registration, runs the boot
// script, opens the debugger channel and shows the waiting screen. The
// entry script waits for the screen's button or the console.
void launchRuntime();
// Stops the console and the upload server (the debugger channel and the
// script host stay).
void shutDownRuntime();

} // namespace runtime

bool runtime_FileUtils_addSearchPath(JSContext* cx, unsigned argc, JS::Value* vp);
bool runtime_FileUtils_setSearchPaths(JSContext* cx, unsigned argc, JS::Value* vp);
