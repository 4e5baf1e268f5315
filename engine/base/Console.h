#pragma once

#include "SharedTcpConnection.h"
#include "TcpListener.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cocos2d {

// The engine's debug console: a line protocol on a TCP port of 127.0.0.1
// (never another address). A client sends lines "<command> <arguments>";
// the console runs the command's callback on its own thread with the
// client and the text after the name. "help" lists the commands; an
// unknown name is answered with a line saying so. One client is served at
// a time; the next waits in the listen queue until it leaves.
class Console {
public:
    using Client = std::shared_ptr<platform::SharedTcpConnection>;
    using Callback = std::function<void(const Client& client, const std::string& arguments)>;
    struct Command {
        std::string name;
        std::string help;
        Callback callback;
    };

    // A line longer than this ends the client's connection.
    static constexpr size_t maxLineLength = 1 << 20;
    // An answer that the client does not take within this time ends its
    // connection, so that no sender waits longer.
    static constexpr std::chrono::milliseconds sendTimeout{500};

    Console() = default;
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Adds the command, replacing one of the same name. Any thread.
    void addCommand(const Command& command);
    // Listens on the port (0: the system chooses) and starts the console's
    // thread; false, logged, when the port cannot be had or the console
    // listens already.
    bool listenOnTCP(int port);
    // Ends the client's connection and the thread, and waits for it.
    void stop();
    // The port listened on, or 0.
    uint16_t boundPort() const { return boundPort_; }
    // The address listened on, as the system reports it ("" while not
    // listening).
    std::string boundAddress() const { return listener_.address(); }

private:
    void serve();
    void serveClient(const Client& client);
    void runLine(const Client& client, std::string line);
    bool findCommand(const std::string& name, Command& found);
    std::string helpText();

    std::mutex commandsMutex_;
    std::vector<Command> commands_;

    std::mutex clientMutex_;
    Client client_;

    platform::TcpListener listener_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<uint16_t> boundPort_{0};
};

} // namespace cocos2d
