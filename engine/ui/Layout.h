#pragma once

#include "base/RefPtr.h"

#include "renderer/ScissorClip.h"
#include "ui/Widget.h"

namespace cocos2d {

class ClippingNode;
class DrawNode;
class LayerColor;
class LayerGradient;

namespace ui {

class Scale9Sprite;

// A widget that holds other widgets and places them: as they are
// (absolute), one after the other from the top down (vertical) or from the
// left (horizontal), each child by the gravity and margins of its linear
// layout parameter, or each child inside the layout or beside a named
// sibling by its relative layout parameter (a child without the parameter
// its layout needs is given one). The placing happens before drawing, when
// something asked for it (a child added or removed, a size or type changed,
// requestDoLayout) and every frame while a child may have moved on its own.
//
// Behind its children it paints a background: none, one colour, or a
// gradient along the colour vector, each with the background opacity; and
// over that a background image, nine-sliced or stretched to the layout's
// size, tinted with its own colour and opacity. A layout that clips shows
// its children only inside its content rectangle, by stencil (one stencil
// bit per nesting level, shared with clipping nodes) or by scissor (nested
// scissors intersect), and takes no touches for its children outside it.
// The focus moves along the line of a linear layout. A layout that passes
// the focus to its children hands the focus on when it would get it: along
// its line to the child at the end the focus enters from (the first going
// right or down, the last going left or up), otherwise to the child nearest
// to the widget the focus leaves, and down through layouts that pass it on.
class Layout : public Widget {
public:
    using Type = LayoutType;
    using ClippingType = ui::ClippingType;
    using BackGroundColorType = ui::BackGroundColorType;

    static Layout* create();
    static Ref* createInstance() { return create(); }
    Layout();
    ~Layout() override;

    virtual void setLayoutType(Type type);
    virtual Type getLayoutType() const { return layoutType_; }
    // Places the children now.
    virtual void doLayout();
    virtual void forceDoLayout();
    // Places the children before the next drawing.
    void requestDoLayout() { layoutDirty_ = true; }

    // The background colour.
    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(const Color3B& color);
    void setBackGroundColor(const Color3B& start, const Color3B& end);
    const Color3B& getBackGroundColor() const { return color_; }
    const Color3B& getBackGroundStartColor() const { return startColor_; }
    const Color3B& getBackGroundEndColor() const { return endColor_; }
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const { return colorOpacity_; }
    void setBackGroundColorVector(const Vec2& vector);
    const Vec2& getBackGroundColorVector() const { return colorVector_; }

    // The background image.
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void removeBackGroundImage();
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return imageScale9Enabled_; }
    void setBackGroundImageCapInsets(const Rect& capInsets);
    const Rect& getBackGroundImageCapInsets() const { return imageCapInsets_; }
    void setBackGroundImageColor(const Color3B& color);
    const Color3B& getBackGroundImageColor() const { return imageColor_; }
    void setBackGroundImageOpacity(uint8_t opacity);
    uint8_t getBackGroundImageOpacity() const { return imageOpacity_; }
    const Size& getBackGroundImageTextureSize() const { return imageTextureSize_; }

    // Clipping.
    virtual void setClippingEnabled(bool enabled);
    virtual bool isClippingEnabled() const { return clippingEnabled_; }
    void setClippingType(ClippingType type);
    ClippingType getClippingType() const { return clippingType_; }
    // Clipping, it hides what lies outside what it clips to: by stencil its
    // content rectangle, edges included; by scissor the box on the window's
    // axes that its drawing clips to (see ScissorClip).
    bool clipsAwayWhereDrawn(const Vec2& worldPoint, const Mat4& nodeToWorld) const override;
    bool clipsItsDrawing() const override { return isClippingEnabled(); }

    // Focus.
    void setLoopFocus(bool loop) { loopFocus_ = loop; }
    bool isLoopFocus() const { return loopFocus_; }
    void setPassFocusToChild(bool pass) { passFocusToChild_ = pass; }
    bool isPassFocusToChild() const { return passFocusToChild_; }

    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using Widget::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    using Widget::removeAllChildrenWithCleanup;

    Widget* findNextFocusedWidget(FocusDirection direction, Widget* current) override;

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Widget::visit;

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    // Draws the layout and its children, clipped or not.
    void visitContent(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    // The walk that visitContent clips: the widget's own (every child).
    virtual void visitInside(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);

private:
    void supplyLayoutParameter(Node* child);
    void layOutVertically();
    void layOutHorizontally();
    void layOutRelatively();
    void showBackGroundColor();
    void fitBackGround();
    void visitScissored(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    void visitStenciled(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    void beginScissor();
    void endScissor();
    // The step along the line that a direction takes (0: across it).
    int stepAlongLine(FocusDirection direction) const;
    // The child that takes the focus entering this layout (see above), or
    // null when none can.
    Widget* childTakingFocus(FocusDirection direction, Widget* from);
    // The widget that gets the focus meant for `widget`.
    static Widget* focusReceiver(Widget* widget, FocusDirection direction, Widget* from);

    Type layoutType_ = Type::ABSOLUTE;
    bool layoutDirty_ = true;

    BackGroundColorType colorType_ = BackGroundColorType::NONE;
    Color3B color_ = Color3B::WHITE;
    Color3B startColor_ = Color3B::WHITE;
    Color3B endColor_ = Color3B::WHITE;
    uint8_t colorOpacity_ = 255;
    Vec2 colorVector_ = Vec2(0.0f, -1.0f);
    RefPtr<LayerColor> colorRenderer_;
    RefPtr<LayerGradient> gradientRenderer_;

    RefPtr<Scale9Sprite> imageRenderer_;
    std::string imageName_;
    TextureResType imageType_ = TextureResType::LOCAL;
    bool imageScale9Enabled_ = false;
    Rect imageCapInsets_;
    Color3B imageColor_ = Color3B::WHITE;
    uint8_t imageOpacity_ = 255;
    Size imageTextureSize_;

    bool clippingEnabled_ = false;
    ClippingType clippingType_ = ClippingType::STENCIL;
    ClippingNode* stencilClipper_ = nullptr;
    DrawNode* stencilShape_ = nullptr;
    ScissorClip scissorClip_;

    bool loopFocus_ = false;
    bool passFocusToChild_ = true;
};

} // namespace ui
} // namespace cocos2d
