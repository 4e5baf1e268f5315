#pragma once

#include "2d/LabelProtocol.h"
#include "2d/Node.h"
#include "base/FontDefinition.h"

#include <string>

namespace cocos2d {

class Label;
class Sprite;

// The older bitmap-font text node: text in a ".fnt" font with a width for
// line breaking, an alignment and an image offset. It draws through a label
// of its own (not a child).
class LabelBMFont : public Node, public LabelProtocol {
public:
    static LabelBMFont* create();
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0,
                               TextHAlignment alignment = TextHAlignment::LEFT, const Vec2& imageOffset = Vec2::ZERO);

    LabelBMFont();

    // False (logged) when the font cannot be read.
    bool initWithString(const std::string& text, const std::string& fntFile, float width = 0,
                        TextHAlignment alignment = TextHAlignment::LEFT, const Vec2& imageOffset = Vec2::ZERO);

    void setString(const std::string& text) override;
    const std::string& getString() const override;
    void setFntFile(const std::string& fntFile, const Vec2& imageOffset = Vec2::ZERO);
    const std::string& getFntFile() const { return fntFile_; }
    virtual void setAlignment(TextHAlignment alignment);
    virtual void setWidth(float width);
    virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);
    virtual const BlendFunc& getBlendFunc() const { return blendFunc_; }
    virtual void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    virtual Sprite* getLetter(int index);

    Label* getInnerLabel() const { return label_; }
    const Size& getContentSize() const override;
    // Takes the label's size first, so the anchor places the text.
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    Label* label_ = nullptr;
    std::string fntFile_;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace cocos2d
