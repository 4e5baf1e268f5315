// The split of GL's extension text into the names getSupportedExtensions gives.
#include "opengl/ExtensionList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

struct SplitCase {
    const char* text;
    Names names;
};

// A separator ends a name, but the character right after it joins the next name even if it is a
// separator too. In "GL_A" plus three blanks, the first ends the name, the second is kept and the
// third ends it.
const SplitCase splitCases[] = {
    {"GL_A GL_B ", {"GL_A", "GL_B"}},
    {"GL_A GL_B", {"GL_A", "GL_B"}},
    {"GL_A,GL_B", {"GL_A", "GL_B"}},
    {"", {""}},
    {"GL_A", {"GL_A"}},
    {"GL_A  GL_B", {"GL_A", " GL_B"}},
    {"GL_A ,GL_B", {"GL_A", ",GL_B"}},
    {" GL_A", {"", "GL_A"}},
    {"GL_A   ", {"GL_A", " "}},
};

TEST(ExtensionList, SplitsAtBlanksAndCommasAndKeepsTheSecondOfTwoSeparators) {
    for (const SplitCase& c : splitCases) {
        EXPECT_EQ(jsb::gl::splitExtensions(c.text), c.names) << '"' << c.text << '"';
    }
}

} // namespace
