#pragma once

#include "2d/LabelProtocol.h"
#include "2d/Node.h"
#include "base/FontDefinition.h"

#include <string>

namespace cocos2d {

class Label;

// The older text node: text in a font name and size with dimensions,
// alignments, fill colour, stroke and shadow, all held as one font
// definition. It draws through a label of its own (not a child), brought up
// to date with the definition before each draw.
class LabelTTF : public Node, public LabelProtocol {
public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::CENTER,
                            TextVAlignment vAlignment = TextVAlignment::TOP);
    static LabelTTF* createWithFontDefinition(const std::string& text, const FontDefinition& definition);

    LabelTTF();

    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                        TextVAlignment vAlignment = TextVAlignment::TOP);
    bool initWithStringAndTextDefinition(const std::string& text, const FontDefinition& definition);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    void setTextDefinition(const FontDefinition& definition);
    FontDefinition getTextDefinition() const { return definition_; }

    // The effects take an update flag; the label is redrawn before the next
    // draw whatever it says.
    void enableShadow(const Size& offset, float opacity, float blur, bool update = true);
    void disableShadow(bool update = true);
    void enableStroke(const Color3B& color, float size, bool update = true);
    void disableStroke(bool update = true);
    void setFontFillColor(const Color3B& color, bool update = true);

    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return definition_._fontName; }
    void setFontSize(float fontSize);
    float getFontSize() const { return static_cast<float>(definition_._fontSize); }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return definition_._dimensions; }
    virtual void setHorizontalAlignment(TextHAlignment alignment);
    virtual TextHAlignment getHorizontalAlignment() const { return definition_._alignment; }
    virtual void setVerticalAlignment(TextVAlignment alignment);
    virtual TextVAlignment getVerticalAlignment() const { return definition_._vertAlignment; }
    virtual void setFlippedX(bool flipped);
    virtual void setFlippedY(bool flipped);
    virtual const BlendFunc& getBlendFunc() const { return blendFunc_; }
    virtual void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }

    // The label it draws through.
    Label* getInnerLabel() const { return label_; }
    const Size& getContentSize() const override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    void changed() { definitionChanged_ = true; }
    void applyDefinition() const;

    Label* label_ = nullptr;
    std::string text_;
    FontDefinition definition_;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    bool flippedX_ = false;
    bool flippedY_ = false;
    mutable bool definitionChanged_ = true;
};

} // namespace cocos2d
