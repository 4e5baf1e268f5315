#pragma once

#include "base/Ref.h"
#include "ui/Margin.h"
#include "ui/UIEnumerations.h"

namespace cocos2d {
namespace ui {

// What a widget tells the layout that holds it about its placement: here
// only the margin; the linear and relative kinds add their own.
class LayoutParameter : public Ref {
public:
    using Type = LayoutParameterType;

    static LayoutParameter* create();
    LayoutParameter() = default;

    void setMargin(const Margin& margin) { margin_ = margin; }
    const Margin& getMargin() const { return margin_; }
    Type getLayoutType() const { return type_; }

    // A new parameter of the same kind with the same settings.
    LayoutParameter* clone();
    virtual LayoutParameter* createCloneInstance();
    virtual void copyProperties(LayoutParameter* model);

protected:
    explicit LayoutParameter(Type type) : type_(type) {}

private:
    Margin margin_;
    Type type_ = Type::NONE;
};

} // namespace ui
} // namespace cocos2d
