/*
 * Shows text in a named font through an inner label that is updated lazily. Setters only store
 * into the definition, the text or the flip flags and mark a change; applyDefinition then pushes
 * everything to the label in one go, when the size is asked for or the node is visited. Several
 * setters in a row thus cost one update. Code that reads the inner label directly sees the last
 * applied state, not pending changes.
 */
#include "2d/LabelTTF.h"

#include "2d/Label.h"
#include "base/Autoreleased.h"
#include "math/SaturatedInt.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

LabelTTF* LabelTTF::create() { return autoreleasedIf(new LabelTTF(), true); }

// The alignments are passed on explicitly, so text made here is centred by default, while a direct
// call of initWithString defaults to left.
LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new LabelTTF();
    return autoreleasedIf(label, label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment));
}

LabelTTF* LabelTTF::createWithFontDefinition(const std::string& text, const FontDefinition& definition) {
    auto* label = new LabelTTF();
    return autoreleasedIf(label, label->initWithStringAndTextDefinition(text, definition));
}

// Anchored at its middle; the label inside fills it from the bottom left.
// The inner label is this node's own drawing: it takes the camera mask.
LabelTTF::LabelTTF() : label_(Label::create()) {
    linkNode(label_, LinkRole::kOwnDrawing, {"LabelTTF", "inner label"});
    label_->setAnchorPoint(Vec2::ZERO);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    definition_._fontName = "Helvetica";
    definition_._fontSize = 12;
    definition_._alignment = TextHAlignment::CENTER;
}

// Replaces the text, font, dimensions and alignments but leaves fill colour, shadow and stroke as
// they were. The font name is not checked here, and the result is true whatever the arguments.
bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    definition_._fontName = fontName;
    definition_._fontSize = saturatedInt(fontSize);
    definition_._dimensions = dimensions;
    definition_._alignment = hAlignment;
    definition_._vertAlignment = vAlignment;
    text_ = text;
    changed();
    return true;
}

bool LabelTTF::initWithStringAndTextDefinition(const std::string& text, const FontDefinition& definition) {
    definition_ = definition;
    text_ = text;
    changed();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    text_ = text;
    changed();
}

void LabelTTF::setTextDefinition(const FontDefinition& definition) {
    definition_ = definition;
    changed();
}

void LabelTTF::enableShadow(const Size& offset, float opacity, float blur, bool) {
    definition_._shadow._shadowEnabled = true;
    definition_._shadow._shadowOffset = offset;
    definition_._shadow._shadowOpacity = opacity;
    definition_._shadow._shadowBlur = blur;
    changed();
}

void LabelTTF::disableShadow(bool) {
    definition_._shadow._shadowEnabled = false;
    changed();
}

// Sets the stroke's colour and size only; its alpha stays what the definition already holds, and
// applyDefinition uses that for the outline.
void LabelTTF::enableStroke(const Color3B& color, float size, bool) {
    definition_._stroke._strokeEnabled = true;
    definition_._stroke._strokeColor = color;
    definition_._stroke._strokeSize = size;
    changed();
}

void LabelTTF::disableStroke(bool) {
    definition_._stroke._strokeEnabled = false;
    changed();
}

void LabelTTF::setFontFillColor(const Color3B& color, bool) {
    definition_._fontFillColor = color;
    changed();
}

void LabelTTF::setFontName(const std::string& fontName) {
    definition_._fontName = fontName;
    changed();
}

void LabelTTF::setFontSize(float fontSize) {
    // The size is stored as a whole number, so getFontSize may not return the exact value passed
    // in.
    definition_._fontSize = saturatedInt(fontSize);
    changed();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    definition_._dimensions = dimensions;
    changed();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    definition_._alignment = alignment;
    changed();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    definition_._vertAlignment = alignment;
    changed();
}

void LabelTTF::setFlippedX(bool flipped) {
    flippedX_ = flipped;
    changed();
}

void LabelTTF::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    changed();
}

// Brings the inner label up to date: font, text, layout, colours, effects,
// flips (a mirror about the label's middle).
void LabelTTF::applyDefinition() const {
    if (!definitionChanged_) return;
    // Cleared before the work starts, so a change marked while the label is being updated is kept
    // for the next call. The flag is mutable because size queries are const.
    definitionChanged_ = false;
    const FontDefinition& d = definition_;
    label_->setSystemFontName(d._fontName);
    label_->setSystemFontSize(static_cast<float>(d._fontSize));
    label_->setDimensions(d._dimensions.width, d._dimensions.height);
    label_->setAlignment(d._alignment, d._vertAlignment);
    label_->setString(text_);
    label_->setTextColor(Color4B(d._fontFillColor.r, d._fontFillColor.g, d._fontFillColor.b, d._fontAlpha));
    if (d._shadow._shadowEnabled) {
        // The clamp keeps the product within 0 to 255, so the cast to a byte cannot wrap: 0.5
        // gives 127.5, rounded to 128, and 1.7 gives 255.
        const float opacity = std::clamp(d._shadow._shadowOpacity, 0.0f, 1.0f);
        label_->enableShadow(Color4B(0, 0, 0, static_cast<uint8_t>(saturatedInt(std::round(opacity * 255.0f)))),
                             d._shadow._shadowOffset, saturatedInt(d._shadow._shadowBlur));
    } else {
        // The same label is reused for each update, so an effect enabled earlier has to be turned
        // off explicitly.
        label_->disableEffect(LabelEffect::SHADOW);
    }
    if (d._stroke._strokeEnabled) {
        const Color3B& c = d._stroke._strokeColor;
        // An enabled stroke is at least 1 wide: a size of 0.4 rounds to 0 and is raised to 1,
        // while 2.5 becomes 3.
        label_->enableOutline(Color4B(c.r, c.g, c.b, d._stroke._strokeAlpha),
                              std::max(1, saturatedInt(std::round(d._stroke._strokeSize))));
    } else {
        label_->disableEffect(LabelEffect::OUTLINE);
    }
    // Read only after font, text, layout and effects are set, as the size follows from them; the
    // flip offsets and the node's own size below both use it.
    const Size& size = label_->getContentSize();
    label_->setScaleX(flippedX_ ? -1.0f : 1.0f);
    label_->setScaleY(flippedY_ ? -1.0f : 1.0f);
    // The label's anchor is its bottom left, so a scale of -1 mirrors it out of the node's
    // rectangle, and moving it by its full size brings it back. With a width of 80, a point at x =
    // 10 goes to -10 and then to 70.
    label_->setPosition(Vec2(flippedX_ ? size.width : 0.0f, flippedY_ ? size.height : 0.0f));
    const_cast<LabelTTF*>(this)->Node::setContentSize(size);
}

const Size& LabelTTF::getContentSize() const {
    applyDefinition();
    // The qualified call returns the size that applyDefinition stored; an unqualified one would
    // call this override again without end.
    return Node::getContentSize();
}

void LabelTTF::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    const VisitGuard guard(this);
    if (!guard.entered()) return;
    // Must come before the subtree is visited: it sets the content size from which the anchor
    // offset follows, and draw shows the label as it stands.
    applyDefinition();
    visitSubtree(renderer, parentTransform, parentFlags);
}

void LabelTTF::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    // The label is not a child, so the node's displayed colour and opacity are handed over here
    // before each visit of it.
    label_->updateDisplayedColor(getDisplayedColor());
    label_->updateDisplayedOpacity(getDisplayedOpacity());
    label_->visit(renderer, transform, flags);
}

} // namespace cocos2d
