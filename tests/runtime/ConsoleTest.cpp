// The engine's debug console over loopback connections.
#include "LoopbackClient.h"

#include "base/Console.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

using cocos2d::Console;

// Collects the arguments a command hears, and answers each with "ok".
class Heard {
public:
    // The callback holds this, so a Heard has to outlive each Console it was added to. It is
    // called on the console's thread, hence the mutex.
    Console::Command command(const std::string& name) {
        return {name, "records its arguments", [this](const Console::Client& client, const std::string& text) {
                    {
                        std::lock_guard<std::mutex> lock(mutex_);
                        texts_.push_back(text);
                    }
                    // The lock is released by now, so the woken waiter can take it at once.
                    changed_.notify_all();
                    client->sendAll("ok\n", 3);
                }};
    }

    // Gives up after ten seconds and returns what has come, so a missing command fails the
    // comparison instead of hanging the test. The copy is made under the lock.
    std::vector<std::string> waitFor(size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(10), [&] { return texts_.size() >= count; });
        return texts_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> texts_;
};

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Added before listening starts, so the first client already finds it.
        console.addCommand(heard.command("record"));
        // Port 0 lets the system pick a free one, which boundPort then tells.
        ASSERT_TRUE(console.listenOnTCP(0));
    }

    // Declared before the console so that it is destroyed after it, when no callback can run any
    // more.
    Heard heard;
    Console console;
};

TEST_F(ConsoleTest, ListensOnLoopbackOnly) {
    EXPECT_EQ(console.boundAddress(), "127.0.0.1");
    EXPECT_FALSE(console.listenOnTCP(0)) << "it listens already";
}

TEST_F(ConsoleTest, ACommandHearsTheTextAfterItsName) {
    LoopbackClient client(console.boundPort());
    // Lines split across sends and ended by CR LF count as whole lines.
    ASSERT_TRUE(client.send("record {\"cmd\":"));
    ASSERT_TRUE(client.send("\"x\"}\r\nrecord   spaced out  \n\nrecord\n"));
    // Spaces around the text are trimmed, the empty line runs nothing, and a bare name hears an
    // empty text. That makes three calls and three times "ok\n", 9 bytes.
    EXPECT_EQ(heard.waitFor(3), (std::vector<std::string>{"{\"cmd\":\"x\"}", "spaced out", ""}));
    EXPECT_EQ(client.read(9), "ok\nok\nok\n");
}

TEST_F(ConsoleTest, HelpListsTheCommandsAndAnUnknownNameIsAnswered) {
    LoopbackClient client(console.boundPort());
    ASSERT_TRUE(client.send("help\nnosuch thing\n"));
    const std::string help = "Available commands:\n\trecord\trecords its arguments\n";
    // Only the first word is named, without the rest of the line.
    const std::string unknown = "Unknown command nosuch. Type 'help' for options.\n";
    EXPECT_EQ(client.read(help.size() + unknown.size()), help + unknown);
}

TEST_F(ConsoleTest, ALineTooLongDropsTheClientAndTheNextIsServed) {
    LoopbackClient greedy(console.boundPort());
    // The result is not checked, since the console may hang up before all of it is sent.
    greedy.send(std::string(Console::maxLineLength + 4096, 'x'));
    EXPECT_TRUE(greedy.closedByServer());
    LoopbackClient next(console.boundPort());
    ASSERT_TRUE(next.send("record after\n"));
    EXPECT_EQ(heard.waitFor(1), (std::vector<std::string>{"after"}));
}

TEST_F(ConsoleTest, StopEndsTheThreadWithAClientConnected) {
    LoopbackClient client(console.boundPort());
    // Without a line end the console is left waiting for the rest.
    ASSERT_TRUE(client.send("record half a li"));
    const auto start = std::chrono::steady_clock::now();
    console.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(client.closedByServer());
    EXPECT_EQ(console.boundPort(), 0);
    // It can listen again.
    ASSERT_TRUE(console.listenOnTCP(0));
    LoopbackClient again(console.boundPort());
    ASSERT_TRUE(again.send("record again\n"));
    // The half line from before the stop never ran and is not joined to this one.
    EXPECT_EQ(heard.waitFor(1), (std::vector<std::string>{"again"}));
}

} // namespace
