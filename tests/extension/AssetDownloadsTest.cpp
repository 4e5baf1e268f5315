// The assets manager's downloads against a server whose answers the test
// writes down: range answers that do not make the file whole, the
// validators under which parts are joined (kept when a kill cuts a body),
// links planted at every path of the update folder and beside it, and
// FIFOs in the place of the update's own files, in the real client with a
// frame limit so that a hang shows.
#include "ArchiveFixtures.h"
#include "AssetsTesting.h"
#include "ClientProcess.h"
#include "PythonPeer.h"
#include "RunFrames.h"
#include "TempFolder.h"
#include "app/Director.h"
#include "base/AutoreleasePool.h"
#include "base/Md5Digest.h"
#include "events/EventDispatcher.h"
#include "extension/AssetsManagerEx.h"
#include "files/FileUtils.h"
#include "network/HttpClient.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>

using cocos2d::extension::AssetsManagerEx;
using cocos2d::extension::EventAssetsManagerEx;
using Code = EventAssetsManagerEx::EventCode;

namespace {

bool isLink(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

long sizeOf(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? static_cast<long>(info.st_size) : -1;
}

// 40,000 bytes that differ from one version of the file to the next.
std::string fileVersion(int version) {
    std::string bytes(40000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('!' + (i * (version + 3) + i / 97) % 90);
    return bytes;
}

std::string quotedMd5(const std::string& bytes) { return "\"" + Md5Digest::hexOf(bytes) + "\""; }

// A JSON string of the text (the tests' texts need no escapes beyond quotes).
std::string json(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    return quoted + "\"";
}

// The first answer of a download: a 200 announcing the whole file with the
// given header lines ([name, value] pairs in JSON), cut after 15,000 bytes.
std::string cutFirstAnswer(const std::string& headers) {
    return "{\"status\": 200, \"headers\": [" + headers + "], \"to\": 15000, \"length\": 40000, \"close\": true}";
}

std::string etagHeader(const std::string& etag) { return "[\"ETag\", " + json(etag) + "]"; }

class AssetDownloadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        peer = std::make_unique<PythonPeer>("scripted_files_peer.py", std::vector<std::string>{server.path()});
        ASSERT_GT(peer->port(), 0);
        base = "http://127.0.0.1:" + std::to_string(peer->port()) + "/files/";
        savedSearchPaths = cocos2d::FileUtils::getInstance()->getSearchPaths();
        local.write("bundled.manifest", manifestText("1.0", {{"a.txt", md5Of("old a")}, {"b.txt", md5Of("bee")}}));
    }

    void TearDown() override {
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
        cocos2d::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    static std::string md5Of(const std::string& text) { return Md5Digest::hexOf(text); }

    // A manifest's text with its assets (path, digest; an archive's path ends in ".zip").
    std::string manifestText(const std::string& version, const std::vector<std::pair<std::string, std::string>>& assets) const {
        std::vector<ManifestAsset> listed;
        for (const auto& [path, md5] : assets) {
            listed.push_back({path, md5, path.size() > 4 && path.compare(path.size() - 4, 4, ".zip") == 0});
        }
        return manifestJson(base, version, listed);
    }

    // Version 2.0 on the server: the assets as given, their files written.
    void publish(const std::vector<std::pair<std::string, std::string>>& files, bool digests = true) {
        std::vector<std::pair<std::string, std::string>> assets;
        for (const auto& [path, content] : files) {
            server.write(path, content);
            assets.emplace_back(path, digests ? md5Of(content) : "");
        }
        remoteManifest = manifestText("2.0", assets);
        server.write("version.manifest", "{\"version\": \"2.0\"}");
        server.write("project.manifest", remoteManifest);
    }

    // The next answers for a file, each a JSON object (see the peer).
    void script(const std::string& path, const std::vector<std::string>& answers) {
        std::string list = "[";
        for (size_t i = 0; i < answers.size(); ++i) list += (i ? ", " : "") + answers[i];
        server.write(path + ".answers", list + "]");
    }

    cocos2d::RefPtr<AssetsManagerEx> makeManager(const std::string& storagePath) {
        cocos2d::RefPtr<AssetsManagerEx> manager(AssetsManagerEx::create(local.pathOf("bundled.manifest"), storagePath));
        collectEvents(manager.get(), codes, failures);
        return manager;
    }

    // Runs one try (update, or downloadFailedAssets) to its end; the last code.
    Code runTry(AssetsManagerEx& manager, bool retry) {
        codes.clear();
        failures.clear();
        if (retry) manager.downloadFailedAssets();
        else manager.update();
        const bool ended = runFramesUntil(
            [this] { return !codes.empty() && (codes.back() == Code::UPDATE_FINISHED || codes.back() == Code::UPDATE_FAILED); },
            kPeerPatience);
        EXPECT_TRUE(ended) << testing::PrintToString(codes);
        return ended ? codes.back() : Code::ERROR_UPDATING;
    }

    // Whether the peer reported a request of the file with that range and If-Range.
    bool requested(const std::string& path, const std::string& range, const std::string& condition) {
        return peer->waitForLine("request " + path + " range=" + range + " if-range=" + condition,
                                 std::chrono::seconds(5));
    }

    TempFolder server;
    TempFolder local;
    std::unique_ptr<PythonPeer> peer;
    std::string base;
    std::string remoteManifest;
    std::vector<Code> codes;
    std::vector<std::string> failures;
    std::vector<std::string> savedSearchPaths;
};

// A download without a digest cut at 15,000 of 40,000 bytes resumes with a
// range, under its strong ETag. A part that leaves the file short of the
// length its answer names, or that disagrees with its own Content-Range,
// fails that try and installs nothing; the next try, against an honest
// server, makes the file whole from what was kept.
TEST_F(AssetDownloadsTest, ARangeAnswerThatLeavesTheFileShortFailsItsTry) {
    const std::string content = fileVersion(1);
    const std::string etag = quotedMd5(content);
    const std::string tag = etagHeader(etag);
    const struct {
        const char* name;
        std::string range;
        std::string body;
    } rows[] = {
        {"a part that ends before the file", "bytes 15000-27499/40000", "\"from\": 15000, \"to\": 27500"},
        {"a part shorter than its range", "bytes 15000-39999/40000", "\"from\": 15000, \"to\": 27500"},
        {"a part from the start that ends before the file", "bytes 0-19999/40000", "\"from\": 0, \"to\": 20000"},
        {"a part longer than its range", "bytes 15000-27499/40000", "\"from\": 15000"},
        {"a part of a file of unknown length", "bytes 15000-39999/*", "\"from\": 15000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TempFolder store;
        publish({{"a.bin", content}}, false);
        script("a.bin", {cutFirstAnswer(tag), "{\"status\": 206, \"headers\": [" + tag + ", [\"Content-Range\", " +
                                                  json(row.range) + "]], " + row.body + "}"});
        auto manager = makeManager(store.path());
        ASSERT_EQ(runTry(*manager.get(), false), Code::UPDATE_FAILED);
        EXPECT_EQ(sizeOf(store.pathOf(".update/partial/a.bin")), 15000);

        EXPECT_EQ(runTry(*manager.get(), true), Code::UPDATE_FAILED);
        EXPECT_TRUE(requested("a.bin", "bytes=15000-", etag));
        EXPECT_EQ(failures.size(), 1u) << testing::PrintToString(failures);
        EXPECT_EQ(sizeOf(store.pathOf("a.bin")), -1);

        EXPECT_EQ(runTry(*manager.get(), true), Code::UPDATE_FINISHED) << testing::PrintToString(failures);
        EXPECT_TRUE(contentOfFile(store.pathOf("a.bin")) == content);
        cocos2d::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
    }
}

// A bodiless answer other than a 200 (a 204) to a resumed download fails
// its try and leaves what was kept: the next try asks for the rest.
TEST_F(AssetDownloadsTest, ABodilessAnswerKeepsWhatAResumedDownloadKept) {
    const std::string content = fileVersion(1);
    const std::string etag = quotedMd5(content);
    const TempFolder store;
    publish({{"a.bin", content}}, false);
    script("a.bin", {cutFirstAnswer(etagHeader(etag)), "{\"status\": 204, \"to\": 0}"});
    auto manager = makeManager(store.path());
    ASSERT_EQ(runTry(*manager.get(), false), Code::UPDATE_FAILED);
    EXPECT_EQ(runTry(*manager.get(), true), Code::UPDATE_FAILED);
    EXPECT_EQ(sizeOf(store.pathOf(".update/partial/a.bin")), 15000);
    EXPECT_EQ(runTry(*manager.get(), true), Code::UPDATE_FINISHED) << testing::PrintToString(failures);
    EXPECT_TRUE(requested("a.bin", "bytes=15000-", etag)) << testing::PrintToString(peer->lines());
    EXPECT_TRUE(contentOfFile(store.pathOf("a.bin")) == content);
}

// The file changes on the server after its first answer was cut. A part is
// asked for only under a strong validator of that answer, sent as If-Range:
// a strong ETag, or a Last-Modified date at least a second before the
// answer's Date when the answer has no ETag; without one the file comes
// whole. Either way the new file is installed whole.
TEST_F(AssetDownloadsTest, APartIsAskedForOnlyUnderAStrongValidatorOfTheFirstAnswer) {
    const std::string first = fileVersion(1);
    const std::string second = fileVersion(2);
    const std::string changed = "Sun, 06 Nov 1994 08:49:37 GMT";
    const std::string modified = "[\"Last-Modified\", " + json(changed) + "]";
    const struct {
        const char* name;
        std::string headers;
        std::string range;
        std::string condition;
    } rows[] = {
        {"no validator", "", "-", "-"},
        {"a weak ETag", etagHeader("W/\"v1\""), "-", "-"},
        {"a malformed ETag", etagHeader("v1"), "-", "-"},
        {"a date of change in the second of the answer", modified + ", [\"Date\", \"Sun, 06 Nov 1994 08:49:37 GMT\"]",
         "-", "-"},
        {"a date of change without a date of the answer", modified, "-", "-"},
        {"a weak ETag beside an older date of change",
         etagHeader("W/\"v1\"") + ", " + modified + ", [\"Date\", \"Sun, 06 Nov 1994 09:00:00 GMT\"]", "-", "-"},
        {"a strong ETag", etagHeader(quotedMd5(first)), "bytes=15000-", quotedMd5(first)},
        {"a date of change a second before the answer",
         modified + ", [\"Date\", \"Sun, 06 Nov 1994 08:49:38 GMT\"]", "bytes=15000-", changed},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TempFolder store;
        publish({{"a.bin", first}}, false);
        script("a.bin", {cutFirstAnswer(row.headers)});
        auto manager = makeManager(store.path());
        ASSERT_EQ(runTry(*manager.get(), false), Code::UPDATE_FAILED);
        server.write("a.bin", second);
        EXPECT_EQ(runTry(*manager.get(), true), Code::UPDATE_FINISHED) << testing::PrintToString(failures);
        EXPECT_TRUE(requested("a.bin", row.range, row.condition)) << testing::PrintToString(peer->lines());
        EXPECT_TRUE(contentOfFile(store.pathOf("a.bin")) == second);
        cocos2d::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
    }
}

// The file changes on the server after its first answer was cut, and the
// server ignores If-Range: it answers the range with a part of whatever it
// has. A part is joined only when its own answer carries the validator
// kept (the same strong ETag, or the same date of change); any other is
// dropped and the asset fetched whole in the same try.
TEST_F(AssetDownloadsTest, APartIsJoinedOnlyUnderTheValidatorKept) {
    const std::string first = fileVersion(1);
    const std::string second = fileVersion(2);
    const std::string changed = "[\"Last-Modified\", \"Sun, 06 Nov 1994 08:49:37 GMT\"]";
    const std::string dated = changed + ", [\"Date\", \"Sun, 06 Nov 1994 09:00:00 GMT\"]";
    const std::string otherChange = "[\"Last-Modified\", \"Sun, 06 Nov 1994 08:55:00 GMT\"]";
    const struct {
        const char* name;
        std::string firstHeaders;
        std::string partHeaders;
        bool fileChanges;
    } rows[] = {
        {"another strong ETag", etagHeader(quotedMd5(first)), etagHeader(quotedMd5(second)), true},
        {"no validator", etagHeader(quotedMd5(first)), "", true},
        {"the kept ETag made weak", etagHeader(quotedMd5(first)), etagHeader("W/" + quotedMd5(first)), true},
        {"another date of change", dated, otherChange, true},
        {"the kept ETag", etagHeader(quotedMd5(first)), etagHeader(quotedMd5(first)), false},
        {"the kept date of change", dated, changed, false},
    };
    int number = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TempFolder store;
        // A file of its own, whose requests are told apart from the others'.
        const std::string name = "a" + std::to_string(++number) + ".bin";
        publish({{name, first}}, false);
        const std::string range = "[\"Content-Range\", \"bytes 15000-39999/40000\"]";
        script(name, {cutFirstAnswer(row.firstHeaders),
                      "{\"status\": 206, \"headers\": [" + row.partHeaders + (row.partHeaders.empty() ? "" : ", ") +
                          range + "], \"from\": 15000}"});
        auto manager = makeManager(store.path());
        ASSERT_EQ(runTry(*manager.get(), false), Code::UPDATE_FAILED);
        if (row.fileChanges) server.write(name, second);
        EXPECT_EQ(runTry(*manager.get(), true), Code::UPDATE_FINISHED) << testing::PrintToString(failures);
        const std::vector<std::string>& lines = peer->lines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "request " + name + " range=- if-range=-"), row.fileChanges ? 2 : 1)
            << testing::PrintToString(lines);
        EXPECT_TRUE(contentOfFile(store.pathOf(name)) == (row.fileChanges ? second : first));
        cocos2d::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
    }
}

// An answer with an empty body makes an empty file, which is installed like
// any other (its md5 checked when the manifest gives one), over the old
// version's file of that name: announced as empty, in the chunked coding,
// or ended by the connection's close.
TEST_F(AssetDownloadsTest, AnEmptyBodyInstallsAnEmptyFile) {
    const struct {
        const char* name;
        bool digest;
        const char* answer;
    } rows[] = {
        {"Content-Length: 0, with its md5", true, nullptr},
        {"Content-Length: 0, without md5", false, nullptr},
        {"a chunked empty body", true, "{\"chunked\": true}"},
        {"a body ended by the close", true, "{\"length\": null}"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TempFolder store;
        store.write("a.txt", "old a");
        publish({{"a.txt", ""}, {"c.txt", "sea"}}, row.digest);
        if (row.answer) script("a.txt", {row.answer});
        auto manager = makeManager(store.path());
        EXPECT_EQ(runTry(*manager.get(), false), Code::UPDATE_FINISHED) << testing::PrintToString(failures);
        EXPECT_EQ(sizeOf(store.pathOf("a.txt")), 0);
        EXPECT_EQ(contentOfFile(store.pathOf("c.txt")), "sea");
        cocos2d::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
    }
}

// The game in the real client: it updates and ends with its update.
class ClientUpdateTest : public AssetDownloadsTest {
protected:
    void SetUp() override {
        AssetDownloadsTest::SetUp();
        game.write("bundled.manifest", contentOfFile(local.pathOf("bundled.manifest")));
        game.write("main.js", updatingGameScript(storage()));
    }

    std::string storage() const { return work.pathOf("storage/"); }

    TempFolder game;
    TempFolder work;
};

// The client is killed while the first answer's body arrives; the file
// changes on the server before the relaunch, which asks for the rest under
// the ETag of that answer and so gets the new file whole.
TEST_F(ClientUpdateTest, AKillMidBodyKeepsTheValidatorOfItsAnswer) {
    const std::string first = fileVersion(1);
    publish({{"a.bin", first}}, false);
    script("a.bin", {"{\"status\": 200, \"headers\": [" + etagHeader(quotedMd5(first)) +
                     "], \"to\": 15000, \"length\": 40000, \"hold\": true}"});
    const std::string partial = storage() + ".update/partial/a.bin";
    {
        ClientProcess client(CLIENT_PROGRAM, work, game.path());
        ASSERT_TRUE(client.started());
        ASSERT_TRUE(peer->waitForLine("sent a.bin 15000"));
        ASSERT_TRUE(runFramesUntil([&] { return sizeOf(partial) >= 8192; }, kPeerPatience)) << client.output();
        client.killNow();
    }
    const long kept = sizeOf(partial);
    const std::string second = fileVersion(2);
    server.write("a.bin", second);
    auto manager = makeManager(storage());
    EXPECT_EQ(runTry(*manager.get(), false), Code::UPDATE_FINISHED) << testing::PrintToString(failures);
    EXPECT_TRUE(requested("a.bin", "bytes=" + std::to_string(kept) + "-", quotedMd5(first)))
        << testing::PrintToString(peer->lines());
    EXPECT_TRUE(contentOfFile(storage() + "a.bin") == second);
}

// A FIFO where the update keeps one of its own files is refused at once
// with a log line naming it, and the update fails: the client ends long
// before its frame limit, however the FIFO got there.
TEST_F(ClientUpdateTest, AFifoInTheUpdateFolderIsRefusedWithoutWaiting) {
    const std::string content = fileVersion(1);
    const struct {
        const char* name;
        const char* fifo;
        bool partial;
        bool committing;
    } rows[] = {
        {"the validator of a download to resume", "validators/a.bin", true, false},
        {"the validator of an answer that arrives", "validators/a.bin", false, false},
        {"the list of dropped files of a commit cut short", "dropped", false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(storage());
        publish({{"a.bin", content}}, false);
        script("a.bin", {cutFirstAnswer(etagHeader(quotedMd5(content)))});
        const std::string update = storage() + ".update/";
        work.write("storage/.update/manifest", remoteManifest);
        for (const char* folder : {"partial", "files", "archives", "validators"}) {
            std::filesystem::create_directories(update + folder);
        }
        if (row.partial) work.write("storage/.update/partial/a.bin", content.substr(0, 15000));
        if (row.committing) {
            work.write("storage/.update/files/a.bin", content);
            work.write("storage/.update/committing", "");
        }
        ASSERT_EQ(mkfifo((update + row.fifo).c_str(), 0644), 0);
        ClientProcess client(CLIENT_PROGRAM, work, game.path(), {"ENGINE_FRAME_LIMIT=1200"});
        ASSERT_TRUE(client.started());
        const bool ended = client.endsWithin(std::chrono::seconds(90));
        if (!ended) client.killNow();
        EXPECT_TRUE(ended) << "the client still ran at its frame limit\n" << client.output();
        EXPECT_EQ(client.wait(), 0) << client.output();
        EXPECT_NE(client.output().find("JS: update failed"), std::string::npos) << client.output();
        EXPECT_NE(client.output().find(update + row.fifo), std::string::npos) << client.output();
    }
}

// Links planted in the storage folder, each where the manager keeps one of
// its own folders or files or where the update puts or removes an asset,
// naming a folder outside or a file in it, before the update or while a
// download waits: no update ever changes what lies outside. A link where
// the manager's own folder or file should be, or where a file goes that the
// update makes anew or drops, goes as a link and the update goes on; one
// met as a file of the update's own is written is refused with a log line
// naming it, and so is the place of an asset (named in its failure). A
// link in the place of the commit's mark is a commit cut short that
// cannot be finished: the update fails, naming it.
class PlantedLinkTest : public AssetDownloadsTest {
protected:
    // Every entry below the folder: a file's text, "folder", or "link to" its target.
    static std::map<std::string, std::string> contentsOf(const std::string& folder) {
        std::map<std::string, std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            const std::string name = entry.path().string().substr(folder.size());
            if (entry.is_symlink()) found[name] = "link to " + std::filesystem::read_symlink(entry.path()).string();
            else if (entry.is_directory()) found[name] = "folder";
            else found[name] = contentOfFile(entry.path().string());
        }
        return found;
    }

    // Runs an update (and a second try after a first answer cut short) to
    // its end, with what it logged; the last code, or ERROR_UPDATING when
    // it did not end in time. Nothing is checked meanwhile: the log is
    // captured.
    Code update(const std::string& storagePath, bool cutFirst, const std::function<void()>& whileHeld,
                std::string& logged) {
        testing::internal::CaptureStdout();
        auto manager = makeManager(storagePath);
        codes.clear();
        failures.clear();
        manager->update();
        if (whileHeld) {
            const size_t seen = peer->lines().size();
            runFramesUntil(
                [this, seen] {
                    const std::vector<std::string>& lines = peer->lines();
                    return std::find(lines.begin() + seen, lines.end(), "holding " + held) != lines.end();
                },
                kPeerPatience);
            whileHeld();
            std::remove(server.pathOf(held + ".hold").c_str());
        }
        const auto ended = [this] {
            return !codes.empty() && (codes.back() == Code::UPDATE_FINISHED || codes.back() == Code::UPDATE_FAILED);
        };
        runFramesUntil(ended, kPeerPatience);
        if (cutFirst && ended() && codes.back() == Code::UPDATE_FAILED) {
            manager->downloadFailedAssets();
            codes.clear();
            runFramesUntil(ended, kPeerPatience);
        }
        cocos2d::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
        logged = testing::internal::GetCapturedStdout();
        return ended() ? codes.back() : Code::ERROR_UPDATING;
    }

    std::string held;
};

TEST_F(PlantedLinkTest, NoUpdateChangesWhatALinkNamesOutsideTheStorageFolder) {
    const TempFolder scratch;
    ASSERT_TRUE(writeZipArchive(scratch.pathOf("pack.zip"), {{"z/inner.txt", "inner"}}));
    const std::string packed = contentOfFile(scratch.pathOf("pack.zip"));
    enum class Before { Nothing, Staged, StagedWithPart, CommitCutShortOutside };
    const struct {
        const char* link;
        bool toFolder;
        Before before;
        // The asset whose download waits while the link is planted; none
        // plants it before the update.
        const char* whileHeld;
        bool cutFirst;
        bool finishes;
    } rows[] = {
        {".update", true, Before::Nothing, nullptr, false, true},
        {".update", true, Before::CommitCutShortOutside, nullptr, false, true},
        {".update/partial", true, Before::Staged, nullptr, false, true},
        {".update/validators", true, Before::Staged, nullptr, true, true},
        {".update/files", true, Before::Staged, nullptr, false, true},
        {".update/files/d", true, Before::Staged, nullptr, false, true},
        {".update/archives", true, Before::Staged, nullptr, false, true},
        {".update/partial/a.bin", false, Before::Staged, nullptr, false, true},
        {".update/validators/a.bin", false, Before::StagedWithPart, nullptr, false, true},
        {".update/files/a.bin", false, Before::Staged, nullptr, false, true},
        {".update/archives/pack.zip", false, Before::Staged, nullptr, false, true},
        {".update/dropped", false, Before::Staged, nullptr, false, true},
        {".update/committing", false, Before::Staged, nullptr, false, false},
        {".update/.dropped.writing", false, Before::Staged, nullptr, false, true},
        {".update/partial/a.bin", false, Before::Nothing, "a.bin", false, true},
        {".update/validators/a.bin", false, Before::Nothing, "a.bin", false, false},
        {".update/files/a.bin", false, Before::Nothing, "a.bin", false, true},
        {".update/archives/pack.zip", false, Before::Nothing, "pack.zip", false, false},
        {".update/dropped", false, Before::Nothing, "a.bin", false, false},
        {".update/committing", false, Before::Nothing, "a.bin", false, false},
        {"a.txt", false, Before::Nothing, nullptr, false, false},
        {"b.txt", false, Before::Nothing, nullptr, false, true},
        {"project.manifest", false, Before::Nothing, nullptr, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.link) + (row.toFolder ? " naming a folder" : " naming a file") +
                     (row.whileHeld ? " while a download waits" : ""));
        const TempFolder store;
        const TempFolder outside;
        outside.write("keep.txt", "kept outside");
        outside.write("deep/keep.txt", "kept deeper");
        outside.write("c.txt", "sea");
        const std::string content = fileVersion(1);
        publish({{"a.txt", "new a"}, {"a.bin", content}, {"d/c.txt", "sea"}, {"pack.zip", packed}});
        if (row.cutFirst) script("a.bin", {cutFirstAnswer(etagHeader(quotedMd5(content)))});
        store.write("a.txt", "old a");
        store.write("b.txt", "bee");
        if (row.before == Before::Staged || row.before == Before::StagedWithPart) {
            store.write(".update/manifest", remoteManifest);
            for (const char* folder : {"partial", "files", "archives"}) {
                std::filesystem::create_directories(store.pathOf(".update/") + folder);
            }
        }
        if (row.before == Before::StagedWithPart) store.write(".update/partial/a.bin", content.substr(0, 15000));
        if (row.before == Before::CommitCutShortOutside) {
            outside.write("manifest", remoteManifest);
            outside.write("files/a.txt", "new a");
            outside.write("committing", "");
        }
        const std::string link = store.pathOf(row.link);
        bool planted = false;
        const auto plant = [&] {
            std::filesystem::create_directories(std::filesystem::path(link).parent_path());
            std::filesystem::remove(link);
            planted = symlink((row.toFolder ? outside.path() : outside.pathOf("keep.txt")).c_str(), link.c_str()) == 0;
        };
        held = row.whileHeld ? row.whileHeld : "";
        if (row.whileHeld) server.write(held + ".hold", "");
        else plant();
        const auto outsideBefore = contentsOf(outside.path());

        std::string logged;
        const Code last = update(store.path(), row.cutFirst, row.whileHeld ? std::function<void()>(plant) : nullptr, logged);
        EXPECT_TRUE(planted);
        EXPECT_EQ(last, row.finishes ? Code::UPDATE_FINISHED : Code::UPDATE_FAILED)
            << testing::PrintToString(failures) << logged;
        EXPECT_EQ(contentsOf(outside.path()), outsideBefore);
        if (row.finishes) {
            EXPECT_EQ(contentOfFile(store.pathOf("a.txt")), "new a");
            EXPECT_TRUE(contentOfFile(store.pathOf("a.bin")) == content);
            EXPECT_EQ(contentOfFile(store.pathOf("d/c.txt")), "sea");
            EXPECT_EQ(contentOfFile(store.pathOf("z/inner.txt")), "inner");
            EXPECT_FALSE(isLink(store.pathOf("a.txt")) || isLink(store.pathOf("b.txt")) || isLink(store.pathOf(".update")));
        } else {
            EXPECT_NE((logged + testing::PrintToString(failures)).find(row.link), std::string::npos)
                << logged << testing::PrintToString(failures);
            EXPECT_EQ(contentOfFile(store.pathOf("a.bin")), "");
        }
    }
}

} // namespace
