/*
 * Gives scripts access to the clipboard, text digests and hashes, server request keys and the
 * screen size. The functions need nothing from the native object; what they share is the program's
 * window, looked up on each call, and the key settings, which are loaded once and then kept for
 * the whole run.
 */
#include "XJutilUtilities.h"

#include "Clipboard.h"
#include "FastHash.h"
#include "base/Md5Digest.h"
#include "ScreenSize.h"
#include "ServerKeys.h"
#include "XJutilCall.h"
#include "app/Director.h"
#include "app/GLViewImpl.h"
#include "base/Log.h"
#include "js_manual_conversions.h"

namespace xjutilutilities {

namespace {

// The program's window, through which the clipboard and the screen are
// reached; null when it runs without one.
GLFWwindow* programWindow() {
    // The cast gives null both when there is no view and when the view is of another class, so one
    // test covers both cases.
    auto* view = dynamic_cast<cocos2d::GLViewImpl*>(cocos2d::Director::getInstance()->getOpenGLView());
    return view ? view->getWindow() : nullptr;
}

// Read once, at the first key asked for.
const serverkeys::Settings& keySettings() {
    // A function-local static is initialised once, even with several threads. A later change to
    // the environment therefore has no effect until the program restarts, and the message about a
    // rejected setting is logged at most once.
    static const serverkeys::Settings settings = [] {
        serverkeys::Settings read = serverkeys::settingsFromEnvironment();
        if (read.rejectedSetting) {
            cocos2d::log("XJutil: %s is not an unsigned 64-bit number; the development seed is used",
                         read.rejectedSetting);
        }
        return read;
    }();
    return settings;
}

bool returnKey(const XJutilCall& call, serverkeys::KeyKind kind, const std::string& first, const std::string& second) {
    // Both key functions end here and differ only in the kind they pass.
    const std::string key = serverkeys::deriveKey(keySettings(), kind, first, second);
    return call.returnValue(jsval_from_charptr(call.context(), key.c_str()));
}

} // namespace

bool copyToClipboard(const XJutilCall& call, XJutil&, const std::string& text) {
    call.returnInteger(platform::copyTextToClipboard(programWindow(), text) ? 1 : 0);
    return true;
}

bool crc(const XJutilCall&, XJutil&, const StringConversionOnly&) { return true; }

bool md5(const XJutilCall& call, XJutil&, const std::string& text) {
    return call.returnValue(jsval_from_string(call.context(), Md5Digest::hexOf(text)));
}

bool fasthash32(const XJutilCall& call, XJutil&, const std::string& text) {
    // The script gets the hash as a signed number: 0xFFFFFFFF arrives as -1, and any hash from
    // 2^31 upwards is negative.
    call.returnInteger(static_cast<int32_t>(fasthash::fasthash32(text.data(), text.size(), 0)));
    return true;
}

bool fasthash64(const XJutilCall& call, XJutil&, const std::string& text) {
    // Passed as decimal text because a script number holds integers exactly only up to 2^53, which
    // would lose the low digits of larger hashes.
    const std::string hash = std::to_string(fasthash::fasthash64(text.data(), text.size(), 0));
    return call.returnValue(jsval_from_c_string(call.context(), hash.c_str()));
}

bool dispatchKey(const XJutilCall& call, XJutil&, const std::string& first, const std::string& second) {
    return returnKey(call, serverkeys::KeyKind::Dispatch, first, second);
}

bool loginKey(const XJutilCall& call, XJutil&, const std::string& first, const std::string& second) {
    return returnKey(call, serverkeys::KeyKind::Login, first, second);
}

bool screenWidth(const XJutilCall& call, XJutil&) {
    call.returnInteger(platform::primaryScreenSize(programWindow()).width);
    return true;
}

bool screenHeight(const XJutilCall& call, XJutil&) {
    call.returnInteger(platform::primaryScreenSize(programWindow()).height);
    return true;
}

} // namespace xjutilutilities
