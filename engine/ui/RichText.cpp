#include "ui/RichText.h"

#include "2d/Label.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "files/FileUtils.h"
#include "math/SaturatedInt.h"
#include "ui/RichElementCustomNode.h"
#include "ui/RichElementImage.h"
#include "ui/RichElementText.h"

#include <algorithm>
#include <cfloat>
#include <string_view>

namespace cocos2d {
namespace ui {

namespace {

// The byte offsets at which the UTF-8 characters of a text begin, and its
// end, found only as far as they are asked for: a break searched near the
// start of a long text reads no further than its line.
class CharacterStarts {
public:
    explicit CharacterStarts(std::string_view text) : text_(text) { starts_.push_back(nextStart(0)); }

    // How many of the first `count` characters there are.
    size_t available(size_t count) {
        while (starts_.size() <= count && starts_.back() < text_.size()) starts_.push_back(nextStart(starts_.back() + 1));
        return std::min(count, starts_.size() - 1);
    }
    // Where the first `count` characters end; there must be as many.
    size_t end(size_t count) {
        available(count);
        return starts_[count];
    }

private:
    size_t nextStart(size_t from) const {
        while (from < text_.size() && (static_cast<unsigned char>(text_[from]) & 0xC0) == 0x80) ++from;
        return from;
    }

    std::string_view text_;
    std::vector<size_t> starts_;
};

// How many characters from the start of the text measure no wider than the
// room (the widths grow with the characters): the count is first bounded
// by doubling, then found by halving, so no measured text is much longer
// than what fits.
size_t charactersThatFit(std::string_view text, CharacterStarts& starts, Label* measure, float room) {
    auto fits = [&](size_t count) {
        measure->setString(std::string(text.substr(0, starts.end(count))));
        return measure->getContentSize().width <= room;
    };
    size_t low = 0;
    size_t high = 0;
    for (size_t probe = 1;; probe *= 2) {
        const size_t count = starts.available(probe);
        if (count == low || !fits(count)) {
            high = count == low ? low : count - 1;
            break;
        }
        low = count;
    }
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (fits(middle)) low = middle; else high = middle - 1;
    }
    return low;
}

Label* runLabel(const RichElementText& element, const std::string& text) {
    const std::string& font = element.getFontName();
    const bool fontFile = font.size() > 4 && FileUtils::getInstance()->isFileExist(font) &&
                          (font.rfind(".ttf") == font.size() - 4 || font.rfind(".otf") == font.size() - 4);
    if (fontFile) {
        TTFConfig config;
        config.fontFilePath = font;
        config.fontSize = saturatedInt(element.getFontSize());
        if (Label* label = Label::createWithTTF(config, text)) return label;
    }
    return Label::createWithSystemFont(text, font, element.getFontSize());
}

} // namespace

// The lines as they fill: the nodes of each, and the width left on the last.
struct RichText::LineBuilder {
    float width = FLT_MAX;
    std::vector<std::vector<Node*>> lines{1};
    float used = 0.0f;

    float left() const { return width - used; }
    void newLine() {
        lines.emplace_back();
        used = 0.0f;
    }
    void add(Node* node) {
        lines.back().push_back(node);
        used += node->getContentSize().width * node->getScaleX();
    }
};

RichText* RichText::create() {
    auto* text = new RichText();
    text->autorelease();
    return text;
}

RichText::RichText() {
    container_ = Node::create();
    container_->setAnchorPoint(Vec2::ZERO);
    addProtectedChild(container_.get(), 0);
}

void RichText::pushBackElement(RichElement* element) { insertElement(element, static_cast<int>(elements_.size())); }

void RichText::insertElement(RichElement* element, int index) {
    if (!element || index < 0 || static_cast<size_t>(index) > elements_.size()) return;
    if (holdsItself(element)) {
        log("RichText: a custom element cannot hold the rich text or one of its ancestors; it is not added");
        return;
    }
    elements_.insert(static_cast<size_t>(index), element);
    formatDirty_ = true;
}

bool RichText::holdsItself(const RichElement* element) const {
    const auto* custom = dynamic_cast<const RichElementCustomNode*>(element);
    const Node* node = custom ? custom->getCustomNode() : nullptr;
    for (const Node* step = this; node && step; step = step->getParent()) {
        if (step == node) return true;
    }
    return false;
}

// A custom node that became an ancestor after its element came in: the
// element goes (and lets the rich text go) rather than taking its own tree
// apart.
void RichText::dropElementsHoldingItself() {
    for (size_t i = elements_.size(); i-- > 0;) {
        if (!holdsItself(elements_.at(i))) continue;
        log("RichText: a custom element holds the rich text or one of its ancestors; it is removed");
        elements_.erase(i);
    }
}

void RichText::removeElement(RichElement* element) {
    const ptrdiff_t index = element ? elements_.getIndex(element) : -1;
    if (index >= 0) removeElement(static_cast<int>(index));
}

void RichText::removeElement(int index) {
    if (index < 0 || static_cast<size_t>(index) >= elements_.size()) return;
    elements_.erase(static_cast<size_t>(index));
    formatDirty_ = true;
}

void RichText::setVerticalSpace(float space) {
    verticalSpace_ = space;
    formatDirty_ = true;
}

void RichText::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    formatDirty_ = true;
}

void RichText::onSizeChanged() {
    Widget::onSizeChanged();
    if (!formatting_) formatDirty_ = true;
}

Size RichText::getVirtualRendererSize() const { return container_.get() ? container_->getContentSize() : Size::ZERO; }

void RichText::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    if (formatDirty_) formatText();
    Widget::visit(renderer, parentTransform, parentFlags);
}

void RichText::formatText() {
    formatDirty_ = false;
    formatting_ = true;
    dropElementsHoldingItself();
    container_->removeAllChildren();
    LineBuilder lines;
    if (!isIgnoreContentAdaptWithSize()) lines.width = getCustomSize().width;
    for (RichElement* element : elements_) {
        if (element->getType() == RichElement::Type::TEXT) {
            addText(lines, element);
        } else if (element->getType() == RichElement::Type::IMAGE) {
            Sprite* sprite = Sprite::create(static_cast<RichElementImage*>(element)->getFilePath());
            if (sprite) addNode(lines, sprite, element);
        } else if (auto* custom = dynamic_cast<RichElementCustomNode*>(element)) {
            if (Node* node = custom->getCustomNode()) {
                if (node->getParent()) node->removeFromParentAndCleanup(false);
                addNode(lines, node, element);
            }
        }
    }
    placeLines(lines);
    formatting_ = false;
}

// A node goes on the current line when it fits (or the line is empty),
// else on a new one.
void RichText::addNode(LineBuilder& lines, Node* node, RichElement* element) {
    node->setAnchorPoint(Vec2::ZERO);
    node->setColor(element->getColor());
    node->setOpacity(element->getOpacity());
    const float width = node->getContentSize().width * node->getScaleX();
    if (width > lines.left() && !lines.lines.back().empty()) lines.newLine();
    lines.add(node);
}

// Each line of the text (at its line breaks) is cut into runs that fit what
// is left of the current line: as many characters as fit, back to the last
// space among them when there is one, and at least one character on an
// empty line.
void RichText::addText(LineBuilder& lines, RichElement* element) {
    const auto& run = *static_cast<RichElementText*>(element);
    const std::string_view text = run.getText();
    size_t lineStart = 0;
    while (lineStart <= text.size()) {
        const size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        std::string_view rest = text.substr(lineStart, lineEnd - lineStart);
        Label* measure = runLabel(run, "");
        while (!rest.empty()) {
            CharacterStarts starts(rest);
            size_t bytes = starts.end(charactersThatFit(rest, starts, measure, lines.left()));
            if (bytes < rest.size() && bytes > 0) {
                const size_t space = rest.rfind(' ', bytes - 1);
                if (space != std::string_view::npos && space > 0) bytes = space + 1;
            }
            if (bytes == 0 && !lines.lines.back().empty()) {
                lines.newLine();
                continue;
            }
            if (bytes == 0) bytes = starts.end(1);
            addNode(lines, runLabel(run, std::string(rest.substr(0, bytes))), element);
            rest.remove_prefix(bytes);
            if (!rest.empty()) lines.newLine();
        }
        if (lineEnd >= text.size()) break;
        lines.newLine();
        lineStart = lineEnd + 1;
    }
}

namespace {

// How far a node of a line reaches below the line's baseline: a run of text
// down to its box's bottom, an image or a custom node not at all.
float richTextBelowBaseline(Node* node) {
    auto* label = dynamic_cast<Label*>(node);
    return label ? label->getBaselineHeight() * node->getScaleY() : 0.0f;
}

} // namespace

// Lines from the top down. The nodes of a line share one baseline: text
// stands on it with its descenders below, images and custom nodes with
// their bottom on it; a line is as high as its parts reach above the
// baseline plus below it. The widget takes the lines' size (only their
// height when it keeps its own width).
void RichText::placeLines(LineBuilder& lines) {
    std::vector<float> heights;
    std::vector<float> baselines;
    float width = 0.0f;
    float total = 0.0f;
    for (const auto& line : lines.lines) {
        float above = 0.0f;
        float below = 0.0f;
        float lineWidth = 0.0f;
        for (Node* node : line) {
            const float descent = richTextBelowBaseline(node);
            above = std::max(above, node->getContentSize().height * node->getScaleY() - descent);
            below = std::max(below, descent);
            lineWidth += node->getContentSize().width * node->getScaleX();
        }
        heights.push_back(above + below);
        baselines.push_back(below);
        width = std::max(width, lineWidth);
        total += above + below;
    }
    total += verticalSpace_ * static_cast<float>(std::max<size_t>(lines.lines.size(), 1) - 1);
    float top = total;
    for (size_t i = 0; i < lines.lines.size(); ++i) {
        float x = 0.0f;
        const float bottom = top - heights[i];
        for (Node* node : lines.lines[i]) {
            node->setPosition(Vec2(x, bottom + baselines[i] - richTextBelowBaseline(node)));
            container_->addChild(node);
            container_->drawAsOwn(node); // the elements are the text's own drawing
            x += node->getContentSize().width * node->getScaleX();
        }
        top = bottom - verticalSpace_;
    }
    const Size size(isIgnoreContentAdaptWithSize() ? width : getCustomSize().width, total);
    container_->setContentSize(size);
    Widget::setContentSize(isIgnoreContentAdaptWithSize() ? size : Size(getCustomSize().width, total));
}

Widget* RichText::createCloneInstance() { return create(); }

void RichText::copySpecialProperties(Widget* model) {
    auto* text = dynamic_cast<RichText*>(model);
    if (!text) return;
    for (RichElement* element : text->elements_) pushBackElement(element);
    verticalSpace_ = text->verticalSpace_;
}

} // namespace ui
} // namespace cocos2d
