/*
 * Shows bitmap-font text through an inner label that is linked as the node's own drawing. The
 * setters pass straight through, so text, alignment and line width live in that label. The node's
 * size is a copy of the label's, taken again at each size query and before the subtree is visited;
 * draw then hands the label the node's displayed colour, opacity and transform.
 */
#include "2d/LabelBMFont.h"

#include "2d/Label.h"
#include "base/Autoreleased.h"
#include "math/SaturatedInt.h"

#include <algorithm>

namespace cocos2d {

LabelBMFont* LabelBMFont::create() { return autoreleasedIf(new LabelBMFont(), true); }

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment, const Vec2& imageOffset) {
    auto* label = new LabelBMFont();
    return autoreleasedIf(label, label->initWithString(text, fntFile, width, alignment, imageOffset));
}

// Anchored at its middle; the label inside fills it from the bottom left.
// The inner label is this node's own drawing: it takes the camera mask.
LabelBMFont::LabelBMFont() : label_(Label::create()) {
    linkNode(label_, LinkRole::kOwnDrawing, {"LabelBMFont", "inner label"});
    label_->setAnchorPoint(Vec2::ZERO);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment, const Vec2& imageOffset) {
    // The font goes first because its failure ends the init: on false, the stored path, width,
    // alignment and text are left as they were.
    if (!label_->setBMFontFilePath(fntFile, imageOffset)) return false;
    fntFile_ = fntFile;
    setWidth(width);
    setAlignment(alignment);
    setString(text);
    return true;
}

void LabelBMFont::setString(const std::string& text) { label_->setString(text); }

const std::string& LabelBMFont::getString() const { return label_->getString(); }

void LabelBMFont::setFntFile(const std::string& fntFile, const Vec2& imageOffset) {
    if (label_->setBMFontFilePath(fntFile, imageOffset)) fntFile_ = fntFile;
}

void LabelBMFont::setAlignment(TextHAlignment alignment) { label_->setAlignment(alignment); }

// Converting a negative or too large float to an unsigned integer is undefined in C++, hence the
// saturating conversion.
void LabelBMFont::setWidth(float width) { label_->setMaxLineWidth(saturatedUnsigned(width)); }

void LabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace) { label_->setLineBreakWithoutSpace(breakWithoutSpace); }

Sprite* LabelBMFont::getLetter(int index) { return label_->getLetter(index); }

const Size& LabelBMFont::getContentSize() const {
    const_cast<LabelBMFont*>(this)->Node::setContentSize(label_->getContentSize());
    return Node::getContentSize();
}

void LabelBMFont::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    const VisitGuard guard(this);
    if (!guard.entered()) return;
    // Called for its side effect: the anchor offset depends on the node's size. With a 200 by 40
    // label, the middle anchor lies at (100, 20).
    getContentSize();
    visitSubtree(renderer, parentTransform, parentFlags);
}

void LabelBMFont::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    label_->updateDisplayedColor(getDisplayedColor());
    label_->updateDisplayedOpacity(getDisplayedOpacity());
    label_->visit(renderer, transform, flags);
}

} // namespace cocos2d
