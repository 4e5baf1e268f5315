#pragma once

// Encodes builder files for the tests, in the layout the reader takes (see
// engine/studio/builder/CCBFormat.h). The body is written in the file's
// order; strings go through the string cache, which `finish` writes in
// front of the body with the header.

#include "studio/builder/CCBFormat.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CCBTestWriter {
public:
    explicit CCBTestWriter(bool jsControlled = true) : jsControlled_(jsControlled) {}

    void byte(uint8_t value) { body_.push_back(value); }
    void boolean(bool value) { byte(value ? 1 : 0); }
    void uint(uint32_t value) { gamma(static_cast<uint64_t>(value) + 1); }
    void sint(int32_t value);
    // Whole numbers and the special values take their short forms.
    void number(float value);
    // A cached string: its index in the cache.
    void string(const std::string& text);
    void type(cocosbuilder::PropertyType type) { uint(static_cast<uint32_t>(type)); }

    // A node's head: class, controller (in files that scripts control),
    // member target and name.
    void nodeHead(const std::string& className, cocosbuilder::TargetType memberTarget = cocosbuilder::TargetType::NONE,
                  const std::string& memberName = "", const std::string& controller = "");
    // A property's head: type, name and the platform of all.
    void property(cocosbuilder::PropertyType type, const std::string& name);
    // A sequence without callback or sound keyframes.
    void plainSequence(float duration, const std::string& name, uint32_t id, int32_t chained);

    // Header, string cache and body.
    std::vector<uint8_t> finish(int32_t version = cocosbuilder::kCCBVersion) const;

private:
    void gamma(uint64_t value);

    bool jsControlled_;
    std::vector<uint8_t> body_;
    std::vector<std::string> strings_;
    std::unordered_map<std::string, uint32_t> indexes_;
};
