/*
 * Keeps typed values under string keys and can fill them from JSON text. Setters and loader write
 * to one map, so a later write to a key replaces both the value and its type. The getters look up
 * through find and convert what they get, and parse only fetches a file's text for parseText.
 */
#include "studio/ComAttribute.h"

#include "2d/CreateInitialised.h"
#include "base/Log.h"
#include "files/FileUtils.h"

#include <rapidjson/document.h>

namespace cocostudio {

ComAttribute* ComAttribute::create() { return cocos2d::createInitialised<ComAttribute>(&ComAttribute::init); }

void ComAttribute::setInt(const std::string& key, int value) { values_[key] = cocos2d::Value(value); }
void ComAttribute::setFloat(const std::string& key, float value) { values_[key] = cocos2d::Value(value); }
void ComAttribute::setBool(const std::string& key, bool value) { values_[key] = cocos2d::Value(value); }
void ComAttribute::setString(const std::string& key, const std::string& value) {
    values_[key] = cocos2d::Value(value);
}

// The pointer leads into values_, so use it before the entry can be erased; null means an absent
// key, which the getters turn into their default.
const cocos2d::Value* ComAttribute::find(const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

int ComAttribute::getInt(const std::string& key, int defaultValue) const {
    const cocos2d::Value* value = find(key);
    return value ? value->asInt() : defaultValue;
}

float ComAttribute::getFloat(const std::string& key, float defaultValue) const {
    const cocos2d::Value* value = find(key);
    return value ? value->asFloat() : defaultValue;
}

bool ComAttribute::getBool(const std::string& key, bool defaultValue) const {
    const cocos2d::Value* value = find(key);
    return value ? value->asBool() : defaultValue;
}

std::string ComAttribute::getString(const std::string& key, const std::string& defaultValue) const {
    const cocos2d::Value* value = find(key);
    return value ? value->asString() : defaultValue;
}

bool ComAttribute::parse(const std::string& jsonFile) {
    std::string text;
    return cocos2d::FileUtils::getInstance()->readTextOrLog(jsonFile, &text, "ComAttribute") &&
           parseText(text, jsonFile);
}

bool ComAttribute::parseText(const std::string& text, const std::string& name) {
    rapidjson::Document document;
    // The iterative flag keeps the parser's nesting off the call stack, so deeply nested text
    // cannot overflow it.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        cocos2d::log("ComAttribute: \"%s\" holds no JSON object", name.c_str());
        return false;
    }
    // Nothing is cleared first: keys the object does not name keep their values.
    for (const auto& member : document.GetObject()) {
        const std::string key(member.name.GetString(), member.name.GetStringLength());
        const rapidjson::Value& value = member.value;
        // IsInt has to be asked before IsNumber, which is true of integers too: 3 becomes an int,
        // while 3.5 and 3000000000, too large for an int, become doubles.
        if (value.IsInt()) {
            setInt(key, value.GetInt());
        } else if (value.IsNumber()) {
            values_[key] = cocos2d::Value(value.GetDouble());
        } else if (value.IsBool()) {
            setBool(key, value.GetBool());
        } else if (value.IsString()) {
            setString(key, std::string(value.GetString(), value.GetStringLength()));
        }
    }
    return true;
}

} // namespace cocostudio
