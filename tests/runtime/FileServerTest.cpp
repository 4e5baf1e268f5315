// The upload server over loopback connections: frames, parts, failures and
// their replies, the folders it writes, and paths or sizes that it refuses.
#include "FileServer.h"
#include "LoweredFileSizeLimit.h"
#include "LoopbackClient.h"

#include "files/FileUtils.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <zlib.h>

namespace {

namespace fs = std::filesystem;
using runtime::FileServer;

// A missing file reads as "", the same as an empty one, so tests that care about the difference
// also ask fs::exists.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// One reply as the tests compare it. In the cases below, outcome 0 goes with code 0, 1 with a body
// over the cap, 2 with a zlib code from inflating, 3 with the errno of a refused path or target,
// and 4 with the errno of a write that failed.
struct Reply {
    std::string path;
    int outcome;
    int code;
};

bool operator==(const Reply& a, const Reply& b) {
    return a.path == b.path && a.outcome == b.outcome && a.code == b.code;
}

// Found by gtest through argument-dependent lookup, so a failed comparison prints the replies
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Reply& reply) {
    return out << "{" << reply.path << ", " << reply.outcome << ", " << reply.code << "}";
}

class FileServerTest : public ::testing::Test {
protected:
    // The folder is emptied before the server starts, so files of an earlier test cannot satisfy a
    // check. The sentinel lies beside the upload folder, not in it: a changed sentinel means that
    // an upload got out. Port 0 lets the system choose a free port, which boundPort() then tells.
    void SetUp() override {
        writable = cocos2d::FileUtils::getInstance()->getWritablePath();
        fs::remove_all(writable);
        fs::create_directories(writable);
        sentinel = writable + "sentinel.txt";
        std::ofstream(sentinel) << "keep me";
        server = FileServer::instance();
        ASSERT_TRUE(server->startListening(0));
        folder = server->writablePath();
    }

    void TearDown() override { FileServer::destroyInstance(); }

    // Sends the frames on one new connection and reads `replies` replies.
    std::vector<Reply> exchange(const std::string& frames, size_t replies) {
        // The client lives for this call, so its connection closes on return. Replies beyond the
        // number asked for are not looked at.
        LoopbackClient client(server->boundPort());
        EXPECT_TRUE(client.send(frames));
        return readReplies(client, replies);
    }

    static std::vector<Reply> readReplies(LoopbackClient& client, size_t count) {
        std::vector<Reply> replies;
        for (size_t i = 0; i < count; ++i) {
            const auto reply = readReply(client);
            // Stops at the first reply that does not come, so the caller compares a shorter vector
            // and fails after one timeout instead of waiting once for every reply still due.
            if (!reply) break;
            replies.push_back({reply->path(), reply->outcome(), reply->error_code()});
        }
        return replies;
    }

    // A good upload on a new connection works (the server still serves).
    void expectServing() {
        EXPECT_EQ(exchange(uploadFrame({"after.js", 1, 1, "fine"}), 1), (std::vector<Reply>{{"after.js", 0, 0}}));
        EXPECT_EQ(fileText(folder + "after.js"), "fine");
        EXPECT_EQ(fileText(sentinel), "keep me");
    }

    std::string writable;
    std::string sentinel;
    std::string folder;
    FileServer* server = nullptr;
};

TEST_F(FileServerTest, ListensOnLoopbackOnly) {
    EXPECT_EQ(server->boundAddress(), "127.0.0.1");
    EXPECT_EQ(folder, writable + "debugruntime/");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(FileServerTest, AReplyFrameIsByteExact) {
    LoopbackClient client(server->boundPort());
    ASSERT_TRUE(client.send(uploadFrame({"a", 1, 1, "x"})));
    std::string bytes;
    ASSERT_TRUE(readReply(client, &bytes));
    // 12 bytes of magic, protocol 2 and length 7 as little-endian 16-bit numbers, then 7 bytes of
    // message: field 1 with the one-byte text "a", and fields 2 and 3 written out although they
    // are 0. That makes 12 + 2 + 2 + 7 = 23, given explicitly because the text contains zero
    // bytes. The literal is split before "a", which would otherwise be read as a further hex digit
    // of \x01.
    EXPECT_EQ(bytes, std::string("RuntimeSend:\x02\x00\x07\x00\x0A\x01"
                                 "a\x10\x00\x18\x00",
                                 23));
}

// One connection's frames, the replies expected in order and the files
// left behind.
struct UploadCase {
    const char* name;
    std::vector<std::string> frames;
    std::vector<Reply> replies;
    std::vector<std::pair<std::string, std::string>> files;
};

// No '#' occurs in the magic "RuntimeSend:", so noise can neither start a frame nor complete one.
std::string noise(size_t size) { return std::string(size, '#'); }

// The frame with its content's last byte (of a zlib stream, its check) changed.
std::string corrupted(std::string frame) {
    // XOR with a mask that is not 0 changes the byte whatever it was, and the frame keeps its
    // length, so the announced size still fits.
    frame.back() = static_cast<char>(frame.back() ^ 0x5a);
    return frame;
}

// The frame without the last bytes of its content, announcing what it sends.
std::string shortened(const std::string& frame) {
    // The length stands low byte first after 12 bytes of magic and 2 of protocol. The casts to
    // uint8_t keep a byte above 0x7F from being sign-extended into the sum.
    const size_t headerLength = static_cast<uint8_t>(frame[14]) | (static_cast<uint8_t>(frame[15]) << 8);
    runtime::FileSendProtos header;
    header.ParseFromString(frame.substr(16, headerLength));
    // Cuts 8 bytes: the 4 of the zlib check and the last 4 of the data before it. The content must
    // have at least 8 bytes; with fewer, the unsigned count wraps and substr cuts nothing.
    const std::string content = frame.substr(16 + headerLength, frame.size() - 16 - headerLength - 8);
    // Without the new size the server would wait for 8 bytes that never come, and the case would
    // test a stalled body instead of a short stream. The raw size stays as it was.
    header.set_body_size(content.size());
    return uploadFrameWithHeader(header.SerializeAsString(), content);
}

std::vector<UploadCase> uploadCases() {
    const std::string big(3000, 'z');
    // A frame after 5 bytes of noise and a lost frame, padded so that it
    // starts on the 12-byte steps of the search.
    const std::string lost = uploadFrame({"lost.js", 1, 1, "lost"});
    // With a lost frame of 50 bytes, 5 + 50 = 55 leaves 7 over a multiple of 12, so 5 bytes of
    // padding bring the next frame to offset 60. The outer % 12 turns a padding of 12 into 0 when
    // the offset already fits.
    const std::string padding = noise((12 - (5 + lost.size()) % 12) % 12);
    // The success reply belongs to the first part: two.js gets its 0 before part 2 fails, and
    // three.js gets a single reply for three parts. The raw size is room for the inflated bytes:
    // 3000 do not fit in 100 or 10, which gives Z_BUF_ERROR, while the 3 bytes of "abc" fit in 4
    // and make a file of 3 bytes.
    return {
        {"one part", {uploadFrame({"one.js", 1, 1, "hello"})}, {{"one.js", 0, 0}}, {{"one.js", "hello"}}},
        {"three parts, one reply",
         {uploadFrame({"three.js", 1, 3, "ab"}), uploadFrame({"three.js", 2, 3, "cd"}),
          uploadFrame({"three.js", 3, 3, "ef"}), uploadFrame({"next.js", 1, 1, "n"})},
         {{"three.js", 0, 0}, {"next.js", 0, 0}},
         {{"three.js", "abcdef"}, {"next.js", "n"}}},
        {"an empty first part empties the file",
         {uploadFrame({"empty.js", 1, 1, "old"}), uploadFrame({"empty.js", 1, 1, ""})},
         {{"empty.js", 0, 0}, {"empty.js", 0, 0}},
         {{"empty.js", ""}}},
        {"folders are made", {uploadFrame({"a/b/c.js", 1, 1, "deep"})}, {{"a/b/c.js", 0, 0}}, {{"a/b/c.js", "deep"}}},
        {"a compressed part", {uploadFrame({"z.js", 1, 1, big, true})}, {{"z.js", 0, 0}}, {{"z.js", big}}},
        {"twelve bytes of noise are passed over",
         {noise(12) + uploadFrame({"noise.js", 1, 1, "n"})},
         {{"noise.js", 0, 0}},
         {{"noise.js", "n"}}},
        {"after odd noise only a frame on the 12-byte steps is found",
         {noise(5) + lost + padding + uploadFrame({"found.js", 1, 1, "f"})},
         {{"found.js", 0, 0}},
         {{"found.js", "f"}}},
        {"a raw size too small fails, later parts of the path are dropped",
         {uploadFrame({"small.js", 1, 2, big, true, 100}), uploadFrame({"small.js", 2, 2, "more"}),
          uploadFrame({"other.js", 1, 1, "o"})},
         {{"small.js", 2, Z_BUF_ERROR}, {"other.js", 0, 0}},
         {{"other.js", "o"}}},
        {"a written part, then a part that does not inflate",
         {uploadFrame({"two.js", 1, 2, "first"}), uploadFrame({"two.js", 2, 2, big, true, 10})},
         {{"two.js", 0, 0}, {"two.js", 2, Z_BUF_ERROR}},
         {{"two.js", "first"}}},
        {"a raw size larger than the content is the buffer's room, not its length",
         {uploadFrame({"long.js", 1, 1, "abc", true, 4}), uploadFrame({"roomy.js", 1, 1, big, true, 1 << 20})},
         {{"long.js", 0, 0}, {"roomy.js", 0, 0}},
         {{"long.js", "abc"}, {"roomy.js", big}}},
        {"a raw size of 0 holds no content",
         {uploadFrame({"zero.js", 1, 1, "abc", true, 0})},
         {{"zero.js", 2, Z_BUF_ERROR}},
         {}},
        {"a stream whose check fails is corrupt", {corrupted(uploadFrame({"bad.js", 1, 1, big, true}))},
         {{"bad.js", 2, Z_DATA_ERROR}}, {}},
        {"a stream cut short is corrupt", {shortened(uploadFrame({"cut.js", 1, 1, big, true}))},
         {{"cut.js", 2, Z_DATA_ERROR}}, {}},
    };
}

// The cases run against one server and one folder without cleaning between them, so a new case
// needs file names that no other case uses.
TEST_F(FileServerTest, UploadCases) {
    for (const UploadCase& upload : uploadCases()) {
        SCOPED_TRACE(upload.name);
        std::string frames;
        // The frames go out as one run of bytes, so the server has to find where each ends from
        // the sizes in its header.
        for (const std::string& frame : upload.frames) frames += frame;
        EXPECT_EQ(exchange(frames, upload.replies.size()), upload.replies);
        for (const auto& [path, content] : upload.files) EXPECT_EQ(fileText(folder + path), content) << path;
    }
    // These need fs::exists, as fileText would give "" for an empty file left behind too. lost.js
    // started at offset 5, off the 12-byte steps; the first part of small.js did not inflate.
    EXPECT_FALSE(fs::exists(folder + "lost.js"));
    EXPECT_FALSE(fs::exists(folder + "small.js"));
    for (const char* refused : {"zero.js", "bad.js", "cut.js"}) EXPECT_FALSE(fs::exists(folder + refused)) << refused;
    // Only the answers above came: the next reply is the next upload's.
    expectServing();
}

TEST_F(FileServerTest, FileTimesFollowTheUploads) {
    UploadPart part{"t.js", 1, 1, "1"};
    part.mtime = 42;
    UploadPart other{"u.js", 1, 1, "2"};
    other.mtime = 7;
    // Waits for both replies, so t.js and u.js are recorded in this order before t.js comes again.
    exchange(uploadFrame(part) + uploadFrame(other), 2);
    part.mtime = 43;
    exchange(uploadFrame(part), 1);
    // Recording t.js again removes its member, which moves u.js to the front, and appends the new
    // time 43 at the end. The times are read right after the reply, so the server has to record a
    // time before it answers.
    EXPECT_EQ(server->fileTimes().text(), R"({"u.js":"7","t.js":"43"})");
    server->saveFileTimes();
    EXPECT_EQ(fileText(folder + "/fileinfo_debug.json"), R"({"u.js":"7","t.js":"43"})");
}

TEST_F(FileServerTest, TheFileTimesRecordIsNoUploadTarget) {
    // Before the record's first save as after it, no path that names the
    // record or leads through it is written: a folder in its place would
    // keep it from ever being saved again.
    fs::create_directory_symlink(folder, folder + "self");
    const std::string record = folder + "fileinfo_debug.json";
    // Tries each path with a forged record and then a good upload on the same connection. An empty
    // recordText means that the record must not exist yet; otherwise the file must still hold
    // exactly this text.
    const auto refuseEach = [&](const std::string& recordText) {
        // The paths reach the record by its plain name, by "." and doubled slashes, as a folder
        // above another name, and through the link "self", which leads back into the upload folder
        // and so hides the name from a comparison of plain text.
        for (const std::string path : {"fileinfo_debug.json", "./fileinfo_debug.json", ".//fileinfo_debug.json",
                                       "fileinfo_debug.json/x", "fileinfo_debug.json/", "fileinfo_debug.json/.",
                                       "./fileinfo_debug.json/a/b.js", "self/fileinfo_debug.json",
                                       "self/fileinfo_debug.json/x"}) {
            SCOPED_TRACE(path);
            EXPECT_EQ(exchange(uploadFrame({path, 1, 2, "{\"forged\":\"1\"}"}) + uploadFrame({path, 2, 2, "more"}) +
                                   uploadFrame({"good.js", 1, 1, "good"}),
                               2),
                      (std::vector<Reply>{{path, 3, EACCES}, {"good.js", 0, 0}}));
            if (recordText.empty()) {
                EXPECT_FALSE(fs::exists(record));
            } else {
                EXPECT_EQ(fileText(record), recordText);
            }
        }
    };
    refuseEach("");
    server->saveFileTimes();
    // good.js was uploaded once for each path but has one member, and the refused paths left no
    // times.
    EXPECT_EQ(fileText(record), R"({"good.js":"1700000000"})");
    UploadPart timed{"t.js", 1, 1, "t"};
    timed.mtime = 9;
    EXPECT_EQ(exchange(uploadFrame(timed), 1), (std::vector<Reply>{{"t.js", 0, 0}}));
    server->saveFileTimes();
    // The good uploads of this round change the times in memory. The file keeps the text of the
    // last save, as nothing here saves again.
    refuseEach(R"({"good.js":"1700000000","t.js":"9"})");
    // The same name in a folder below is an ordinary file.
    EXPECT_EQ(exchange(uploadFrame({"sub/fileinfo_debug.json", 1, 1, "mine"}), 1),
              (std::vector<Reply>{{"sub/fileinfo_debug.json", 0, 0}}));
    EXPECT_EQ(fileText(folder + "sub/fileinfo_debug.json"), "mine");
}

TEST_F(FileServerTest, HostilePathsAreRefused) {
    // Leads from the upload folder to its parent, so "escape/sentinel.txt" is the sentinel itself
    // and "escape/new.txt" would appear beside it, although neither path contains "..".
    fs::create_symlink(writable, folder + "escape");
    fs::create_directories(writable + "outside");
    // The link's target does not exist. A write that followed the link would create it, which the
    // check of outside/target.txt below would see.
    fs::create_symlink(writable + "outside/target.txt", folder + "link.txt");
    // Climbing, absolute, backslashed, empty and linked paths. The explicit length 8 keeps the
    // zero byte inside "nul\0.txt"; without it the string would end at "nul" and be an ordinary
    // name.
    const std::vector<std::string> paths = {
        "../sentinel.txt",           sentinel, "a/../../sentinel.txt", "..\\sentinel.txt", "a\\b.txt",
        std::string("nul\0.txt", 8), "",       "escape/sentinel.txt",  "escape/new.txt",   "/tmp/runtime-abs.txt",
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        LoopbackClient client(server->boundPort());
        // Its later part is dropped without a reply; the next upload on the
        // connection works.
        ASSERT_TRUE(client.send(uploadFrame({path, 1, 2, "evil"}) + uploadFrame({path, 2, 2, "more"}) +
                                uploadFrame({"good.js", 1, 1, "good"})));
        // The reply repeats the path as it was sent, also when it is empty or contains a zero
        // byte. Two replies to three frames show that part 2 got none.
        EXPECT_EQ(readReplies(client, 2), (std::vector<Reply>{{path, 3, EACCES}, {"good.js", 0, 0}}));
        EXPECT_EQ(fileText(sentinel), "keep me");
    }
    EXPECT_FALSE(fs::exists(writable + "new.txt"));
    EXPECT_FALSE(fs::exists("/tmp/runtime-abs.txt"));
    // A link in the file's own place is not written through.
    EXPECT_EQ(exchange(uploadFrame({"link.txt", 1, 1, "evil"}), 1), (std::vector<Reply>{{"link.txt", 3, ELOOP}}));
    EXPECT_FALSE(fs::exists(writable + "outside/target.txt"));
    expectServing();
}

// A first part replaces its file whole: over the file-size limit the old
// file stays; a FIFO or a folder in the file's place is refused at once, and
// the server goes on serving.
TEST_F(FileServerTest, AFirstPartThatCannotBeWrittenKeepsWhatWasThere) {
    std::ofstream(folder + "old.js") << "old";
    // Nothing opens this FIFO for reading, so a blocking open for writing would wait forever. A
    // non-blocking one fails at once with ENXIO, the code expected below.
    ASSERT_EQ(::mkfifo((folder + "pipe.js").c_str(), 0600), 0);
    fs::create_directory(folder + "dir.js");
    std::vector<Reply> replies;
    {
        // The 11 bytes of "new content" exceed a limit of 2. The block ends the limit before the
        // later uploads, since even the 4 bytes of expectServing would not fit under it.
        const LoweredFileSizeLimit limit(2);
        replies = exchange(uploadFrame({"old.js", 1, 1, "new content"}), 1);
    }
    // Outcome 4 is a failure while writing; a body over the cap gives the same EFBIG with outcome
    // 1.
    EXPECT_EQ(replies, (std::vector<Reply>{{"old.js", 4, EFBIG}}));
    EXPECT_EQ(fileText(folder + "old.js"), "old");
    EXPECT_EQ(exchange(uploadFrame({"pipe.js", 1, 1, "x"}) + uploadFrame({"dir.js", 1, 1, "x"}), 2),
              (std::vector<Reply>{{"pipe.js", 3, ENXIO}, {"dir.js", 3, EISDIR}}));
    EXPECT_TRUE(fs::is_fifo(folder + "pipe.js"));
    EXPECT_TRUE(fs::is_directory(folder + "dir.js"));
    // A default-made iterator is the end, so equality means that the folder is empty and nothing
    // was left inside it.
    EXPECT_EQ(fs::directory_iterator(folder + "dir.js"), fs::directory_iterator());
    expectServing();
}

TEST_F(FileServerTest, ABodyAboveTheCapClosesTheConnection) {
    UploadPart huge{"huge.js", 1, 1, "x"};
    // One byte over 256 MiB, 268435457. A single content byte follows, so the refusal has to come
    // from the header, without waiting for the body.
    huge.announcedSize = (uint64_t{256} << 20) + 1;
    LoopbackClient client(server->boundPort());
    ASSERT_TRUE(client.send(uploadFrame(huge)));
    EXPECT_EQ(readReplies(client, 1), (std::vector<Reply>{{"huge.js", 1, EFBIG}}));
    EXPECT_TRUE(client.closedByServer());
    UploadPart endless = huge;
    // The largest 64-bit size: adding to it would wrap to a small number, and as a signed value it
    // would be -1, so either could slip under the cap.
    endless.announcedSize = ~uint64_t{0};
    EXPECT_EQ(exchange(uploadFrame(endless), 1), (std::vector<Reply>{{"huge.js", 1, EFBIG}}));
    expectServing();
}

TEST_F(FileServerTest, ARawSizeAboveTheCapIsAMemoryError) {
    // Claims 1 TiB of raw size for 4 bytes of text. The body itself is small and is read whole, so
    // the connection stays in step and next.js is answered on it, unlike after a body over the
    // cap.
    UploadPart bomb{"bomb.js", 1, 1, "tiny", true, uint64_t{1} << 40};
    EXPECT_EQ(exchange(uploadFrame(bomb) + uploadFrame({"next.js", 1, 1, "n"}), 2),
              (std::vector<Reply>{{"bomb.js", 2, Z_MEM_ERROR}, {"next.js", 0, 0}}));
    EXPECT_FALSE(fs::exists(folder + "bomb.js"));
    expectServing();
}

TEST_F(FileServerTest, AClientClosingMidBodyLeavesNothing) {
    {
        LoopbackClient client(server->boundPort());
        const std::string frame = uploadFrame({"cut.js", 1, 1, std::string(1000, 'c')});
        // The header arrives complete with 500 of the 1000 announced bytes; the end of the block
        // then closes the connection.
        ASSERT_TRUE(client.send(frame.substr(0, frame.size() - 500)));
    }
    // Runs before the check of cut.js: the answer to a later client shows that the server is done
    // with the broken connection.
    expectServing();
    EXPECT_FALSE(fs::exists(folder + "cut.js"));
}

TEST_F(FileServerTest, ShutDownEndsTheThreadsWhileClientsHang) {
    // The client being served uploads and never reads a reply; another
    // waits to be served, mid-frame.
    LoopbackClient deaf(server->boundPort());
    // A small buffer fills soon with unread replies, so that the server comes to wait in its own
    // send.
    deaf.shrinkReceiveBuffer();
    std::string frames;
    // A reply repeats its path of over 200 bytes, so 400 uploads call for more than 80,000 bytes
    // of replies.
    for (int i = 0; i < 400; ++i) frames += uploadFrame({std::string(200, 'p') + std::to_string(i), 1, 1, "x"});
    // Needs its own thread: once the server stops reading, this send blocks as well.
    std::thread sender([&] { deaf.send(frames); });
    LoopbackClient stalled(server->boundPort());
    // 20 bytes are the 16 before the header and 4 of the header, so this client is stuck inside a
    // frame.
    ASSERT_TRUE(stalled.send(uploadFrame({"stall.js", 1, 1, "s"}).substr(0, 20)));
    // Gives the server time to get stuck on the first client before the shutdown is timed.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto start = std::chrono::steady_clock::now();
    FileServer::destroyInstance();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Closing comes before the join because it wakes a send that is still waiting; joining first
    // could hang.
    deaf.close();
    sender.join();
}

} // namespace
