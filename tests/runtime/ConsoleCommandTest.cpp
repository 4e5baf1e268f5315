// The console command "sendrequest" end to end: a loopback client of the
// console, the main thread stepping frames.
#include "FileServer.h"
#include "RandomDoubles.h"
#include "RuntimeHostFixture.h"

#include "base/Console.h"

#include <gmock/gmock.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Commands are answered while frames are stepped, so a test must not block on a reply in its own
// thread. Reads therefore run in a std::async task, and stepUntil keeps the frames going until
// that task is done.
class ConsoleCommandTest : public RuntimeHostFixture {
protected:
    void SetUp() override {
        RuntimeHostFixture::SetUp();
        // Counts its own runs in a global; the typeof test covers the first run, when the global
        // does not exist yet. The file is written before launch so that the runtime finds an entry
        // script.
        game.write("main.js", "entryRuns = (typeof entryRuns == 'number' ? entryRuns : 0) + 1;");
        launch();
        // Comes after launch, because the port is known only once the console listens.
        client = std::make_unique<LoopbackClient>(cocos2d::Director::getInstance()->getConsole()->boundPort());
        ASSERT_TRUE(client->connected());
    }

    void TearDown() override {
        // Closes the connection while the console still runs, before the fixture takes the runtime
        // down.
        client.reset();
        RuntimeHostFixture::TearDown();
    }

    // Sends the lines and reads the next reply while the frames run.
    std::string exchange(const std::string& lines) {
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot
        // stand in a function that returns a string.
        EXPECT_TRUE(client->send(lines));
        // The launch policy is stated because a deferred task would not start until somebody waits
        // for its result, while the frames are stepped.
        auto reply = std::async(std::launch::async, [this] { return readConsoleReply(*client); });
        // Without a reply in time the text matches no expected answer, so the comparison fails and
        // shows why.
        return stepUntil(reply).value_or("<no reply>");
    }

    std::string request(const std::string& json) { return exchange("sendrequest " + json + "\n"); }

    // Gives 'none' as long as the entry script has not run, so that state can be told from a
    // count.
    std::string entryRuns() { return eval("typeof entryRuns == 'number' ? String(entryRuns) : 'none'"); }

    // Held by pointer so that a test can hand the connection on and open another in its place.
    std::unique_ptr<LoopbackClient> client;
};

TEST_F(ConsoleCommandTest, TheConsoleAndTheUploadServerListenOnLoopbackOnly) {
    EXPECT_EQ(cocos2d::Director::getInstance()->getConsole()->boundAddress(), "127.0.0.1");
    EXPECT_EQ(runtime::FileServer::instance()->boundAddress(), "127.0.0.1");
}

TEST_F(ConsoleCommandTest, GetVersionIsAnsweredByteExact) {
    EXPECT_TRUE(client->send("sendrequest {\"cmd\":\"getversion\",\"seq\":7}\n"));
    // Reads raw bytes, so the frame around the reply is checked too: 1 for the \x01, 2 for the
    // digits of the length, 1 for the colon and 62 for the JSON make 66. The expected literal is
    // split after \x01 because the escape would otherwise take in the digits that follow.
    auto reply = std::async(std::launch::async, [this] { return client->read(66); });
    EXPECT_EQ(stepUntil(reply),
              std::string("\x01") + "62:" + R"({"cmd":"getversion","seq":7,"body":{"version":"1.6"},"code":0})");
}

TEST_F(ConsoleCommandTest, RequestsWithoutAnAnswerLetTheNextReplyComeFirst) {
    // The first five requests are not JSON, lack a cmd, are an array, have a cmd that is no
    // string, and nest 100 levels deep. All go out in one send, so an answer to any of them would
    // be read here in place of the sixth one's.
    EXPECT_EQ(exchange("sendrequest not json\n"
                       "sendrequest {\"seq\":1}\n"
                       "sendrequest [\"cmd\"]\n"
                       "sendrequest {\"cmd\":5}\n"
                       "sendrequest {\"cmd\":\"x\",\"seq\":" +
                       std::string(100, '[') + std::string(100, ']') +
                       "}\n"
                       "sendrequest {\"cmd\":\"getplatform\",\"seq\":\"s\"}\n"),
              R"({"cmd":"getplatform","seq":"s","body":{"platform":"WIN32"},"code":0})");
    // An unknown command is answered with its own cmd and no code.
    EXPECT_EQ(request(R"({"cmd":"nosuch"})"), R"({"cmd":"nosuch"})");
    // Command names are case-sensitive: GetVersion is as unknown as nosuch, and its nested seq
    // still comes back.
    EXPECT_EQ(request(R"({"cmd":"GetVersion","seq":{"a":[1,true,null]}})"),
              R"({"cmd":"GetVersion","seq":{"a":[1,true,null]}})");
}

TEST_F(ConsoleCommandTest, RequestsAreReadAsJsonParseReadsThemAndSeqComesBackAsItWent) {
    // Only whitespace may follow the request; a NUL byte ends nothing.
    EXPECT_EQ(exchange("sendrequest {\"cmd\":\"getplatform\"}\0garbage\n"s
                       "sendrequest {\"cmd\":\"getplatform\"}\0\n"s
                       "sendrequest {\"cmd\":\"nosuch\"} \t\n"),
              R"({"cmd":"nosuch"})");
    // The last of two equal keys wins, as in JSON.parse, and the reply has seq once.
    EXPECT_EQ(request(R"({"cmd":"getplatform","cmd":"nosuch","seq":1,"seq":2})"), R"({"cmd":"nosuch","seq":2})");
    // What the reply echoes reads in JSON.parse as the request's "seq".
    const struct {
        // JSON text placed in the request as it stands, not yet quoted or escaped.
        const char* seq;
        // Numbers keep their spelling, even 1e400, which no double can hold. A lone surrogate
        // stays escaped, a surrogate pair becomes its four UTF-8 bytes, and whitespace between
        // elements is dropped.
        const char* echoed;
    } cases[] = {
        {"0.9424502837770503", "0.9424502837770503"},
        {"[7.038531e-26,2.2250738585072011e-308,1e400,-1e400,-0,1.0,1E2,123456789012345678901234567890]",
         "[7.038531e-26,2.2250738585072011e-308,1e400,-1e400,-0,1.0,1E2,123456789012345678901234567890]"},
        {R"("\udc00")", R"("\udc00")"},
        {R"([ "\ud800", "\ud834\udd1e" ])", "[\"\\ud800\",\"\xF0\x9D\x84\x9E\"]"},
        {R"({"a":1,"a":2})", R"({"a":1,"a":2})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(request(std::string(R"({"cmd":"nosuch","seq":)") + c.seq + "}"),
                  std::string(R"({"cmd":"nosuch","seq":)") + c.echoed + "}");
    }
    // The whole list travels on one line, which must stay within Console::maxLineLength or the
    // console drops the client.
    const std::string doubles = randomDoubleList(3000, 321);
    EXPECT_EQ(request(R"({"cmd":"nosuch","seq":)" + doubles + "}"), R"({"cmd":"nosuch","seq":)" + doubles + "}");
}

TEST_F(ConsoleCommandTest, TheQueries) {
    EXPECT_EQ(request(R"({"cmd":"getEntryfile"})"),
              R"({"cmd":"getEntryfile","body":{"entryfile":"main.js"},"code":0})");
    EXPECT_EQ(request(R"({"cmd":"usewritablepath"})"), R"({"cmd":"usewritablepath","code":0})");
    // The address depends on the machine, so only its shape is checked: four groups of digits.
    EXPECT_THAT(
        request(R"({"cmd":"getIP"})"),
        testing::MatchesRegex(R"(\{"cmd":"getIP","body":\{"IP":"[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+"\},"code":0\})"));
}

TEST_F(ConsoleCommandTest, StartLogicRunsTheEntryScript) {
    EXPECT_EQ(request(R"({"cmd":"start-logic","seq":1})"), R"({"cmd":"start-logic","seq":1,"code":0})");
    // A count of 1 also shows that launch alone did not run the entry script.
    EXPECT_EQ(entryRuns(), "1");
    game.write("main.js", "throw new Error('broken entry');");
    // Without this the compiled main.js of the first run would be used again, and the broken text
    // on disk would go unnoticed. With no modulefiles the entry script is dropped from the cache
    // as well.
    EXPECT_EQ(request(R"({"cmd":"clearcompile"})"), R"({"cmd":"clearcompile","code":0})");
    EXPECT_EQ(request(R"({"cmd":"start-logic"})"), R"({"cmd":"start-logic","code":1})");
}

TEST_F(ConsoleCommandTest, ReloadRerunsScriptsFromTheCompiledCacheUntilCleared) {
    game.write("mod.js", "modRuns = (typeof modRuns == 'number' ? modRuns : 0) + 1; modText = 'one';");
    // An empty list and no list at all both run the entry script. They differ in the reply, which
    // has a body only when a list was given.
    EXPECT_EQ(request(R"({"cmd":"reload","modulefiles":[]})"), R"({"cmd":"reload","body":{},"code":0})");
    EXPECT_EQ(entryRuns(), "1");
    EXPECT_EQ(request(R"({"cmd":"reload"})"), R"({"cmd":"reload","code":0})");
    EXPECT_EQ(entryRuns(), "2");
    // The body names just the scripts that failed. The 7 is no string and is passed over without a
    // mention.
    EXPECT_EQ(request(R"({"cmd":"reload","modulefiles":["mod.js",7,"missing.js"]})"),
              R"({"cmd":"reload","body":{"missing.js":1},"code":0})");
    EXPECT_EQ(eval("modText"), "one");
    // Changes the file on disk only; the compiled form made by the reload above is still cached.
    game.write("mod.js", "modText = 'two';");
    request(R"({"cmd":"reload","modulefiles":["mod.js"]})");
    EXPECT_EQ(eval("modText"), "one") << "the compiled script ran again";
    EXPECT_EQ(request(R"({"cmd":"clearcompile","modulefiles":["mod.js"]})"), R"({"cmd":"clearcompile","code":0})");
    request(R"({"cmd":"reload","modulefiles":["mod.js"]})");
    EXPECT_EQ(eval("modText"), "two");
    EXPECT_EQ(request(R"({"cmd":"precompile","modulefiles":["mod.js"]})"), R"({"cmd":"precompile","code":0})");
}

TEST_F(ConsoleCommandTest, GetFileInfoAfterAnUpload) {
    LoopbackClient uploader(runtime::FileServer::instance()->boundPort());
    UploadPart part{"src/app.js", 1, 1, "app"};
    part.mtime = 1234;
    ASSERT_TRUE(uploader.send(uploadFrame(part)));
    // The reply has to be in before getfileinfo asks, or the time might not be recorded yet. No
    // frame is stepped here, so the upload server answers without the main loop.
    ASSERT_TRUE(readReply(uploader));
    EXPECT_EQ(request(R"({"cmd":"getfileinfo","seq":2})"),
              R"({"cmd":"getfileinfo","seq":2,"body":{"src/app.js":"1234"},"code":0})");
    // An empty body means that no path failed. The recorded time goes with the file, as the second
    // getfileinfo shows.
    EXPECT_EQ(request(R"({"cmd":"remove","files":["src/app.js"]})"), R"({"cmd":"remove","body":{},"code":0})");
    EXPECT_FALSE(fs::exists(runtime::FileServer::instance()->writablePath() + "src/app.js"));
    EXPECT_EQ(request(R"({"cmd":"getfileinfo"})"), R"({"cmd":"getfileinfo","body":{},"code":0})");
}

TEST_F(ConsoleCommandTest, RemoveOfAPathNeverUploadedForgetsItsTime) {
    // Records a time for a path that has no file. The removal then reports 1 for it but still
    // drops the time.
    runtime::FileServer::instance()->recordFileTime("ghost.js", 5);
    EXPECT_EQ(request(R"({"cmd":"remove","files":["ghost.js"]})"),
              R"({"cmd":"remove","body":{"ghost.js":1},"code":0})");
    EXPECT_EQ(request(R"({"cmd":"getfileinfo"})"), R"({"cmd":"getfileinfo","body":{},"code":0})");
    EXPECT_EQ(request(R"({"cmd":"remove"})"), R"({"cmd":"remove","code":0})");
}

TEST_F(ConsoleCommandTest, RemoveRefusesPathsOutsideTheUploadFolder) {
    const std::string writable = cocos2d::FileUtils::getInstance()->getWritablePath();
    const std::string folder = runtime::FileServer::instance()->writablePath();
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // first request.
    std::ofstream(writable + "sentinel.txt") << "keep";
    // A link inside the upload folder that leads out of it. The path escape/sentinel.txt has no
    // ".." in it, so it is recognised only when the link is followed.
    fs::create_symlink(writable, folder + "escape");
    // Five spellings that lead outside: a parent step, one hidden behind a folder, an absolute
    // path, the link, and a backslash. Each reports 2, unlike the 1 for a file that is not there.
    EXPECT_EQ(request(R"({"cmd":"remove","files":["../sentinel.txt","a/../../sentinel.txt",")" + writable +
                      R"(sentinel.txt","escape/sentinel.txt","..\\sentinel.txt"]})"),
              R"({"cmd":"remove","body":{"../sentinel.txt":2,"a/../../sentinel.txt":2,")" + writable +
                  R"(sentinel.txt":2,"escape/sentinel.txt":2,"..\\sentinel.txt":2},"code":0})");
    EXPECT_TRUE(fs::exists(writable + "sentinel.txt"));
    // The link itself lies inside the folder: removing it leaves its target.
    EXPECT_EQ(request(R"({"cmd":"remove","files":["escape"]})"), R"({"cmd":"remove","body":{},"code":0})");
    EXPECT_TRUE(fs::exists(writable + "sentinel.txt"));
}

TEST_F(ConsoleCommandTest, RemoveLeavesTheFileTimesRecord) {
    runtime::FileServer* server = runtime::FileServer::instance();
    server->recordFileTime("kept.js", 3);
    // Puts the record on disk, so that there is a file for the removal to refuse.
    server->saveFileTimes();
    EXPECT_EQ(
        request(R"({"cmd":"remove","files":["fileinfo_debug.json","./fileinfo_debug.json","fileinfo_debug.json/x"]})"),
        R"({"cmd":"remove","body":{"fileinfo_debug.json":2,"./fileinfo_debug.json":2,"fileinfo_debug.json/x":2},)"
        R"("code":0})");
    // Checks for a regular file, not mere existence, so a directory left in its place by the "/x"
    // path would fail too.
    EXPECT_TRUE(fs::is_regular_file(server->fileInfoPath()));
    EXPECT_EQ(request(R"({"cmd":"getfileinfo"})"), R"({"cmd":"getfileinfo","body":{"kept.js":"3"},"code":0})");
}

TEST_F(ConsoleCommandTest, AClientThatNeverReadsIsDroppedAndTheNextServed) {
    // A reply of 8 MB, beyond what the sockets buffer (4 MB at most here),
    // to a client that reads nothing: the main thread gives up on it and
    // goes on (a send without end would stop the frames), and the console
    // serves the next client, which it does only once the first is gone.
    runtime::FileServer* server = runtime::FileServer::instance();
    // 2700 names of a little over 3000 characters make about 8 MB; the number in front keeps them
    // distinct.
    for (int i = 0; i < 2700; ++i) server->recordFileTime(std::to_string(i) + std::string(3000, 'p'), i);
    ASSERT_TRUE(client->send("sendrequest {\"cmd\":\"getfileinfo\"}\n"));
    // Moving the client keeps its connection open. Destroying it would close the socket from this
    // side and prove nothing about the console.
    auto deaf = std::move(client);
    client = std::make_unique<LoopbackClient>(cocos2d::Director::getInstance()->getConsole()->boundPort());
    ASSERT_TRUE(client->send("sendrequest {\"cmd\":\"getplatform\"}\n"));
    // Building the large reply takes a while on a busy machine.
    auto reply = std::async(std::launch::async, [this] { return readConsoleReply(*client, std::chrono::minutes(1)); });
    EXPECT_EQ(stepUntil(reply).value_or("<no reply>"),
              R"({"cmd":"getplatform","body":{"platform":"WIN32"},"code":0})");
    EXPECT_TRUE(deaf->closedByServer());
}

TEST_F(ConsoleCommandTest, ShutdownAppClosesTheWindow) {
    cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
    // The director lets go of the view as it shuts down, and the pointer is read after that.
    view->retain();
    EXPECT_EQ(request(R"({"cmd":"shutdownapp","seq":9})"), R"({"cmd":"shutdownapp","seq":9})");
    // The command only asks for the end; the reply is out first, and the next frame closes the
    // window.
    frame();
    EXPECT_TRUE(view->windowShouldClose());
    view->release();
}

} // namespace
