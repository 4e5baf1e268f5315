#pragma once

#include "ui/LayoutParameter.h"

#include <string>

namespace cocos2d {
namespace ui {

// The placement of a child in a relative layout: its alignment inside the
// layout or beside a sibling (the sibling whose own parameter has the
// relative name this one points to), and its margin.
class RelativeLayoutParameter : public LayoutParameter {
public:
    using RelativeAlign = ui::RelativeAlign;

    static RelativeLayoutParameter* create();
    RelativeLayoutParameter() : LayoutParameter(Type::RELATIVE) {}

    void setAlign(RelativeAlign align) { align_ = align; }
    RelativeAlign getAlign() const { return align_; }
    void setRelativeName(const std::string& name) { relativeName_ = name; }
    const std::string& getRelativeName() const { return relativeName_; }
    void setRelativeToWidgetName(const std::string& name) { relativeToWidgetName_ = name; }
    const std::string& getRelativeToWidgetName() const { return relativeToWidgetName_; }

    LayoutParameter* createCloneInstance() override;
    void copyProperties(LayoutParameter* model) override;

private:
    RelativeAlign align_ = RelativeAlign::NONE;
    std::string relativeName_;
    std::string relativeToWidgetName_;
};

} // namespace ui
} // namespace cocos2d
