// Two clients of one game on one storage folder, each a real process of its
// own against a loopback HTTP peer: the update of one plans against what the
// other installed in the folder meanwhile, never against the manifest it
// read at launch, so the folder ends holding the version it announces, byte
// for byte.
#include "AssetsTesting.h"
#include "ClientProcess.h"
#include "PythonPeer.h"
#include "TempFolder.h"
#include "base/Md5Digest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <thread>

namespace {

// Relative path to content.
using Files = std::map<std::string, std::string>;

// How long a client may take to launch, update and end.
constexpr std::chrono::minutes kClientPatience{3};

// 3.0 changes a.txt, sp/s.txt (read through the search path "sp/") and
// z.txt, drops d/x.txt and brings e.txt, f/g.txt and h; 4.0 is 2.0 less
// w.txt and y.txt, byte for byte.
const Files kVersionTwo{{"a.txt", "a2"},    {"b.txt", "b"}, {"c/c.txt", "c"}, {"d/x.txt", "x"},
                        {"sp/s.txt", "s2"}, {"w.txt", "w"}, {"y.txt", "y"},   {"z.txt", "z2"}};

Files versionThree() {
    Files files = kVersionTwo;
    files.erase("d/x.txt");
    files.insert({{"e.txt", "e"}, {"f/g.txt", "g"}, {"h", "h"}});
    files["a.txt"] = "a3";
    files["sp/s.txt"] = "s3";
    files["z.txt"] = "z3";
    return files;
}

Files versionFour() {
    Files files = kVersionTwo;
    files.erase("w.txt");
    files.erase("y.txt");
    return files;
}

// Both clients run it, each in a work folder of its own: it reports the
// version it launched on, then updates once the file "go" lies in its
// writable path. An update refused because the other holds the folder is
// tried again (once a frame, the refusal reported once); the end reports
// the local version and what s.txt reads. The manager is kept while the
// client idles, as games keep theirs.
std::string gameScript(const std::string& storage) {
    return "var manager = new cc.AssetsManager('bundled.manifest', '" + storage + "');\n"
           "manager.retain();\n"
           "var director = cc.Director.getInstance();\n"
           "function end(line) { log(line); manager.release(); director.end(); }\n"
           "var files = cc.FileUtils.getInstance();\n"
           "function local() {\n"
           "    var version = manager.getLocalManifest().getVersion();\n"
           "    return 'local ' + version + ', reads ' + files.getStringFromFile('s.txt');\n"
           "}\n"
           "log('launched, ' + local());\n"
           "var refusal = '';\n"
           "var reported = false;\n"
           "var listener = cc.EventListenerAssetsManager.create(manager, function (event) {\n"
           "    var code = event.getEventCode();\n"
           "    var message = event.getMessage();\n"
           "    if (code === 7) refusal = message.indexOf('another update is under way') >= 0 ? message : '';\n"
           "    if (code === 7 && refusal && !reported) { reported = true; log('refused: ' + refusal); }\n"
           "    if (code === 7 && !refusal) log('error ' + event.getAssetId() + ' ' + message);\n"
           "    if (code === 4) end('already up to date, ' + local());\n"
           "    if (code === 8) end('update finished, ' + local());\n"
           "    if (code === 9 && refusal) manager.downloadFailedAssets();\n"
           "    if (code === 9 && !refusal) end('update failed');\n"
           "});\n"
           "director.getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);\n"
           "var trigger = files.getWritablePath() + 'go';\n"
           "var asked = false;\n"
           "director.getScheduler().scheduleCallbackForTarget({}, function () {\n"
           "    if (!asked && files.isFileExist(trigger)) { asked = true; manager.update(); }\n"
           "}, 0, 4294967295, 0, false);\n";
}

class SharedStorageFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(peer.port(), 0);
        const std::string base = "http://127.0.0.1:" + std::to_string(peer.port()) + "/files/";
        const std::pair<std::string, Files> versions[] = {
            {"2.0", kVersionTwo}, {"3.0", versionThree()}, {"4.0", versionFour()}};
        for (const auto& [version, files] : versions) {
            std::vector<ManifestAsset> assets;
            for (const auto& [path, content] : files) {
                server.write(packageOf(version) + path, content);
                assets.push_back({path, Md5Digest::hexOf(content)});
            }
            manifests[version] = manifestJson(base, version, assets, "[\"sp/\"]", packageOf(version));
        }
        game.write("bundled.manifest", manifestJson(base, "1.0", {}, "[]", packageOf("1.0")));
        game.write("main.js", gameScript(storage.path() + "/"));
    }

    // Each version's assets lie in a folder of its own on the server.
    static std::string packageOf(const std::string& version) { return "v" + version + "/"; }

    void publish(const std::string& version) const {
        server.write("project.manifest", manifests.at(version));
        server.write("version.manifest", "{\"version\": \"" + version + "\"}");
    }

    // The storage folder as 2.0's update left it.
    void installVersionTwo() const {
        for (const auto& [path, content] : kVersionTwo) storage.write(path, content);
        storage.write("project.manifest", manifests.at("2.0"));
    }

    // A client of the game that updates once told to (go).
    std::unique_ptr<ClientProcess> launch(const TempFolder& work) const {
        return std::make_unique<ClientProcess>(CLIENT_PROGRAM, work, game.path());
    }

    static void go(const TempFolder& work) { work.write("data/client/go", ""); }

    // Whether the client prints the line before it ends, within the time.
    bool prints(ClientProcess& client, const std::string& line) {
        const auto deadline = std::chrono::steady_clock::now() + kClientPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            peer.lines();
            const bool ended = !client.running();
            if (client.output().find(line) != std::string::npos) return true;
            if (ended) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // The client ends by itself, and well.
    static void expectEnds(ClientProcess& client) {
        ASSERT_TRUE(client.endsWithin(kPeerPatience)) << client.output();
        EXPECT_EQ(client.wait(), 0) << client.output();
    }

    // Every file of the storage folder with its content; a link, or anything
    // but a file or folder, as what it is.
    Files stored() const {
        Files files;
        const std::filesystem::path root(storage.path());
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string path = entry.path().lexically_relative(root).string();
            if (entry.is_symlink()) files[path] = "(a link)";
            else if (entry.is_regular_file()) files[path] = contentOfFile(entry.path().string());
            else if (!entry.is_directory()) files[path] = "(neither file nor folder)";
        }
        return files;
    }

    // 4.0 as its manifest says, and nothing more.
    void expectVersionFourAlone() const {
        Files wanted = versionFour();
        wanted["project.manifest"] = manifests.at("4.0");
        EXPECT_EQ(stored(), wanted);
    }

    TempFolder server;
    TempFolder game;
    TempFolder storage;
    PythonPeer peer{"http_peer.py", {server.path()}};
    std::map<std::string, std::string> manifests;
};

// B launches on 2.0 and idles; A updates the folder and ends; the server
// publishes 4.0; B updates. Whatever A installed (3.0, or 4.0 itself), B
// finds it when it takes the folder: it installs what 4.0 changes from
// that and drops that version's files 4.0 has no more, or is up to date,
// and reports the version the folder holds.
TEST_F(SharedStorageFolderTest, AnUpdatePlansAgainstWhatAnotherProcessInstalledSinceLaunch) {
    const struct {
        const char* installedByA;
        const char* saidByB;
    } rows[] = {
        {"3.0", "JS: update finished, local 4.0, reads s2\n"},
        {"4.0", "JS: already up to date, local 4.0, reads s2\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("A installs ") + row.installedByA);
        std::filesystem::remove_all(storage.path());
        installVersionTwo();
        publish("2.0");
        const TempFolder workB;
        const std::unique_ptr<ClientProcess> b = launch(workB);
        ASSERT_TRUE(prints(*b, "JS: launched, local 2.0, reads s2\n")) << b->output();

        publish(row.installedByA);
        const TempFolder workA;
        go(workA);
        const std::unique_ptr<ClientProcess> a = launch(workA);
        EXPECT_TRUE(prints(*a, std::string("JS: update finished, local ") + row.installedByA)) << a->output();
        expectEnds(*a);

        publish("4.0");
        go(workB);
        EXPECT_TRUE(prints(*b, row.saidByB)) << b->output();
        expectEnds(*b);
        expectVersionFourAlone();
    }
}

// A updates 2.0 to 3.0, its last download held by the server; meanwhile
// the server publishes 4.0 and B, launched on 2.0, asks for the folder and
// is refused until A's commit is over. B's next try plans against the 3.0
// that A installed, not the 2.0 it launched on.
TEST_F(SharedStorageFolderTest, AnUpdateRefusedTheFolderPlansAgainstWhatItsHolderInstalled) {
    installVersionTwo();
    publish("3.0");
    server.write(packageOf("3.0") + "e.txt.hold", "");
    const TempFolder workA;
    go(workA);
    const std::unique_ptr<ClientProcess> a = launch(workA);
    ASSERT_TRUE(peer.waitForLine("holding " + packageOf("3.0") + "e.txt")) << a->output();

    publish("4.0");
    const TempFolder workB;
    go(workB);
    const std::unique_ptr<ClientProcess> b = launch(workB);
    ASSERT_TRUE(prints(*b, "JS: refused: another update is under way in " + storage.path() + "/\n")) << b->output();

    std::filesystem::remove(server.pathOf(packageOf("3.0") + "e.txt.hold"));
    EXPECT_TRUE(prints(*a, "JS: update finished, local 3.0, reads s3\n")) << a->output();
    expectEnds(*a);
    EXPECT_TRUE(prints(*b, "JS: update finished, local 4.0, reads s2\n")) << b->output();
    expectEnds(*b);
    expectVersionFourAlone();
}

} // namespace
