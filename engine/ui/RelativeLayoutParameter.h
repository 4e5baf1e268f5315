#pragma once

#include "ui/LayoutParameter.h"

namespace cocos2d {
namespace ui {

// The placement of a child in a relative layout. Its alignments come with
// the relative layout itself; for now it carries the margin.
class RelativeLayoutParameter : public LayoutParameter {
public:
    static RelativeLayoutParameter* create();
    RelativeLayoutParameter() : LayoutParameter(Type::RELATIVE) {}

    LayoutParameter* createCloneInstance() override;
};

} // namespace ui
} // namespace cocos2d
