#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace jsb::gl {

// The names of GL's extension text, split at blanks and commas as the
// bindings always have: a split point ends the current name; the character
// after a split point starts the next name even when it is a separator
// itself; the end of the text is a split point too. So a trailing blank
// gives no empty last name, an empty text gives one empty name, and of two
// separators in a row the second leads the next name.
std::vector<std::string> splitExtensions(std::string_view text);

} // namespace jsb::gl
