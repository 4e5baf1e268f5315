#pragma once

#include "base/RefPtr.h"

#include "base/FontDefinition.h"
#include "ui/Widget.h"

namespace cocos2d {

class Label;

namespace ui {

// A widget that shows text through a label: in a system font (a name that
// fontconfig resolves) or a TrueType file (a font name that is a ".ttf"
// file), at a size, colour and alignment, optionally inside a text area,
// with the label's shadow, outline and glow. Its size is the text's while it
// ignores its own. With touch scale change on, it grows a little while
// pressed.
class Text : public Widget {
public:
    using Type = TextType;

    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, int fontSize);
    static Ref* createInstance() { return create(); }
    Text();

    using Widget::init;
    virtual bool init(const std::string& text, const std::string& fontName, int fontSize);

    void setString(const std::string& text);
    const std::string& getString() const;
    ssize_t getStringLength() const;
    void setFontSize(int size);
    int getFontSize() const { return fontSize_; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    Type getType() const { return type_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;
    void setTouchScaleChangeEnabled(bool enabled) { touchScaleChange_ = enabled; }
    bool isTouchScaleChangeEnabled() const { return touchScaleChange_; }
    // The size the text takes.
    Size getAutoRenderSize() const;

    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2), int blurRadius = 0);
    void enableOutline(const Color4B& color, int outlineSize = 1);
    void enableGlow(const Color4B& color);
    void disableEffect();
    void disableEffect(LabelEffect effect);

    Size getVirtualRendererSize() const override { return getAutoRenderSize(); }
    Node* getVirtualRenderer() override;

protected:
    void onSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void textChanged();

    RefPtr<Label> renderer_;
    std::string fontName_ = "Thonburi";
    int fontSize_ = 10;
    Type type_ = Type::SYSTEM;
    bool touchScaleChange_ = false;
};

} // namespace ui
} // namespace cocos2d
