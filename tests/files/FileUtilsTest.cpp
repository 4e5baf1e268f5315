#include "ChildRun.h"
#include "LoweredFileSizeLimit.h"
#include "TempFolder.h"
#include "files/FileUtils.h"
#include "files/PropertyList.h"
#include "files/RegularFile.h"
#include "resources/Image.h"
#include "resources/PngWriter.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using cocos2d::FileUtils;
namespace fs = std::filesystem;

// What a path is, before and after a write.
struct PathState {
    std::string kind; // "absent", "file", "link", "fifo", "folder"
    mode_t mode = 0;  // permission bits of a file
    std::string content;
};

PathState stateOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return {"absent"};
    if (S_ISLNK(info.st_mode)) return {"link"};
    if (S_ISFIFO(info.st_mode)) return {"fifo"};
    if (S_ISDIR(info.st_mode)) return {"folder"};
    return {"file", info.st_mode & 07777, FileUtils::getInstance()->getStringFromFile(path)};
}

bool operator==(const PathState& a, const PathState& b) {
    return a.kind == b.kind && a.mode == b.mode && a.content == b.content;
}

std::ostream& operator<<(std::ostream& out, const PathState& s) {
    return out << s.kind << " " << std::oct << s.mode << std::dec << " \"" << s.content.substr(0, 40) << "\"";
}

// Two search paths A and B under a fresh folder; the engine's paths and
// orders come back as they were after each test.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files = FileUtils::getInstance();
        savedPaths = files->getSearchPaths();
        savedOrders = files->getSearchResolutionsOrder();
        files->setSearchPaths({root.pathOf("A"), root.pathOf("B")});
        files->setSearchResolutionsOrder({});
    }
    void TearDown() override {
        files->setSearchPaths(savedPaths);
        files->setSearchResolutionsOrder(savedOrders);
        files->setFilenameLookupDictionary({});
    }

    std::string folder(const std::string& name) const { return root.pathOf(name) + "/"; }

    TempFolder root;
    FileUtils* files = nullptr;
    std::vector<std::string> savedPaths;
    std::vector<std::string> savedOrders;
};

TEST_F(FileUtilsTest, SearchPathsComeBeforeResolutionOrders) {
    root.write("A/res/a.png", "A");
    root.write("B/res/hd/a.png", "B hd");
    root.write("B/b.png", "B");
    root.write("A/hd/b.png", "A hd");
    root.write("B/res/c.png", "B");
    const std::string absolute = root.write("abs.png", "abs");
    files->setSearchResolutionsOrder({"hd"});
    EXPECT_EQ(files->getSearchResolutionsOrder(), (std::vector<std::string>{"hd/", ""}));
    const struct {
        const char* name;
        std::string want;
    } cases[] = {
        {"res/a.png", folder("A") + "res/a.png"},
        {"b.png", folder("A") + "hd/b.png"},
        {"res\\c.png", folder("B") + "res/c.png"},
        {"res/hd/a.png", folder("B") + "res/hd/a.png"},
        {"missing.png", ""},
        {"res", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(files->fullPathForFilename(c.name), c.want) << c.name;
    EXPECT_EQ(files->fullPathForFilename(absolute), absolute);
    EXPECT_EQ(files->fullPathForFilename(root.pathOf("absent.png")), "");
}

TEST_F(FileUtilsTest, TheCacheKeepsHitsOnlyAndEmptiesOnEveryChange) {
    root.write("A/hd/b.png", "A hd");
    root.write("B/b.png", "B");
    EXPECT_EQ(files->fullPathForFilename("b.png"), folder("B") + "b.png");
    files->addSearchResolutionsOrder("hd", true);
    EXPECT_EQ(files->fullPathForFilename("b.png"), folder("A") + "hd/b.png");
    files->setSearchPaths({root.pathOf("B")});
    EXPECT_EQ(files->fullPathForFilename("b.png"), folder("B") + "b.png");
    EXPECT_EQ(files->fullPathForFilename("late.png"), "");
    root.write("B/late.png", "late");
    EXPECT_EQ(files->fullPathForFilename("late.png"), folder("B") + "late.png");
}

TEST_F(FileUtilsTest, LookupDictionaryAndRelativeFiles) {
    root.write("A/res/a.png", "A");
    root.write("A/names.plist",
               "<plist version=\"1.0\"><dict><key>filenames</key><dict><key>alias.png</key>"
               "<string>res/a.png</string></dict></dict></plist>");
    files->loadFilenameLookupDictionaryFromFile("names.plist");
    EXPECT_EQ(files->fullPathForFilename("alias.png"), folder("A") + "res/a.png");
    EXPECT_EQ(files->fullPathFromRelativeFile("alias.png", "/x/y/z.plist"), "/x/y/res/a.png");
    EXPECT_EQ(files->fullPathFromRelativeFile("c.png", "z.plist"), "c.png");
}

// A UNIX socket bound at the path, closed again (the socket file stays).
void makeSocketFile(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0) << path;
    ::close(fd);
}

// Of a name that cannot be read, the reader tells which file and why, and
// tells it from a name with nothing there and from an empty file; no read
// waits on a FIFO. A lookup still takes the first regular file.
TEST_F(FileUtilsTest, AFileThereButUnreadableIsNamedWithTheCause) {
    fs::create_directories(root.pathOf("A"));
    ASSERT_EQ(::mkfifo(root.pathOf("A/pipe").c_str(), 0644), 0);
    fs::create_directories(root.pathOf("A/folder"));
    makeSocketFile(root.pathOf("A/socket"));
    fs::create_symlink("/dev/null", root.pathOf("A/device"));
    fs::create_symlink("/dev/zero", root.pathOf("A/zero"));
    fs::create_symlink("loop", root.pathOf("A/loop"));
    fs::create_symlink(root.pathOf("nothing"), root.pathOf("A/dangling"));
    ASSERT_EQ(::mkfifo(root.pathOf("A/shadowed").c_str(), 0644), 0);
    root.write("B/shadowed", "B");
    fs::create_directories(root.pathOf("B/later"));
    root.write("A/empty", "");
    const std::string locked = root.write("A/locked", "secret");
    ::chmod(locked.c_str(), 0);
    const struct {
        std::string name;
        std::string path; // the file named, "" for a read that works
        std::string cause;
        int error;
    } cases[] = {
        {"pipe", folder("A") + "pipe", "it is a FIFO, not a regular file", EINVAL},
        {"folder", folder("A") + "folder", "it is a folder, not a regular file", EISDIR},
        {"socket", folder("A") + "socket", "it is a socket, not a regular file", EINVAL},
        {"device", folder("A") + "device", "it is a device, not a regular file", EINVAL},
        {"zero", folder("A") + "zero", "it is a device, not a regular file", EINVAL},
        {"loop", folder("A") + "loop", "Too many levels of symbolic links", ELOOP},
        {"/proc/self/mem", "/proc/self/mem", "Input/output error", EIO},
        {"later", folder("B") + "later", "it is a folder, not a regular file", EISDIR},
        {root.pathOf("A/pipe"), folder("A") + "pipe", "it is a FIFO, not a regular file", EINVAL},
        // Root reads every file.
        {"locked", ::geteuid() == 0 ? "" : folder("A") + "locked", "Permission denied", EACCES},
    };
    for (const auto& c : cases) {
        cocos2d::Data data;
        cocos2d::FileReadFailure failure;
        errno = 0;
        const bool read = files->readDataFromFile(c.name, &data, &failure);
        EXPECT_EQ(read, c.path.empty()) << c.name;
        if (read) continue;
        EXPECT_EQ(errno, c.error) << c.name;
        EXPECT_EQ(failure.path, c.path) << c.name;
        EXPECT_EQ(failure.cause, c.cause) << c.name;
        EXPECT_FALSE(failure.missing) << c.name;
        EXPECT_EQ(failure.message(), "can't read " + c.path + ": " + c.cause);
        // Opened to be read in parts, it fails alike (a read that fails
        // part way is no failure to open).
        if (c.error == EIO) continue;
        cocos2d::FileReadFailure opening;
        EXPECT_EQ(files->openFileForReading(c.name, nullptr, &opening), -1) << c.name;
        EXPECT_EQ(opening.path + ": " + opening.cause, c.path + ": " + c.cause);
    }
    const std::string absent[] = {"missing", "dangling", "folder/x", "pipe/x", std::string(5000, 'x')};
    for (const std::string& name : absent) {
        cocos2d::FileReadFailure failure;
        cocos2d::Data data;
        errno = 0;
        EXPECT_FALSE(files->readDataFromFile(name, &data, &failure)) << name;
        EXPECT_EQ(errno, ENOENT) << name;
        EXPECT_TRUE(failure.missing) << name;
        EXPECT_EQ(failure.path, name) << name;
        EXPECT_EQ(failure.cause, "No such file or directory") << name;
    }
    cocos2d::Data data;
    EXPECT_TRUE(files->readDataFromFile("empty", &data));
    EXPECT_EQ(data.getSize(), 0u);
    EXPECT_EQ(files->getStringFromFile("shadowed"), "B");
}

// A read takes at most what the file held when it began, and no more than
// the caller's limit: a larger file is refused whole, with its cause; a file
// that tells no size (as those of /proc do) is read to its end, within the
// limit too.
TEST_F(FileUtilsTest, AReadIsBounded) {
    root.write("A/four", "four");
    const struct {
        std::string name;
        size_t limit;
        bool read;
    } cases[] = {
        {"four", 4, true},
        {"four", 3, false},
        {"/proc/self/status", 1u << 20, true},
        {"/proc/self/status", 10, false},
    };
    for (const auto& c : cases) {
        cocos2d::Data data;
        cocos2d::FileReadFailure failure;
        errno = 0;
        EXPECT_EQ(files->readDataFromFile(c.name, &data, &failure, c.limit), c.read) << c.name << " " << c.limit;
        if (c.read) {
            EXPECT_GT(data.getSize(), 0u) << c.name;
            continue;
        }
        EXPECT_EQ(errno, EFBIG) << c.name;
        EXPECT_EQ(failure.cause, "it is larger than " + std::to_string(c.limit) + " bytes") << c.name;
    }
    std::string text;
    EXPECT_TRUE(files->readTextFromFile("four", &text));
    EXPECT_EQ(text, "four");
}

// What the head check of the next test saw last: the text of the first
// bytes and the size the file told.
std::string headSeen;

// Takes a file whose first bytes begin "HEAD" (or as much of it as they are).
std::string headOfHead(const unsigned char* head, size_t size, unsigned long long fileSize) {
    const std::string text(reinterpret_cast<const char*>(head), size);
    headSeen = text + " of " + std::to_string(fileSize);
    return std::string("HEAD").compare(0, size, text) == 0 ? std::string() : "it begins with " + text;
}

// A reader that knows what it can take is answered from what the file tells
// at open: a file larger than its limit is refused unread, and one whose
// first bytes it refuses is read no further than them (the descriptor's
// offset tells how far the read went); what it takes is read whole.
TEST_F(FileUtilsTest, AReaderDecidesFromTheSizeAndTheHeadBeforeItReads) {
    const std::string big = root.write("A/big", "JUNK");
    ASSERT_EQ(::truncate(big.c_str(), 2LL << 30), 0);
    root.write("A/small", "HEAD and more");
    root.write("A/short", "HE");
    const struct {
        std::string name;
        size_t limit;
        size_t headSize;
        std::string bytes; // what is read, or the cause of a refusal
        off_t offset;      // how far the read went
        std::string seen;  // what the head check saw, "" when it was not asked
    } cases[] = {
        {"big", 1u << 30, 4, "it is larger than 1073741824 bytes", 0, ""},
        {"big", static_cast<size_t>(-1), 4, "it begins with JUNK", 4, "JUNK of 2147483648"},
        {"small", 100, 4, "HEAD and more", 13, "HEAD of 13"},
        {"small", 100, 0, "HEAD and more", 13, " of 13"},
        {"short", 100, 4, "HE", 2, "HE of 2"},
        {"/proc/self/status", 1u << 20, 4, "it begins with Name", 4, "Name of 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.limit) + " " + std::to_string(c.headSize));
        const cocos2d::FileHeadCheck head{c.headSize, headOfHead};
        std::string path;
        cocos2d::FileReadFailure failure;
        const int fd = files->openFileForReading(c.name, &path, &failure);
        ASSERT_GE(fd, 0) << failure.message();
        headSeen.clear();
        std::vector<unsigned char> bytes;
        std::string cause;
        errno = 0;
        const bool read = cocos2d::readOpenFile(fd, c.limit, &bytes, &cause, &head);
        const int error = errno;
        EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), c.offset);
        ::close(fd);
        EXPECT_EQ(headSeen, c.seen);
        EXPECT_EQ(read ? std::string(bytes.begin(), bytes.end()) : cause, c.bytes);
        if (read) continue;
        EXPECT_EQ(error, c.offset == 0 ? EFBIG : EINVAL);
        // The file utilities' readers answer the same, naming the file.
        cocos2d::Data data;
        EXPECT_FALSE(files->readDataFromFile(c.name, &data, &failure, c.limit, &head));
        EXPECT_EQ(failure.message(), "can't read " + path + ": " + c.bytes);
    }
}

TEST_F(FileUtilsTest, HostileNamesFindAndReadNothing) {
    root.write("A/a", "a");
    const std::string names[] = {"", std::string("a\0b", 3), std::string("a\0", 2), "res", std::string(5000, 'x'),
                                 "/proc/self/mem", root.path()};
    root.write("A/res/x", "x");
    for (const std::string& name : names) {
        EXPECT_TRUE(files->getDataFromFile(name).isNull()) << name.size();
        EXPECT_EQ(files->getStringFromFile(name), "");
        EXPECT_TRUE(files->getValueMapFromFile(name).empty());
        testing::internal::CaptureStdout();
        EXPECT_FALSE(files->writeStringToFile("x", name.empty() || name[0] != '/' ? root.pathOf("A/") + name : name));
        EXPECT_NE(testing::internal::GetCapturedStdout().find(" not written"), std::string::npos) << name.size();
    }
    EXPECT_EQ(files->getFileSize(std::string("a\0b", 3)), -1);
}

TEST_F(FileUtilsTest, SizesAreSixtyFourBit) {
    const std::string path = root.write("A/big", "");
    ASSERT_EQ(::truncate(path.c_str(), 3LL << 30), 0);
    EXPECT_EQ(files->getFileSize("big"), 3LL << 30);
    EXPECT_EQ(files->getFileSize("none"), -1);
}

TEST_F(FileUtilsTest, WritesReplaceWholeAndAFailedWriteKeepsTheOldFile) {
    const std::string path = root.write("A/save.txt", "old content");
    EXPECT_TRUE(files->writeStringToFile("new", path));
    EXPECT_EQ(files->getStringFromFile(path), "new");
    ::chmod(path.c_str(), 0600);
    const std::string link = root.pathOf("A/link");
    fs::create_symlink("save.txt", link);

    // Writes that the file-size limit cuts short, to the file and through a link to it.
    bool written = true;
    bool writtenThroughLink = true;
    {
        const LoweredFileSizeLimit limit(16);
        written = files->writeStringToFile(std::string(4096, 'z'), path);
        writtenThroughLink = files->writeStringToFile(std::string(4096, 'z'), link);
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(writtenThroughLink);
    EXPECT_EQ(files->getStringFromFile(path), "new");
    EXPECT_EQ(stateOf(path), (PathState{"file", 0600, "new"}));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(std::distance(fs::directory_iterator(root.pathOf("A")), fs::directory_iterator()), 2)
        << "no temporary file is left beside the target";
}

// Every way the engine writes a whole file, and the bytes each writes.
struct FileWriter {
    const char* name;
    std::function<bool(const std::string&)> write;
    std::string written;
};

// The bytes a writer puts in a file of its own.
std::string bytesWrittenBy(const std::function<bool(const std::string&)>& write) {
    TempFolder scratch;
    const std::string path = scratch.pathOf("reference");
    return write(path) ? FileUtils::getInstance()->getStringFromFile(path) : "<not written>";
}

// A small picture whose pixels all differ.
cocos2d::Image* testPicture() {
    static cocos2d::Image picture;
    if (picture.getData()) return &picture;
    std::vector<unsigned char> rgba(8 * 8 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<unsigned char>(i * 37 + 11);
    picture.initWithRawData(rgba.data(), static_cast<ssize_t>(rgba.size()), 8, 8, 8);
    return &picture;
}

std::vector<FileWriter> fileWriters() {
    FileUtils* files = FileUtils::getInstance();
    const cocos2d::ValueMap map{{"k", cocos2d::Value("new")}};
    std::string mapText;
    EXPECT_TRUE(cocos2d::PropertyList::writeMap(map, &mapText));
    using Format = cocos2d::Image::Format;
    const auto picture = [](Format format) {
        return [format](const std::string& p) { return testPicture()->saveAs(p, format, false); };
    };
    const auto frame = [](const std::string& p) {
        cocos2d::PngPixels pixels;
        pixels.data = testPicture()->getData();
        pixels.width = pixels.height = 8;
        pixels.bottomUp = true;
        return cocos2d::writePng(p, pixels);
    };
    std::vector<FileWriter> writers = {
        {"writeStringToFile", [=](const std::string& p) { return files->writeStringToFile("new", p); }, "new"},
        {"writeDataToFile",
         [=](const std::string& p) {
             cocos2d::Data data;
             data.copy(reinterpret_cast<const unsigned char*>("new\0data"), 8);
             return files->writeDataToFile(data, p);
         },
         std::string("new\0data", 8)},
        {"writeToFile", [=](const std::string& p) { return files->writeToFile(map, p); }, mapText},
        {"Image::saveAs PNG", picture(Format::PNG), ""},
        {"Image::saveAs JPG", picture(Format::JPG), ""},
        {"writePng", frame, ""},
    };
    for (FileWriter& writer : writers) {
        if (writer.written.empty()) writer.written = bytesWrittenBy(writer.write);
    }
    return writers;
}

// Under a file-size limit below what each writer writes, a write over an
// existing file fails, says so, and leaves the old file whole with nothing
// beside it.
TEST_F(FileUtilsTest, AWriteOverTheFileSizeLimitKeepsTheOldFile) {
    for (const FileWriter& writer : fileWriters()) {
        SCOPED_TRACE(writer.name);
        TempFolder folder;
        const std::string path = folder.write("old.png", "old");
        ::chmod(path.c_str(), 0644);
        const ChildRun written = runUnderFileSizeLimit(2, [&] { return writer.write(path); });
        EXPECT_FALSE(written.result);
        EXPECT_NE(written.output.find(path + " is not written: "), std::string::npos) << written.output;
        EXPECT_EQ(stateOf(path), (PathState{"file", 0644, "old"}));
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
    }
}

// Each kind of path under each write: the result, what the path is after,
// what the file a link names holds, and that nothing else changed.
TEST_F(FileUtilsTest, AWriteKeepsWhatThePathIs) {
    const std::vector<FileWriter> writers = fileWriters();
    const auto file = [](mode_t mode) {
        return [mode](const std::string& p) {
            std::ofstream(p) << "old";
            ::chmod(p.c_str(), mode);
        };
    };
    const auto linkTo = [](const std::string& target) {
        return [target](const std::string& p) { fs::create_symlink(target, p); };
    };
    const struct {
        const char* name;
        std::function<void(const std::string&)> make; // makes the path "p" in a fresh folder
        bool written;
        PathState after;       // of the path itself
        const char* target;    // the file the path names, relative to the folder
        PathState targetAfter; // of that file; the written text stands for "*"
        long made;             // files the write adds (no temporary file stays)
    } cases[] = {
        {"absent", [](const std::string&) {}, true, {"file", 0644, "*"}, nullptr, {}, 1},
        {"file 0600", file(0600), true, {"file", 0600, "*"}, nullptr, {}, 0},
        {"file 0640", file(0640), true, {"file", 0640, "*"}, nullptr, {}, 0},
        {"file 0644", file(0644), true, {"file", 0644, "*"}, nullptr, {}, 0},
        {"file 0400", file(0400), true, {"file", 0400, "*"}, nullptr, {}, 0},
        {"setuid file", file(04755), true, {"file", 0755, "*"}, nullptr, {}, 0},
        {"link to a private file",
         [&](const std::string& p) {
             file(0600)(p + ".target");
             fs::create_symlink("p.target", p);
         },
         true, {"link"}, "p.target", {"file", 0600, "*"}, 0},
        {"link to a link to a file in another folder",
         [&](const std::string& p) {
             const fs::path other = fs::path(p).parent_path() / "other";
             fs::create_directory(other);
             file(0640)(other / "t");
             fs::create_symlink(other / "t", p + ".middle");
             fs::create_symlink("p.middle", p);
         },
         true, {"link"}, "other/t", {"file", 0640, "*"}, 0},
        {"dangling link", linkTo("made"), true, {"link"}, "made", {"file", 0644, "*"}, 1},
        {"link into a missing folder", linkTo("missing/made"), false, {"link"}, "missing/made", {"absent"}, 0},
        {"link loop", linkTo("p"), false, {"link"}, nullptr, {}, 0},
        {"fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, false, {"fifo"}, nullptr, {}, 0},
        {"folder", [](const std::string& p) { fs::create_directory(p); }, false, {"folder"}, nullptr, {}, 0},
    };
    for (const auto& writer : writers) {
        for (const auto& c : cases) {
            TempFolder folder;
            const std::string path = folder.pathOf("p");
            c.make(path);
            const long entries = std::distance(fs::recursive_directory_iterator(folder.path()), {});
            testing::internal::CaptureStdout();
            EXPECT_EQ(writer.write(path), c.written) << writer.name << ": " << c.name;
            const std::string logged = testing::internal::GetCapturedStdout();
            const auto expected = [&](PathState state) {
                if (state.content == "*") state.content = writer.written;
                return state;
            };
            EXPECT_EQ(stateOf(path), expected(c.after)) << writer.name << ": " << c.name;
            if (c.target) {
                EXPECT_EQ(stateOf(folder.pathOf(c.target)), expected(c.targetAfter)) << writer.name << ": " << c.name;
            }
            EXPECT_EQ(std::distance(fs::recursive_directory_iterator(folder.path()), {}), entries + c.made)
                << writer.name << ": " << c.name;
            if (c.after.kind == "fifo" || c.after.kind == "folder") {
                EXPECT_NE(logged.find("not a regular file"), std::string::npos) << logged;
            }
            if (!c.written) {
                EXPECT_NE(logged.find(path + " is not written: "), std::string::npos) << c.name;
            }
        }
    }
}

// Run as root, a rewrite keeps the file's owner and group.
TEST_F(FileUtilsTest, ARewriteKeepsTheOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the file another owner";
    const std::string path = root.write("A/owned", "old");
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(files->writeStringToFile("new", path));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(files->getStringFromFile(path), "new");
}

// Runs a write in a child process as the user "nobody" when the test runs as
// root (whom the permissions of a folder do not bind), else as the test's
// own user; the write's result. The child's log lines go where the test's go.
bool writtenAsAnotherUser(const std::function<bool()>& write) {
    if (::geteuid() != 0) return write();
    const struct passwd* nobody = ::getpwnam("nobody");
    if (!nobody) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0;
        ::_exit(dropped && write() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Files that a plain write by the same user replaces are written: through a
// temporary file where the folder takes one, else in place (the file keeping
// its mode); the folder then holds the file alone. A write that fails says
// why.
TEST_F(FileUtilsTest, WhatAPlainWriteReplacesIsWritten) {
    const struct {
        const char* name;
        mode_t folderMode;   // of the file's folder, the test user's
        std::string file;    // the file's name
        mode_t fileMode;     // of the file, the test user's
        bool asAnotherUser;  // written by another user than the folder's
        bool written;
    } cases[] = {
        {"a writable file in a folder the writer may not write", 0555, "save.txt", 0666, true, true},
        {"a writable file in a sticky folder of another user", 01777, "save.txt", 0666, true, true},
        {"a file of a name of 250 bytes", 0755, std::string(250, 'n'), 0644, false, true},
        {"a file the writer may not write in a folder it may not write", 0555, "save.txt", 0644, true, false},
    };
    ::chmod(root.path().c_str(), 0755);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.asAnotherUser && c.folderMode == 01777 && ::geteuid() != 0) {
            std::cout << "skipped without root (a folder of another user): " << c.name << std::endl;
            continue;
        }
        TempFolder scratch;
        ::chmod(scratch.path().c_str(), 0755);
        const std::string folder = scratch.pathOf("d");
        const std::string path = scratch.write("d/" + c.file, "old contents");
        ::chmod(path.c_str(), c.fileMode);
        ::chmod(folder.c_str(), c.folderMode);
        const auto write = [&] { return files->writeStringToFile("new", path); };
        testing::internal::CaptureStdout();
        const bool written = c.asAnotherUser ? writtenAsAnotherUser(write) : write();
        const std::string logged = testing::internal::GetCapturedStdout();
        ::chmod(folder.c_str(), 0755);
        EXPECT_EQ(written, c.written) << logged;
        EXPECT_EQ(stateOf(path), (PathState{"file", c.fileMode, written ? "new" : "old contents"}));
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
        if (!written) {
            EXPECT_NE(logged.find(path + " is not written: "), std::string::npos) << logged;
        }
    }
}

// A write cut short (the process killed) leaves the target's one temporary
// file, which the next write takes up; what has that name but is not the
// writer's own file is never touched, and the write refused with the reason.
TEST_F(FileUtilsTest, ATemporaryFileLeftByAKillIsTakenUpNeverAnotherFile) {
    const std::string path = root.write("A/save.txt", "old");
    const std::string temporary = root.pathOf("A/.save.txt.writing");
    std::ofstream(temporary) << std::string(4096, 'x');
    EXPECT_TRUE(files->writeStringToFile("new", path));
    EXPECT_EQ(files->getStringFromFile(path), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(root.pathOf("A")), fs::directory_iterator()), 1);

    const std::string outside = root.write("outside.txt", "outside");
    const struct {
        const char* name;
        std::function<void()> make; // puts something under the temporary name
    } strangers[] = {
        {"a link", [&] { fs::create_symlink(outside, temporary); }},
        {"a second name of another file", [&] { fs::create_hard_link(outside, temporary); }},
        {"a folder", [&] { fs::create_directory(temporary); }},
        {"a FIFO", [&] { ::mkfifo(temporary.c_str(), 0600); }},
    };
    for (const auto& stranger : strangers) {
        SCOPED_TRACE(stranger.name);
        stranger.make();
        testing::internal::CaptureStdout();
        EXPECT_FALSE(files->writeStringToFile("newer", path));
        const std::string logged = testing::internal::GetCapturedStdout();
        EXPECT_NE(logged.find(path + " is not written: " + temporary), std::string::npos) << logged;
        EXPECT_EQ(files->getStringFromFile(path), "new");
        EXPECT_EQ(files->getStringFromFile(outside), "outside");
        fs::remove(temporary);
    }
}

TEST_F(FileUtilsTest, RemoveDirectoryNeverFollowsALink) {
    TempFolder outside;
    outside.write("keep.txt", "keep");
    root.write("A/victim/nested/deep.txt", "x");
    root.write("A/victim/top.txt", "x");
    fs::create_directory_symlink(outside.path(), root.pathOf("A/victim/link"));
    fs::create_directory_symlink(outside.path(), root.pathOf("A/alias"));

    EXPECT_FALSE(files->removeDirectory(root.pathOf("A/alias/")));
    EXPECT_TRUE(files->removeDirectory(root.pathOf("A/victim/")));
    EXPECT_FALSE(fs::exists(root.pathOf("A/victim")));
    EXPECT_TRUE(fs::exists(outside.pathOf("keep.txt")));
    EXPECT_FALSE(files->removeDirectory(root.pathOf("A/victim/")));
}

TEST_F(FileUtilsTest, FoldersAndRenames) {
    const std::string made = root.pathOf("A/x/y/z");
    EXPECT_TRUE(files->createDirectory(made));
    EXPECT_TRUE(files->isDirectoryExist(made));
    EXPECT_TRUE(files->isDirectoryExist("x/y"));
    root.write("A/x/old.txt", "o");
    EXPECT_TRUE(files->renameFile(root.pathOf("A/x"), "old.txt", "new.txt"));
    EXPECT_EQ(files->getStringFromFile("x/new.txt"), "o");
    EXPECT_FALSE(files->renameFile(root.pathOf("A/x"), "old.txt", "other.txt"));
    EXPECT_TRUE(files->removeFile(root.pathOf("A/x/new.txt")));
    EXPECT_FALSE(files->isFileExist("x/new.txt"));
}

TEST_F(FileUtilsTest, SetDelegateWithTheInstanceChangesNothing) {
    FileUtils::setDelegate(files);
    EXPECT_EQ(FileUtils::getInstance(), files);
    EXPECT_EQ(files->getReferenceCount(), 1u);
}

} // namespace
