#pragma once

#include <string>

namespace cocos2d {

// The engine's XML parser object as scripts see it: it keeps the name of the
// text encoding it was set up with. Property lists themselves are read by
// PropertyList.
class SAXParser {
public:
    // Stores the encoding name; false (and nothing stored) for none.
    bool init(const char* encoding);
    const std::string& getEncoding() const { return encoding_; }

private:
    std::string encoding_;
};

} // namespace cocos2d
