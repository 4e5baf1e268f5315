#pragma once

#include "base/RefPtr.h"

#include "ui/Widget.h"

namespace cocos2d {

class Label;

namespace ui {

// A widget that shows text in a bitmap font (an AngelCode ".fnt" file). Its
// size is the text's while it ignores its own.
class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fontFile);
    static Ref* createInstance() { return create(); }
    TextBMFont();

    void setFntFile(const std::string& fontFile);
    void setString(const std::string& text);
    const std::string& getString() const;
    ssize_t getStringLength() const;

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    RefPtr<Label> renderer_;
    std::string fontFile_;
};

} // namespace ui
} // namespace cocos2d
