/*
 * Replaces the shared file-utility object while a script still holds the old one, and expects the
 * old script object to refuse calls and a new one to take its place.
 */
#include "SpecificsHostFixture.h"

namespace {

// Another file-utility object, as an embedding program might install.
class OtherFileUtils : public cocos2d::FileUtils {
public:
    OtherFileUtils() = default;
};

using FileUtilsDelegateTest = SpecificsHostFixture;

TEST_F(FileUtilsDelegateTest, AReplacedInstanceLetsGoOfItsScriptObjectBeforeItIsFreed) {
    // Installing the current instance again must change nothing.
    EXPECT_EQ(eval("var old = cc.FileUtils.getInstance(); cc.FileUtils.setDelegate(old); "
                   "cc.FileUtils.getInstance() === old"),
              "true");
    auto* replacement = new OtherFileUtils();
    cocos2d::FileUtils::setDelegate(replacement);
    // Gives up the reference from construction; the later calls need the one that setDelegate
    // keeps.
    replacement->release();
    EXPECT_EQ(cocos2d::FileUtils::getInstance(), replacement);
    EXPECT_EQ(eval("var m = ''; try { old.getWritablePath(); } catch (e) { m = e.message; } m"),
              "js_cocos2dx_FileUtils_getWritablePath : Invalid Native Object");
    EXPECT_EQ(eval("cc.FileUtils.getInstance() !== old && cc.FileUtils.getInstance() instanceof cc.FileUtils"),
              "true");
}

} // namespace
