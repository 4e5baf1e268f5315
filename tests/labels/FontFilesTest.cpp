// Font files are opened through the file utilities, never by FreeType
// itself: what is no regular file gives no face at once.
#include "SpecialFiles.h"
#include "TempFolder.h"
#include "fonts/FreeTypeLibrary.h"

#include <gtest/gtest.h>

namespace {

using cocos2d::FontFile;
namespace FreeTypeLibrary = cocos2d::FreeTypeLibrary;

// A FIFO, a device, /dev/zero or a folder in a font file's place gives no
// face, with a log line naming the file and the cause; a font of the system
// still opens.
TEST(FontFilesTest, AFontFileThatIsNoRegularFileGivesNoFaceAtOnce) {
    TempFolder folder;
    for (const SpecialFile& special : makeSpecialFiles(folder.path(), ".ttf")) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(FreeTypeLibrary::openFace(FontFile{special.path, 0}, 20), nullptr) << special.path;
        const std::string logged = testing::internal::GetCapturedStdout();
        EXPECT_NE(logged.find("FreeType: can't read " + special.path + ": " + special.cause), std::string::npos)
            << logged;
    }
    FontFile system;
    ASSERT_TRUE(cocos2d::FontLocator::resolve("DejaVu Sans", &system));
    FT_Face face = FreeTypeLibrary::openFace(system, 20);
    EXPECT_NE(face, nullptr) << system.path;
    FreeTypeLibrary::closeFace(face);
}

} // namespace
