#pragma once

#include "base/Console.h"

#include <string>

namespace runtime {

class FileServer;

// The console command "sendrequest" of the runtime: a development tool
// sends a JSON request; the runtime carries it out on the main thread and
// answers on the same connection with a framed JSON reply.
class ConsoleCommand {
public:
    static ConsoleCommand* instance();
    // Stops the console's server and frees the instance.
    static void destroyInstance();

    // Adds "sendrequest" to the director's console, lets the console listen
    // on the configured port, starts the upload server on its port and
    // loads the uploaded files' times.
    void setUp();
    // The console's thread: hands the request to the main thread.
    void acceptRequest(const cocos2d::Console::Client& client, const std::string& text);
    // Carries a request out and sends the reply (no reply for a request
    // that is not a JSON object with a string "cmd"). Main thread.
    static void handleRequest(const std::string& text, const cocos2d::Console::Client& client);

private:
    ConsoleCommand() = default;
    ~ConsoleCommand();

    cocos2d::Console* console_ = nullptr;
    FileServer* fileServer_ = nullptr;
};

// Empties the caches that keep an old file alive (sprite frames and
// textures while there is a view, the full paths of files) and runs the
// script (the entry script for an empty path); false when it fails.
bool rerunScript(const std::string& path);

} // namespace runtime
