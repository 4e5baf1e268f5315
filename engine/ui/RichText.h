#pragma once

#include "base/RefPtr.h"

#include "ui/RichElement.h"
#include "ui/Widget.h"

namespace cocos2d {
namespace ui {

// A widget that lays its elements out in lines: each run of text a label in
// its font, size, colour and opacity, pictures as sprites, custom nodes as
// they are, one after the other from the top left. While it ignores its own
// size everything stands on one line (but for line breaks in the text) and
// the widget takes the lines' size; otherwise lines break at its width,
// between words where a word fits on a line, and the widget keeps its
// width and takes the lines' height. Lines stand the vertical space apart.
// The layout is made again before drawing after any change.
class RichText : public Widget {
public:
    static RichText* create();
    RichText();

    void pushBackElement(RichElement* element);
    // Out of range: nothing happens. A custom element whose node is the rich
    // text or one of its ancestors would hold the rich text itself: it is
    // refused with a log line and not kept.
    void insertElement(RichElement* element, int index);
    void removeElement(RichElement* element);
    void removeElement(int index);
    void setVerticalSpace(float space);
    float getVerticalSpace() const { return verticalSpace_; }
    // Lays the elements out now.
    void formatText();

    void ignoreContentAdaptWithSize(bool ignore) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Widget::visit;
    Size getVirtualRendererSize() const override;

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    struct LineBuilder;
    bool holdsItself(const RichElement* element) const;
    void dropElementsHoldingItself();
    void addText(LineBuilder& lines, RichElement* element);
    void addNode(LineBuilder& lines, Node* node, RichElement* element);
    void placeLines(LineBuilder& lines);

    Vector<RichElement*> elements_;
    RefPtr<Node> container_;
    float verticalSpace_ = 0.0f;
    bool formatDirty_ = true;
    bool formatting_ = false;
};

} // namespace ui
} // namespace cocos2d
