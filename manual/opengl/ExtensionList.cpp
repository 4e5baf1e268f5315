#include "opengl/ExtensionList.h"

namespace jsb::gl {

std::vector<std::string> splitExtensions(std::string_view text) {
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t position = 0; position <= text.size(); ++position) {
        const bool splits = position == text.size() || text[position] == ' ' || text[position] == ',';
        if (!splits) continue;
        names.emplace_back(text.substr(start, position - start));
        start = position + 1;
        ++position; // the next name's first character is never a split point
    }
    return names;
}

} // namespace jsb::gl
