/*
 * Answers the console command "sendrequest" by looking up the requested action in a table and
 * sending back what it put in the reply. The console's callback reaches acceptRequest on the
 * console's thread, which only queues the work. handleRequest later parses, dispatches and replies
 * on the main thread, where the actions may touch scripts, textures and the window. setUp connects
 * all this, and destroyInstance stops the console before the shared instance pointer is cleared.
 */
#include "ConsoleCommand.h"

#include "ConsoleRequest.h"
#include "DesktopWindowMenu.h"
#include "FileServer.h"
#include "HostAddress.h"
#include "Runtime.h"
#include "RuntimeSettings.h"
#include "ScriptingCore.h"
#include "UploadTarget.h"
#include "2d/SpriteFrameCache.h"
#include "app/Director.h"
#include "base/MainThreadQueue.h"
#include "files/FileUtils.h"
#include "resources/TextureCache.h"

#include <sys/stat.h>
#include <unistd.h>

namespace runtime {

namespace {

// Null until instance() is first called and again after destroyInstance(). Code that can run late,
// such as a queued request, has to test it.
ConsoleCommand* consoleCommandInstance = nullptr;

using RequestAction = void (*)(const ConsoleRequest& request, ConsoleReply& reply);

// The name is stored by reference and must outlive the reply, so pass literals only. The text is
// copied into the reply's allocator.
void addBodyText(ConsoleReply& reply, const char* name, const std::string& text) {
    reply.body().AddMember(rapidjson::StringRef(name), rapidjson::Value(text.c_str(), reply.allocator()),
                           reply.allocator());
}

// Here the name is copied too, because it is a path from the request. AddMember does not look for
// an existing name, so a path listed twice can appear twice in the body.
void addBodyNumber(ConsoleReply& reply, const std::string& name, int number) {
    reply.body().AddMember(
        rapidjson::Value(name.data(), static_cast<rapidjson::SizeType>(name.size()), reply.allocator()),
        rapidjson::Value(number), reply.allocator());
}

// The entry script is run within the request, so the reply goes out only after runEntryScript
// returns.
void startLogic(const ConsoleRequest&, ConsoleReply& reply) { reply.setCode(runEntryScript() ? 0 : 1); }

void clearCompile(const ConsoleRequest& request, ConsoleReply& reply) {
    ScriptingCore* host = ScriptingCore::getInstance();
    // A missing list and an empty one both mean every compiled script.
    if (request.moduleFiles && !request.moduleFiles->empty()) {
        for (const std::string& path : *request.moduleFiles) host->cleanCompiledScript(path.c_str());
    } else {
        host->cleanAllCompiledScripts();
    }
    reply.setCode(0);
}

void precompile(const ConsoleRequest& request, ConsoleReply& reply) {
    // Unlike clearCompile, a missing or empty list means no work here, and the code is 0 all the
    // same.
    if (request.moduleFiles) {
        for (const std::string& path : *request.moduleFiles)
            ScriptingCore::getInstance()->compileScriptFile(path.c_str());
    }
    reply.setCode(0);
}

// A missing or empty list reruns the entry script. Otherwise each script runs in the order given
// and only the failures are listed: for a.js and b.js with b.js failing, the body is {"b.js":1}
// and the code is still 0.
void reload(const ConsoleRequest& request, ConsoleReply& reply) {
    if (!request.moduleFiles) {
        rerunScript(std::string());
    } else if (request.moduleFiles->empty()) {
        // Called for its side effect: it creates the body, so the reply carries an empty object
        // where a request without the list gets no body at all.
        reply.body();
        rerunScript(std::string());
    } else {
        reply.body();
        for (const std::string& path : *request.moduleFiles) {
            if (!rerunScript(path)) addBodyNumber(reply, path, 1);
        }
    }
    reply.setCode(0);
}

void getVersion(const ConsoleRequest&, ConsoleReply& reply) {
    addBodyText(reply, "version", runtimeVersionText());
    reply.setCode(0);
}

void getFileInfo(const ConsoleRequest&, ConsoleReply& reply) {
    // The copy is made with the reply's allocator, as the values of one rapidjson tree have to
    // share the allocator that owns their memory.
    reply.setBody(FileServer::instance()->fileTimes().copy(reply.allocator()));
    reply.setCode(0);
}

void getEntryFile(const ConsoleRequest&, ConsoleReply& reply) {
    addBodyText(reply, "entryfile", runtimeSettings().entry);
    reply.setCode(0);
}

void getHostAddress(const ConsoleRequest&, ConsoleReply& reply) {
    addBodyText(reply, "IP", platform::hostAddressText());
    reply.setCode(0);
}

// A file (or a link) at the path; a folder counts as none.
bool uploadedFileExists(const std::string& path) {
    // lstat does not follow links, so a link counts as a file even when it points to a folder or
    // to nothing.
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

// 0 when removed, 1 when there was nothing, 2 when the path may not be
// touched or the removal failed.
int removeUploadedFile(const std::string& path) {
    FileServer* server = FileServer::instance();
    std::string target;
    // A refused path returns before the compiled script, the file or its recorded time is touched.
    if (locateUploadTarget(server->writablePath(), path, target) != 0) return 2;
    ScriptingCore::getInstance()->cleanCompiledScript(path.c_str());
    // Existence is noted before the unlink, since afterwards a removed file and one that was never
    // there look alike.
    const bool existed = uploadedFileExists(target);
    const bool removed = existed && ::unlink(target.c_str()) == 0;
    // The recorded time is dropped whenever no file is left, even if there was none to begin with.
    // After a failed removal it stays, because the file does too.
    if (!uploadedFileExists(target)) server->forgetFileTime(path);
    if (!existed) return 1;
    return removed ? 0 : 2;
}

void removeFiles(const ConsoleRequest& request, ConsoleReply& reply) {
    if (request.files) {
        reply.body();
        for (const std::string& path : *request.files) {
            // Outcome 0 is left out of the body: if a.js was removed and b.js was not there, the
            // body is {"b.js":1}.
            if (const int outcome = removeUploadedFile(path)) addBodyNumber(reply, path, outcome);
        }
    }
    reply.setCode(0);
}

// Sets no code, so the reply holds just the command and the echoed "seq", if there was one.
void shutDownApp(const ConsoleRequest&, ConsoleReply&) { DesktopWindowMenu::instance().closeWindow(); }

void getPlatform(const ConsoleRequest&, ConsoleReply& reply) {
    addBodyText(reply, "platform", "WIN32");
    reply.setCode(0);
}

// Changes nothing and answers with code 0.
void useWritablePath(const ConsoleRequest&, ConsoleReply& reply) { reply.setCode(0); }

struct RequestRow {
    const char* command;
    RequestAction action;
};

// Names are compared exactly, including case, as in "getEntryfile" and "getIP". A new command
// needs only a row here and an action with the same signature.
const RequestRow requestTable[] = {
    {"start-logic", startLogic},    {"clearcompile", clearCompile},
    {"precompile", precompile},     {"reload", reload},
    {"getversion", getVersion},     {"getfileinfo", getFileInfo},
    {"getEntryfile", getEntryFile}, {"getIP", getHostAddress},
    {"remove", removeFiles},        {"shutdownapp", shutDownApp},
    {"getplatform", getPlatform},   {"usewritablepath", useWritablePath},
};

} // namespace

ConsoleCommand* ConsoleCommand::instance() {
    if (!consoleCommandInstance) consoleCommandInstance = new ConsoleCommand();
    return consoleCommandInstance;
}

void ConsoleCommand::destroyInstance() {
    delete consoleCommandInstance;
    consoleCommandInstance = nullptr;
}

ConsoleCommand::~ConsoleCommand() {
    // The console belongs to the director, so it is stopped here but not deleted. The pointer is
    // null if setUp never ran.
    if (console_) console_->stop();
}

void ConsoleCommand::setUp() {
    const RuntimeSettings& settings = runtimeSettings();
    console_ = cocos2d::Director::getInstance()->getConsole();
    // The console's thread stops before the instance goes: the callback
    // never meets a freed instance.
    console_->addCommand({"sendrequest", "send command to runtime.Args[json format]",
                          [](const cocos2d::Console::Client& client, const std::string& text) {
                              if (consoleCommandInstance) consoleCommandInstance->acceptRequest(client, text);
                          }});
    // Listening starts after the command is registered, so the first client to connect already
    // finds it.
    console_->listenOnTCP(settings.consolePort);
    fileServer_ = FileServer::instance();
    fileServer_->startListening(settings.uploadPort);
    fileServer_->loadFileTimes();
}

void ConsoleCommand::acceptRequest(const cocos2d::Console::Client& client, const std::string& text) {
    // The console's thread: the director and its scheduler are the main
    // thread's, the hand-over queue is for any thread.
    cocos2d::MainThreadQueue::post([text, client] { handleRequest(text, client); });
}

void ConsoleCommand::handleRequest(const std::string& text, const cocos2d::Console::Client& client) {
    // The instance may have been destroyed while the request waited in the queue.
    if (!consoleCommandInstance) return;
    ConsoleRequest request;
    if (!parseConsoleRequest(text, request)) return;
    ConsoleReply reply(request);
    // An unknown command matches no row and still gets a reply, one without "code" or "body".
    for (const RequestRow& row : requestTable) {
        if (request.command == row.command) row.action(request, reply);
    }
    const std::string frame = reply.frame();
    client->sendAll(frame.data(), frame.size());
}

// The caches are emptied before the script runs, so that whatever it loads is looked up afresh
// after an upload. The sprite frame and texture caches are skipped when there is no view.
bool rerunScript(const std::string& path) {
    cocos2d::Director* director = cocos2d::Director::getInstance();
    if (director->getOpenGLView()) {
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        director->getTextureCache()->removeAllTextures();
    }
    cocos2d::FileUtils::getInstance()->purgeCachedEntries();
    const std::string script = path.empty() ? runtimeSettings().entry : path;
    return ScriptingCore::getInstance()->runScriptFile(script.c_str());
}

} // namespace runtime
