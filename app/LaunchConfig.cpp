/*
 * Builds the single launch configuration on first use by reading a JSON file over the built-in
 * defaults. The text is parsed into the kept document, and the two sections are then read from it
 * into typed fields. A value that is absent or of the wrong type leaves its field as it was, so a
 * damaged or partial file still gives a complete configuration.
 */
#include "LaunchConfig.h"

#include "base/Log.h"
#include "files/FileUtils.h"

#include <rapidjson/error/en.h>
#include <utility>

namespace {

// Null until getInstance first runs, and again after destroyInstance.
LaunchConfig* instance = nullptr;

// Gives null for an absent name, so callers test one pointer. The value must already be known to
// be an object, as FindMember requires one. The pointer leads into the document and holds only
// while that stays unchanged.
const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
    auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// The text up to its first NUL, as the C string of it would read.
std::string textOf(const rapidjson::Value& value) { return std::string(value.GetString()); }

// A port when the value is an integer: values below 1 give the default.
void readPort(const rapidjson::Value& init, const char* name, int32_t fallback, int32_t& port) {
    // With a fallback of 6050, the number 0 gives 6050 and 7000 gives 7000, while the string
    // "7000" leaves the port untouched.
    const rapidjson::Value* value = member(init, name);
    if (value && value->IsInt()) port = value->GetInt() < 1 ? fallback : value->GetInt();
}

void readFlag(const rapidjson::Value& init, const char* name, bool& flag) {
    const rapidjson::Value* value = member(init, name);
    if (value && value->IsBool()) flag = value->GetBool();
}

void readText(const rapidjson::Value& init, const char* name, std::string& text) {
    const rapidjson::Value* value = member(init, name);
    if (value && value->IsString()) text = textOf(*value);
}

} // namespace

LaunchConfig* LaunchConfig::getInstance() {
    if (!instance) {
        instance = new LaunchConfig();
        instance->parseConfigFile();
    }
    return instance;
}

void LaunchConfig::destroyInstance() {
    // Pointers handed out earlier end here; the next getInstance makes a new object and reads the
    // file again. Deleting null does nothing, so a call before first use is harmless.
    delete instance;
    instance = nullptr;
}

void LaunchConfig::parseConfigFile() {
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename("config.json");
    std::string text;
    cocos2d::FileReadFailure failure;
    // A missing file is a normal case and stays silent; other read failures are logged. Either way
    // the defaults stand if no text came back.
    if (!files->readTextFromFile("config.json", &text, &failure) && !failure.missing) {
        cocos2d::log("config.json: %s", failure.message().c_str());
    }
    if (text.empty()) return;

    // The iterative parser keeps its state on the heap, so deeply nested input does not use up the
    // call stack.
    document_.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document_.HasParseError()) {
        cocos2d::log("read json file %s failed because of %s", fullPath.c_str(),
                     rapidjson::GetParseError_En(document_.GetParseError()));
        return;
    }
    // Valid JSON may also be a list or a bare number, in which members cannot be looked up.
    if (!document_.IsObject()) return;
    if (const rapidjson::Value* init = member(document_, "init_cfg"); init && init->IsObject()) {
        readInitConfig(*init);
    }
    if (const rapidjson::Value* list = member(document_, "simulator_screen_size"); list && list->IsArray()) {
        readPresets(*list);
    }
}

void LaunchConfig::readInitConfig(const rapidjson::Value& init) {
    const rapidjson::Value* width = member(init, "width");
    const rapidjson::Value* height = member(init, "height");
    // The size changes only when both sides are present as non-negative whole numbers; one alone
    // is ignored.
    if (width && height && width->IsUint() && height->IsUint()) {
        viewSize_.width = static_cast<float>(width->GetUint());
        viewSize_.height = static_cast<float>(height->GetUint());
        // The longer side becomes the width, whatever the orientation flag says: 640 by 960 is
        // stored as 960 by 640.
        if (viewSize_.width < viewSize_.height) std::swap(viewSize_.width, viewSize_.height);
    }
    readText(init, "name", viewName_);
    readFlag(init, "isLandscape", landscape_);
    readText(init, "entry", entry_);
    // The fallbacks here repeat the field initializers in the class, so a changed default port has
    // to be changed in both places.
    readPort(init, "consolePort", 6050, consolePort_);
    readPort(init, "debugPort", 5086, debugPort_);
    readPort(init, "uploadPort", 6060, uploadPort_);
    readFlag(init, "isWindowTop", windowTop_);
}

void LaunchConfig::readPresets(const rapidjson::Value& list) {
    for (const rapidjson::Value& item : list.GetArray()) {
        if (!item.IsObject()) continue;
        const rapidjson::Value* title = member(item, "title");
        const rapidjson::Value* width = member(item, "width");
        const rapidjson::Value* height = member(item, "height");
        // Pointers are tested before types, since the next line reads through them. One bad item
        // is skipped and the rest are still read.
        if (!title || !width || !height) continue;
        if (!title->IsString() || !width->IsInt() || !height->IsInt()) continue;
        // Accepted items keep the file's order but not its positions: if the second of three lacks
        // a height, the third gets index 1.
        presets_.push_back(ScreenSizePreset{textOf(*title), width->GetInt(), height->GetInt()});
    }
}
