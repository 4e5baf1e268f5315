/*
 * Arranges child widgets in a column, in a row or relative to the layout and each other, draws a
 * background behind them, clips what is drawn and passes focus among them. Changes to the
 * children, the type or the size request a layout; visit carries it out before drawing along the
 * plain, scissor or stencil path. The background renderers are protected children, added apart
 * from the children being arranged, and are fitted to the content size. Focus moves follow the
 * same child order as the rows and columns, and climb to the parent layout when this one has no
 * answer.
 */
#include "ui/Layout.h"

#include "2d/ClipVerdicts.h"
#include "2d/ClippingNode.h"
#include "2d/DrawNode.h"
#include "2d/LayerColor.h"
#include "2d/LayerGradient.h"
#include "app/Director.h"
#include "app/GLView.h"
#include "base/RefPtr.h"
#include "renderer/Renderer.h"
#include "ui/Helper.h"
#include "ui/LinearLayoutParameter.h"
#include "ui/RelativeLayoutParameter.h"
#include "ui/Scale9Sprite.h"
#include "ui/TextureLoading.h"

#include <algorithm>

namespace cocos2d {
namespace ui {

namespace {

// The lower z is drawn first, so the colour lies under the image.
constexpr int backGroundColorZ = -2;
constexpr int backGroundImageZ = -1;

// Null for a child that is not a widget, or whose parameter is missing or of another kind; the row
// and column passes skip such a child and leave it where it is.
LinearLayoutParameter* linearParameterOf(Node* child) {
    auto* widget = dynamic_cast<Widget*>(child);
    return widget ? dynamic_cast<LinearLayoutParameter*>(widget->getLayoutParameter()) : nullptr;
}

RelativeLayoutParameter* relativeParameterOf(Node* child) {
    auto* widget = dynamic_cast<Widget*>(child);
    return widget ? dynamic_cast<RelativeLayoutParameter*>(widget->getLayoutParameter()) : nullptr;
}

// Moving a child that is already in place would only mark its transform stale.
void place(Node* child, const Vec2& position) {
    if (child->getPosition() != position) child->setPosition(position);
}

// ---- relative placement ----

// How one axis of a relatively placed child is found from a reference
// rectangle (the layout's, or the named sibling's): aligned with one of its
// edges inside it, centred on it, or outside it beyond an edge.
enum class AxisRule { KEEP, ALIGN_LOW, CENTER, ALIGN_HIGH, BEYOND_LOW, BEYOND_HIGH };

struct RelativeRule {
    AxisRule across; // x: low is the left
    AxisRule down;   // y: low is the bottom
    // True when the reference is a sibling's box, so the child has to wait until that sibling is
    // placed.
    bool toSibling;
};

RelativeRule relativeRuleOf(RelativeAlign align) {
    using A = AxisRule;
    // Indexed by the value of RelativeAlign, so the rows must keep the order of that enum. For
    // example, row 10 puts the child above its sibling with their left edges aligned.
    static const RelativeRule rules[] = {
        {A::KEEP, A::KEEP, false},               {A::ALIGN_LOW, A::ALIGN_HIGH, false},
        {A::CENTER, A::ALIGN_HIGH, false},       {A::ALIGN_HIGH, A::ALIGN_HIGH, false},
        {A::ALIGN_LOW, A::CENTER, false},        {A::CENTER, A::CENTER, false},
        {A::ALIGN_HIGH, A::CENTER, false},       {A::ALIGN_LOW, A::ALIGN_LOW, false},
        {A::CENTER, A::ALIGN_LOW, false},        {A::ALIGN_HIGH, A::ALIGN_LOW, false},
        {A::ALIGN_LOW, A::BEYOND_HIGH, true},    {A::CENTER, A::BEYOND_HIGH, true},
        {A::ALIGN_HIGH, A::BEYOND_HIGH, true},   {A::BEYOND_LOW, A::ALIGN_HIGH, true},
        {A::BEYOND_LOW, A::CENTER, true},        {A::BEYOND_LOW, A::ALIGN_LOW, true},
        {A::BEYOND_HIGH, A::ALIGN_HIGH, true},   {A::BEYOND_HIGH, A::CENTER, true},
        {A::BEYOND_HIGH, A::ALIGN_LOW, true},    {A::ALIGN_LOW, A::BEYOND_LOW, true},
        {A::CENTER, A::BEYOND_LOW, true},        {A::ALIGN_HIGH, A::BEYOND_LOW, true},
    };
    const auto index = static_cast<size_t>(align);
    // A value outside the table falls back to the first row, which leaves the child where it is.
    return index < sizeof(rules) / sizeof(rules[0]) ? rules[index] : rules[0];
}

// The low end of a child of the given length on one axis; `current` when kept.
float lowEndOf(AxisRule rule, float current, float length, float refLow, float refHigh, float marginLow,
               float marginHigh) {
    // A margin pushes the child away from the edge in use. With a reference from 100 to 200,
    // length 30, marginLow 5 and marginHigh 10, ALIGN_LOW gives 105, ALIGN_HIGH 160, BEYOND_LOW 60
    // and BEYOND_HIGH 205; CENTER gives 135 and takes no margin into account.
    switch (rule) {
    case AxisRule::KEEP: return current;
    case AxisRule::ALIGN_LOW: return refLow + marginLow;
    case AxisRule::CENTER: return (refLow + refHigh - length) / 2;
    case AxisRule::ALIGN_HIGH: return refHigh - marginHigh - length;
    case AxisRule::BEYOND_LOW: return refLow - marginHigh - length;
    case AxisRule::BEYOND_HIGH: return refHigh + marginLow;
    }
    return current;
}

// Finds the low corner of the child's bounding box, so its scale counts, then adds the anchor's
// share to turn the corner into a position: left 105, width 30 and anchor 0.5 give x 120.
void placeRelatively(Node* child, const RelativeRule& rule, const Rect& reference, const Margin& margin) {
    const Rect box = child->getBoundingBox();
    const Vec2& anchor = child->getAnchorPoint();
    const float left = lowEndOf(rule.across, box.getMinX(), box.size.width, reference.getMinX(), reference.getMaxX(),
                                margin.left, margin.right);
    const float bottom = lowEndOf(rule.down, box.getMinY(), box.size.height, reference.getMinY(),
                                  reference.getMaxY(), margin.bottom, margin.top);
    place(child, Vec2(left + anchor.x * box.size.width, bottom + anchor.y * box.size.height));
}

} // namespace

Layout* Layout::create() {
    auto* layout = new Layout();
    layout->autorelease();
    return layout;
}

Layout::Layout() {
    // A layout keeps the size it is given instead of adapting to its content, and is positioned by
    // its lower left corner.
    ignoreContentAdaptWithSize(false);
    setAnchorPoint(Vec2::ZERO);
}

Layout::~Layout() {
    // Balances the retain in visitStenciled; the pointer is null when the layout was never drawn
    // with a stencil.
    if (stencilClipper_) stencilClipper_->release();
}

void Layout::setLayoutType(Type type) {
    layoutType_ = type;
    // Children added under another type may lack the parameter the new type reads, and the layout
    // pass would skip them.
    for (Node* child : getChildren()) supplyLayoutParameter(child);
    requestDoLayout();
}

// The scripts that hear a child come or go may let go of the layout: it
// stays until the call is over.
void Layout::addChild(Node* child, int localZOrder, int tag) {
    const RefPtr<Node> keep(this);
    // Supplied before the child is attached, so whoever hears of the new child already finds its
    // parameter.
    supplyLayoutParameter(child);
    Widget::addChild(child, localZOrder, tag);
    requestDoLayout();
}

void Layout::addChild(Node* child, int localZOrder, const std::string& name) {
    const RefPtr<Node> keep(this);
    supplyLayoutParameter(child);
    Widget::addChild(child, localZOrder, name);
    requestDoLayout();
}

void Layout::removeChild(Node* child, bool cleanup) {
    const RefPtr<Node> keep(this);
    Widget::removeChild(child, cleanup);
    requestDoLayout();
}

void Layout::removeAllChildrenWithCleanup(bool cleanup) {
    const RefPtr<Node> keep(this);
    Widget::removeAllChildrenWithCleanup(cleanup);
    requestDoLayout();
}

// A widget child gets the parameter its layout's type reads, when it has
// not got one of that kind.
void Layout::supplyLayoutParameter(Node* child) {
    auto* widget = dynamic_cast<Widget*>(child);
    if (!widget) return;
    // Columns and rows read the same kind of parameter, so switching between them keeps each
    // child's margins and gravity. ABSOLUTE needs no parameter and supplies none.
    if ((layoutType_ == Type::VERTICAL || layoutType_ == Type::HORIZONTAL) && !linearParameterOf(widget)) {
        widget->setLayoutParameter(LinearLayoutParameter::create());
    }
    if (layoutType_ == Type::RELATIVE && !relativeParameterOf(widget)) {
        widget->setLayoutParameter(RelativeLayoutParameter::create());
    }
}

void Layout::doLayout() {
    // Cleared before the children are placed, so a mark set again during the pass survives until
    // the next visit.
    layoutDirty_ = false;
    if (layoutType_ == Type::VERTICAL) layOutVertically();
    if (layoutType_ == Type::HORIZONTAL) layOutHorizontally();
    if (layoutType_ == Type::RELATIVE) layOutRelatively();
}

void Layout::forceDoLayout() { doLayout(); }

void Layout::onSizeChanged() {
    Widget::onSizeChanged();
    fitBackGround();
    requestDoLayout();
}

// From the top down: each child below the previous one's bottom and bottom
// margin, after its own top margin; across, at the left after its left
// margin, at the right before its right margin, or in the middle.
void Layout::layOutVertically() {
    const Size& size = getLayoutSize();
    // The upper limit for the next child. With height 200, a box 40 high, anchor 0.5, top margin
    // 10 and bottom margin 5, y is 200 - 20 - 10 = 170 and the next limit is 170 - 20 - 5 = 145.
    float top = size.height;
    for (Node* child : getChildren()) {
        LinearLayoutParameter* parameter = linearParameterOf(child);
        if (!parameter) continue;
        const Vec2& anchor = child->getAnchorPoint();
        const Size box = child->getBoundingBox().size;
        const Margin& margin = parameter->getMargin();
        // The left is the default: a gravity that means nothing in a column, such as BOTTOM, ends
        // up here too.
        float x = anchor.x * box.width + margin.left;
        if (parameter->getGravity() == LinearGravity::RIGHT) {
            x = size.width - (1.0f - anchor.x) * box.width - margin.right;
        }
        if (parameter->getGravity() == LinearGravity::CENTER_HORIZONTAL) {
            // Centring leaves the side margins out: in a width of 300, a box 80 wide with anchor 0
            // gets x 110 and spans 110 to 190.
            x = size.width / 2 - box.width * (0.5f - anchor.x);
        }
        const float y = top - (1.0f - anchor.y) * box.height - margin.top;
        place(child, Vec2(x, y));
        top = y - anchor.y * box.height - margin.bottom;
    }
}

// From the left: each child right of the previous one's right edge and
// right margin, after its own left margin; across, at the top below its top
// margin, at the bottom above its bottom margin, or in the middle.
void Layout::layOutHorizontally() {
    const Size& size = getLayoutSize();
    float left = 0.0f;
    for (Node* child : getChildren()) {
        LinearLayoutParameter* parameter = linearParameterOf(child);
        if (!parameter) continue;
        const Vec2& anchor = child->getAnchorPoint();
        const Size box = child->getBoundingBox().size;
        const Margin& margin = parameter->getMargin();
        // The top is the default for every gravity other than BOTTOM and CENTER_VERTICAL.
        float y = size.height - (1.0f - anchor.y) * box.height - margin.top;
        if (parameter->getGravity() == LinearGravity::BOTTOM) y = anchor.y * box.height + margin.bottom;
        if (parameter->getGravity() == LinearGravity::CENTER_VERTICAL) {
            y = size.height / 2 - box.height * (0.5f - anchor.y);
        }
        // With left 0, left margin 10, a box 50 wide, anchor 0.5 and right margin 5, x is 35 and
        // the next child starts from 35 + 25 + 5 = 65.
        const float x = left + margin.left + anchor.x * box.width;
        place(child, Vec2(x, y));
        left = x + (1.0f - anchor.x) * box.width + margin.right;
    }
}

// Children aligned inside the layout first, then each child beside the
// sibling its parameter names once that sibling has its place (a name that
// no placed sibling has leaves the child where it is).
void Layout::layOutRelatively() {
    // Children's positions are in the layout's own space, so the reference rectangle starts at
    // zero wherever the layout itself stands.
    const Rect parentRect(Vec2::ZERO, getLayoutSize());
    std::vector<Node*> waiting;
    std::vector<Node*> placed;
    for (Node* child : getChildren()) {
        RelativeLayoutParameter* parameter = relativeParameterOf(child);
        if (!parameter) continue;
        const RelativeRule rule = relativeRuleOf(parameter->getAlign());
        if (rule.toSibling) {
            waiting.push_back(child);
            continue;
        }
        placeRelatively(child, rule, parentRect, parameter->getMargin());
        placed.push_back(child);
    }
    // Passes repeat as long as one of them places a child, so the child order does not matter:
    // with C beside B and B beside A, listed C, B, A, the first pass places B and the second C.
    // Two children that name each other are never placed, and the pass without progress ends the
    // loop.
    bool progress = true;
    while (!waiting.empty() && progress) {
        progress = false;
        for (auto it = waiting.begin(); it != waiting.end();) {
            RelativeLayoutParameter* parameter = relativeParameterOf(*it);
            // Only children with a relative parameter enter either list, so the parameter is not
            // null here. When several placed siblings share the name, the one placed first is
            // taken.
            const auto sibling = std::find_if(placed.begin(), placed.end(), [parameter](Node* node) {
                return relativeParameterOf(node)->getRelativeName() == parameter->getRelativeToWidgetName();
            });
            if (sibling == placed.end()) {
                ++it;
                continue;
            }
            // The sibling's box is read only now, after its own move, so chains of siblings build
            // on final places.
            placeRelatively(*it, relativeRuleOf(parameter->getAlign()), (*sibling)->getBoundingBox(),
                            parameter->getMargin());
            placed.push_back(*it);
            it = waiting.erase(it);
            progress = true;
        }
    }
}

// ---- background ----

void Layout::setBackGroundColorType(BackGroundColorType type) {
    colorType_ = type;
    showBackGroundColor();
}

void Layout::setBackGroundColor(const Color3B& color) {
    color_ = color;
    showBackGroundColor();
}

// Kept apart from the single colour: the solid type reads color_, the gradient reads these two,
// and both share colorOpacity_.
void Layout::setBackGroundColor(const Color3B& start, const Color3B& end) {
    startColor_ = start;
    endColor_ = end;
    showBackGroundColor();
}

void Layout::setBackGroundColorOpacity(uint8_t opacity) {
    colorOpacity_ = opacity;
    showBackGroundColor();
}

void Layout::setBackGroundColorVector(const Vec2& vector) {
    colorVector_ = vector;
    showBackGroundColor();
}

// The renderer of the colour type in use shows the settings; the other is
// taken away.
void Layout::showBackGroundColor() {
    // A type that is neither leaves both flags false, so whichever renderer exists is removed. The
    // settings stay in their fields and show again when a colour type returns.
    const bool solid = colorType_ == BackGroundColorType::SOLID;
    const bool gradient = colorType_ == BackGroundColorType::GRADIENT;
    if (solid && !colorRenderer_) {
        colorRenderer_ = LayerColor::create();
        addProtectedChild(colorRenderer_.get(), backGroundColorZ);
    }
    if (!solid && colorRenderer_) {
        removeProtectedChild(colorRenderer_.get());
        colorRenderer_ = nullptr;
    }
    if (gradient && !gradientRenderer_) {
        gradientRenderer_ = LayerGradient::create();
        addProtectedChild(gradientRenderer_.get(), backGroundColorZ);
    }
    if (!gradient && gradientRenderer_) {
        removeProtectedChild(gradientRenderer_.get());
        gradientRenderer_ = nullptr;
    }
    if (colorRenderer_) {
        colorRenderer_->setColor(color_);
        colorRenderer_->setOpacity(colorOpacity_);
    }
    if (gradientRenderer_) {
        gradientRenderer_->setStartColor(startColor_);
        gradientRenderer_->setEndColor(endColor_);
        gradientRenderer_->setStartOpacity(colorOpacity_);
        gradientRenderer_->setEndOpacity(colorOpacity_);
        gradientRenderer_->setVector(colorVector_);
    }
    // A renderer made just now needs the layout's size here, since onSizeChanged would give it
    // only at the next change.
    fitBackGround();
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    // An empty name leaves the present image alone; removeBackGroundImage is the call that takes
    // it away.
    if (name.empty()) return;
    if (!imageRenderer_) {
        imageRenderer_ = Scale9Sprite::create();
        addProtectedChild(imageRenderer_.get(), backGroundImageZ);
    }
    imageName_ = name;
    imageType_ = type;
    loadTextureInto(imageRenderer_.get(), name, type);
    imageTextureSize_ = imageRenderer_->getOriginalSize();
    // The setters only store their values while there is no renderer, so the stored settings are
    // handed over here.
    imageRenderer_->setScale9Enabled(imageScale9Enabled_);
    imageRenderer_->setCapInsets(imageCapInsets_);
    imageRenderer_->setColor(imageColor_);
    imageRenderer_->setOpacity(imageOpacity_);
    fitBackGround();
}

void Layout::removeBackGroundImage() {
    if (!imageRenderer_) return;
    removeProtectedChild(imageRenderer_.get());
    imageRenderer_ = nullptr;
    // The cleared name also tells copySpecialProperties that there is no image to load. Scale-9,
    // insets, colour and opacity stay stored and apply to the next image.
    imageName_.clear();
    imageTextureSize_ = Size::ZERO;
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
    imageScale9Enabled_ = enabled;
    if (imageRenderer_) imageRenderer_->setScale9Enabled(enabled);
    fitBackGround();
}

void Layout::setBackGroundImageCapInsets(const Rect& capInsets) {
    // Without an image there is no size to cut to, so the insets are stored as given.
    imageCapInsets_ = imageRenderer_ ? Helper::restrictCapInsetRect(capInsets, imageTextureSize_) : capInsets;
    if (imageRenderer_) imageRenderer_->setCapInsets(imageCapInsets_);
}

void Layout::setBackGroundImageColor(const Color3B& color) {
    imageColor_ = color;
    if (imageRenderer_) imageRenderer_->setColor(color);
}

void Layout::setBackGroundImageOpacity(uint8_t opacity) {
    imageOpacity_ = opacity;
    if (imageRenderer_) imageRenderer_->setOpacity(opacity);
}

// The colour covers the layout; the image is centred on it, stretched (or
// sliced) over it.
void Layout::fitBackGround() {
    const Size& size = getContentSize();
    if (colorRenderer_) colorRenderer_->setContentSize(size);
    if (gradientRenderer_) gradientRenderer_->setContentSize(size);
    if (imageRenderer_) {
        imageRenderer_->setPosition(Vec2(size.width / 2, size.height / 2));
        imageRenderer_->setPreferredSize(size);
    }
}

// ---- drawing and clipping ----

// What a clipping layout draws forms a group.
void Layout::setClippingEnabled(bool enabled) {
    ClipVerdicts::forget();
    setDrawingGroup(enabled ? DrawingGroup::kAround : DrawingGroup::kNone);
    clippingEnabled_ = enabled;
}

void Layout::setClippingType(ClippingType type) {
    // The clipping type decides how clipsAwayWhereDrawn answers, so a change calls forget here
    // just as switching clipping on or off does.
    ClipVerdicts::forget();
    clippingType_ = type;
}

bool Layout::clipsAwayWhereDrawn(const Vec2& worldPoint, const Mat4& nodeToWorld) const {
    if (!isClippingEnabled()) return false;
    const Size& size = getContentSize();
    if (clippingType_ == ClippingType::SCISSOR) return ClipVerdicts::scissorHidesAt(nodeToWorld, size, worldPoint);
    // The stencil follows the layout's transform, so the point is brought into the layout's space
    // and tested there, which also suits a rotated layout. For an unrotated, unscaled layout 200
    // by 100 with its corner at world (300, 100), the point (350, 120) becomes (50, 20) and is not
    // clipped.
    const Vec3 local = nodeToWorld.getInversed().transformPoint(Vec3(worldPoint.x, worldPoint.y, 0.0f));
    return !Rect(0, 0, size.width, size.height).containsPoint(Vec2(local.x, local.y));
}

void Layout::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // A hidden layout returns before laying out, so its pending mark waits until it is shown.
    if (!isVisible()) return;
    // The arranging types are laid out on every visit, which picks up changes to a child's size or
    // margins that raised no request; place() leaves unmoved children alone. For ABSOLUTE the call
    // only clears the mark.
    if (layoutDirty_ || layoutType_ != Type::ABSOLUTE) doLayout();
    visitContent(renderer, parentTransform, parentFlags);
}

void Layout::visitContent(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!clippingEnabled_) {
        visitInside(renderer, parentTransform, parentFlags);
    } else if (clippingType_ == ClippingType::SCISSOR) {
        visitScissored(renderer, parentTransform, parentFlags);
    } else {
        visitStenciled(renderer, parentTransform, parentFlags);
    }
}

void Layout::visitScissored(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // The renderer runs queued commands after the visit, and scissorClip_ lives inside the layout,
    // so the layout must last until then.
    renderer->holdUntilRendered(this);
    // The clip needs the layout's full transform, parent times own, while visitInside takes the
    // parent's. The contents have to be visited between begin and end to fall under the clip.
    scissorClip_.begin(renderer, getGlobalZOrder(), parentTransform * getNodeToParentTransform(), getContentSize());
    visitInside(renderer, parentTransform, parentFlags);
    scissorClip_.end(renderer);
}

void Layout::visitInside(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    Widget::visit(renderer, parentTransform, parentFlags);
}

// A clipping node of the layout's own, whose stencil is the content
// rectangle, clips the layout's drawing, at the layout's global z.
void Layout::visitStenciled(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // Made at the first stencilled visit and reused after that. The clipper is not added as a
    // child, so the layout retains it itself.
    if (!stencilClipper_) {
        stencilShape_ = DrawNode::create();
        stencilClipper_ = ClippingNode::create(stencilShape_);
        stencilClipper_->retain();
    }
    const Size& size = getContentSize();
    // The shape is rebuilt on each visit because the content size may have changed; without the
    // clear, old rectangles would pile up and a shrunken layout would still show its former area.
    stencilShape_->clear();
    stencilShape_->drawSolidRect(Vec2::ZERO, Vec2(size.width, size.height), Color4F(1, 1, 1, 1));
    stencilShape_->setCameraMask(getCameraMask()); // the stencil is the layout's own drawing
    // Captures the parameters by reference, so it is valid only during this call. It passes on the
    // parent's transform, whereas the clipper below gets the layout's full one, which puts the
    // stencil over the layout.
    const auto content = [&]() { visitInside(renderer, parentTransform, parentFlags); };
    stencilClipper_->setGlobalZOrder(getGlobalZOrder());
    stencilClipper_->visitClipped(renderer, parentTransform * getNodeToParentTransform(), parentFlags, content,
                                  content);
}

// ---- focus ----

int Layout::stepAlongLine(FocusDirection direction) const {
    // The first child is at the left of a row or the top of a column, so RIGHT and DOWN step
    // forward through the child list. Zero means that the direction crosses the line or that the
    // type has no line.
    if (layoutType_ == Type::HORIZONTAL) {
        return direction == FocusDirection::LEFT ? -1 : direction == FocusDirection::RIGHT ? 1 : 0;
    }
    if (layoutType_ == Type::VERTICAL) return direction == FocusDirection::UP ? -1 : direction == FocusDirection::DOWN ? 1 : 0;
    return 0;
}

namespace {

// True only for a widget, which is what allows the callers to static_cast the node afterwards.
bool layoutChildTakesFocus(Node* node) {
    auto* widget = dynamic_cast<Widget*>(node);
    return widget && widget->isFocusEnabled() && widget->isVisible();
}

Vec2 layoutFocusCentre(Node* node) {
    const Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

} // namespace

Widget* Layout::childTakingFocus(FocusDirection direction, Widget* from) {
    const Vector<Node*>& children = getChildren();
    const int step = stepAlongLine(direction);
    if (step != 0) {
        const auto count = static_cast<ptrdiff_t>(children.size());
        for (ptrdiff_t moved = 0; moved < count; ++moved) {
            // Focus enters at the near end: going RIGHT into a row of three tries children 0, 1,
            // 2, and going LEFT tries 2, 1, 0.
            Node* child = children.at(static_cast<size_t>(step > 0 ? moved : count - 1 - moved));
            if (layoutChildTakesFocus(child)) return static_cast<Widget*>(child);
        }
        return nullptr;
    }
    // With no line to follow, the child whose centre is nearest wins. Centres are compared in
    // world space because the widget left behind may have another parent; without one, distances
    // run from the world's origin. On a tie the earlier child stays.
    const Vec2 origin = from ? layoutFocusCentre(from) : Vec2::ZERO;
    Widget* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (Node* child : children) {
        if (!layoutChildTakesFocus(child)) continue;
        const float distance = layoutFocusCentre(child).distance(origin);
        if (!nearest || distance < nearestDistance) {
            nearest = static_cast<Widget*>(child);
            nearestDistance = distance;
        }
    }
    return nearest;
}

Widget* Layout::focusReceiver(Widget* widget, FocusDirection direction, Widget* from) {
    // Goes down through nested layouts that pass their focus on. It stops at a widget that does
    // not, or at a layout none of whose children can take the focus, which then receives it
    // itself.
    for (auto* layout = dynamic_cast<Layout*>(widget); layout && layout->passFocusToChild_;
         layout = dynamic_cast<Layout*>(widget)) {
        Widget* child = layout->childTakingFocus(direction, from);
        if (!child) break;
        widget = child;
    }
    return widget;
}

// The next widget along the line that can take the focus; past the ends of
// the line the focus loops round when the layout loops its focus, else the
// layout above decides (across the line too), and without one the focus
// stays. A focused layout that passes the focus on gives it to a child.
Widget* Layout::findNextFocusedWidget(FocusDirection direction, Widget* current) {
    if (current == this && passFocusToChild_) {
        if (Widget* child = childTakingFocus(direction, current)) return focusReceiver(child, direction, current);
    }
    // Climbs from the focused widget to the direct child of this layout that holds it. The result
    // is null when the focus is on this layout itself or outside it, and the search then moves to
    // the parent.
    Node* holder = current;
    while (holder && holder->getParent() != this) holder = holder->getParent();
    const int step = stepAlongLine(direction);
    const Vector<Node*>& children = getChildren();
    if (holder && step != 0) {
        const auto count = static_cast<ptrdiff_t>(children.size());
        const ptrdiff_t start = children.getIndex(holder);
        // Stopping short of count keeps the starting child from being offered again and bounds the
        // search when it loops.
        for (ptrdiff_t moved = 1; moved < count; ++moved) {
            ptrdiff_t i = start + moved * step;
            // The remainder of a negative number is negative in C++, hence the added count: with 4
            // children, start 0 and step -1, i goes from -1 to 3.
            if (loopFocus_) i = (i % count + count) % count;
            if (i < 0 || i >= count) break;
            Node* child = children.at(static_cast<size_t>(i));
            if (layoutChildTakesFocus(child)) return focusReceiver(static_cast<Widget*>(child), direction, current);
        }
    }
    // Only a direct parent that is a Layout is asked; any other parent ends the search and the
    // focus stays. The focused widget is passed on unchanged, so the layout above can find which
    // of its own children holds it.
    auto* parent = dynamic_cast<Layout*>(getParent());
    return parent ? parent->findNextFocusedWidget(direction, current) : current;
}

Widget* Layout::createCloneInstance() { return create(); }

void Layout::copySpecialProperties(Widget* model) {
    auto* layout = dynamic_cast<Layout*>(model);
    if (!layout) return;
    setLayoutType(layout->layoutType_);
    setClippingEnabled(layout->clippingEnabled_);
    clippingType_ = layout->clippingType_;
    loopFocus_ = layout->loopFocus_;
    passFocusToChild_ = layout->passFocusToChild_;
    // The colour settings go straight into the fields and are shown by one call, instead of
    // updating the renderers after each.
    colorType_ = layout->colorType_;
    color_ = layout->color_;
    startColor_ = layout->startColor_;
    endColor_ = layout->endColor_;
    colorOpacity_ = layout->colorOpacity_;
    colorVector_ = layout->colorVector_;
    showBackGroundColor();
    // Stored before the image is set, because setBackGroundImage hands these fields to the new
    // renderer. When the model has no image, they wait for a later one.
    imageScale9Enabled_ = layout->imageScale9Enabled_;
    imageCapInsets_ = layout->imageCapInsets_;
    imageColor_ = layout->imageColor_;
    imageOpacity_ = layout->imageOpacity_;
    if (!layout->imageName_.empty()) setBackGroundImage(layout->imageName_, layout->imageType_);
}

} // namespace ui
} // namespace cocos2d
