#pragma once

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {

// The tree of a particle-script or material text: named blocks in braces
// ("system fire { ... }") holding "key value ..." lines and inner blocks;
// "//" starts a comment. Every count is bounded before anything is kept.
struct ScriptBlock {
    std::string type;                  // "system", "technique", "emitter" ...
    std::vector<std::string> names;    // the words after the type
    struct Property {
        std::string key;
        std::vector<std::string> values;
        int line = 0;
    };
    std::vector<Property> properties;
    std::vector<ScriptBlock> blocks;
    int line = 0;

    // The values of the first property of the key, or null.
    const std::vector<std::string>* find(const std::string& key) const;
};

class ParticleScriptReader {
public:
    static constexpr size_t maxTextSize = 4u * 1024u * 1024u;
    static constexpr int maxDepth = 16;
    static constexpr size_t maxEntries = 100000; // properties and blocks together

    // The top-level blocks of the text; false with a message naming the line
    // on a syntax error (an unbalanced brace, a brace without a block name,
    // too deep or too large a text).
    static bool read(const std::string& text, std::vector<ScriptBlock>* blocks, std::string* error);
};

} // namespace cocos2d
