/*
 * Runs a text command server on a thread of its own. listenOnTCP opens the listener and starts
 * serve, which accepts one client at a time; serveClient cuts the received bytes into lines and
 * runLine looks up and calls the command. commandsMutex_ guards the command list and clientMutex_
 * the current client, which stop needs to reach from another thread.
 */
#include "base/Console.h"

#include "base/Log.h"

#include <algorithm>

namespace cocos2d {

namespace {

constexpr size_t consoleReceiveChunk = 4096;

void trimLineEnd(std::string& line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
}

} // namespace

// A std::thread destroyed while joinable ends the program, so the thread is joined first.
Console::~Console() { stop(); }

void Console::addCommand(const Command& command) {
    std::lock_guard<std::mutex> lock(commandsMutex_);
    auto same = std::find_if(commands_.begin(), commands_.end(),
                             [&](const Command& existing) { return existing.name == command.name; });
    if (same != commands_.end()) {
        *same = command;
    } else {
        commands_.push_back(command);
    }
}

bool Console::listenOnTCP(int port) {
    if (thread_.joinable()) {
        log("Console: already listening on port %u", static_cast<unsigned>(boundPort_));
        return false;
    }
    std::string resolveError;
    if (port < 0 ||
        listener_.open(static_cast<uint32_t>(port), resolveError) != platform::TcpListener::OpenResult::Listening) {
        log("Console: cannot listen on 127.0.0.1:%d %s", port, resolveError.c_str());
        return false;
    }
    boundPort_ = listener_.port();
    log("Console: listening on 127.0.0.1 : %u", static_cast<unsigned>(boundPort_));
    // Reset before the thread starts, or serve would leave at once after an earlier stop.
    stopping_ = false;
    thread_ = std::thread(&Console::serve, this);
    return true;
}

// Call it from a thread other than the console's, which it joins. The flag is set before the
// shutdowns so that serve sees it when it wakes, and the listener is closed only once serve no
// longer uses it.
void Console::stop() {
    if (!thread_.joinable()) return;
    stopping_ = true;
    listener_.shutdown();
    {
        std::lock_guard<std::mutex> lock(clientMutex_);
        if (client_) client_->shutdown();
    }
    thread_.join();
    listener_.close();
    boundPort_ = 0;
}

void Console::serve() {
    while (!stopping_) {
        const int fd = listener_.accept();
        if (fd < 0) {
            if (stopping_) break;
            // Keeps a repeatedly failing accept from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        auto client = std::make_shared<platform::SharedTcpConnection>(fd, sendTimeout);
        {
            std::lock_guard<std::mutex> lock(clientMutex_);
            // Checked under the lock that stop takes after setting the flag: either stop finds
            // client_ and shuts it down, or serve sees the flag here.
            if (stopping_) break;
            client_ = client;
        }
        serveClient(client);
        // A callback may have kept the shared pointer, so dropping ours need not end the
        // connection.
        client->shutdown();
        std::lock_guard<std::mutex> lock(clientMutex_);
        client_.reset();
    }
}

void Console::serveClient(const Client& client) {
    std::string pending;
    char buffer[consoleReceiveChunk];
    for (;;) {
        const ssize_t received = client->receiveSome(buffer, sizeof(buffer));
        if (received <= 0) return;
        pending.append(buffer, static_cast<size_t>(received));
        size_t start = 0;
        for (size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
            runLine(client, pending.substr(start, end - start));
            if (client->isShutDown()) return;
        }
        // Only the unfinished line stays: "ab\ncd" runs "ab" and keeps "cd" for the next bytes.
        // The limit below bounds what a client can pile up without a newline.
        pending.erase(0, start);
        if (pending.size() > maxLineLength) {
            log("Console: a line longer than %zu bytes; the client is dropped", maxLineLength);
            return;
        }
    }
}

void Console::runLine(const Client& client, std::string line) {
    trimLineEnd(line);
    const size_t nameEnd = line.find(' ');
    const std::string name = line.substr(0, nameEnd);
    if (name.empty()) return;
    // "echo  a b \r" is trimmed to "echo  a b", giving the name "echo" and the arguments "a b". A
    // line that starts with a space has an empty name and is ignored above.
    const size_t argumentsStart = nameEnd == std::string::npos ? line.size() : line.find_first_not_of(' ', nameEnd);
    const std::string arguments = argumentsStart == std::string::npos ? std::string() : line.substr(argumentsStart);
    Command command;
    if (name == "help") {
        const std::string text = helpText();
        client->sendAll(text.data(), text.size());
    } else if (findCommand(name, command)) {
        if (command.callback) command.callback(client, arguments);
    } else {
        const std::string text = "Unknown command " + name + ". Type 'help' for options.\n";
        client->sendAll(text.data(), text.size());
    }
}

// Copies the command out, so that its callback runs without commandsMutex_ held and may itself
// call addCommand.
bool Console::findCommand(const std::string& name, Command& found) {
    std::lock_guard<std::mutex> lock(commandsMutex_);
    for (const Command& command : commands_) {
        if (command.name != name) continue;
        found = command;
        return true;
    }
    return false;
}

std::string Console::helpText() {
    std::lock_guard<std::mutex> lock(commandsMutex_);
    std::string text = "Available commands:\n";
    for (const Command& command : commands_) text += "\t" + command.name + "\t" + command.help + "\n";
    return text;
}

} // namespace cocos2d
