#pragma once

#include <string>

namespace cocos2d {

// What a menu item (or any holder) needs of a node that shows text: its string.
class LabelProtocol {
public:
    virtual ~LabelProtocol() = default;
    virtual void setString(const std::string& text) = 0;
    virtual const std::string& getString() const = 0;
};

} // namespace cocos2d
