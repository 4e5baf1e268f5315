#pragma once

#include "2d/Component.h"
#include "base/Value.h"

#include <string>

namespace cocostudio {

// A typed key-value store on a node. A getter of a key that is absent gives
// its default; one of a key stored with another type converts the value.
//
// parse reads a file holding one flat JSON object: its numbers (integers as
// ints, others as floats), booleans and strings are stored under their keys;
// nested objects, arrays and nulls are skipped. A file that is missing, is
// no JSON or holds no object stores nothing, logs one line and gives false.
class ComAttribute : public cocos2d::Component {
public:
    static constexpr const char* kComponentName = "CCComAttribute";

    static ComAttribute* create();
    ComAttribute() { setName(kComponentName); }

    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setBool(const std::string& key, bool value);
    void setString(const std::string& key, const std::string& value);
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    bool getBool(const std::string& key, bool defaultValue = false) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;

    bool parse(const std::string& jsonFile);
    // The same over the file's text; the name is for the log line.
    bool parseText(const std::string& text, const std::string& name);

private:
    const cocos2d::Value* find(const std::string& key) const;

    cocos2d::ValueMap values_;
};

} // namespace cocostudio
