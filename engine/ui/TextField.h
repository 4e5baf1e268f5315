#pragma once

#include "base/RefPtr.h"

#include "base/FontDefinition.h"
#include "ui/Widget.h"

namespace cocos2d {
namespace ui {

class UICCTextField;

// A widget that takes typed text through the input method: a click on it
// attaches its text field, which then takes the characters typed, Backspace
// and Enter (which detaches it). It shows its placeholder while empty, masks
// its text in password mode and keeps to its maximum length when that is
// on. Listeners hear attach (0), detach (1), insert (2) and delete (3). A
// touch area, when enabled, is the touch size around the widget's middle.
class TextField : public Widget {
public:
    using EventType = TextFieldEventType;
    using ccTextFieldCallback = std::function<void(Ref*, EventType)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, int fontSize);
    static Ref* createInstance() { return create(); }
    TextField();
    ~TextField() override;

    void addEventListener(const ccTextFieldCallback& callback) { listeners_.setCallback(callback); }
    void addEventListenerTextField(Ref* target, SEL_WidgetEvent selector) { listeners_.setTarget(target, selector); }

    void setString(const std::string& text);
    const std::string& getString() const;
    int getStringLength() const;
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const;
    void setPlaceHolderColor(const Color4B& color);
    void setPlaceHolderColor(const Color3B& color);
    const Color4B& getPlaceHolderColor() const;
    void setTextColor(const Color4B& color);
    void setFontSize(int size);
    int getFontSize() const { return fontSize_; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setTextAreaSize(const Size& size);
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);
    Size getAutoRenderSize() const;

    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const;
    void setMaxLength(int length);
    int getMaxLength() const;
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const;
    void setPasswordStyleText(const char* styleText);
    const char* getPasswordStyleText() const;

    // Input method.
    void attachWithIME();
    void didNotSelectSelf();
    void setAttachWithIME(bool attach);
    bool getAttachWithIME() const;
    void setDetachWithIME(bool detach);
    bool getDetachWithIME() const;
    void setInsertText(bool insert);
    bool getInsertText() const;
    void setDeleteBackward(bool deleted);
    bool getDeleteBackward() const;

    void setTouchAreaEnabled(bool enabled) { touchAreaEnabled_ = enabled; }
    void setTouchSize(const Size& size) { touchSize_ = size; }
    Size getTouchSize() const { return touchSize_; }
    bool hitTest(const Vec2& worldPoint) const override;

    Size getVirtualRendererSize() const override { return getAutoRenderSize(); }
    Node* getVirtualRenderer() override;

protected:
    void releaseUpEvent() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void textChanged();

    RefPtr<UICCTextField> renderer_;
    std::string fontName_;
    int fontSize_ = 10;
    bool touchAreaEnabled_ = false;
    Size touchSize_;
    WidgetEventListeners<EventType> listeners_;
};

} // namespace ui
} // namespace cocos2d
