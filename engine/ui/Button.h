#pragma once

#include "base/RefPtr.h"
#include "base/Types.h"
#include "ui/Widget.h"

#include <string>

namespace cocos2d {

class Label;

namespace ui {

class Scale9Sprite;

// A push button: a picture per state (normal, pressed, disabled), each a
// nine-slice renderer with cap insets of its own, and a title over them. A
// button without a pressed picture grows by its zoom scale while pressed; one
// with it shows that picture, grown too when the pressed action is enabled.
// Without a disabled picture a disabled button shows its normal one. The
// pictures are stretched over the button's size when it has its own size
// (always when sliced); else the button takes the normal picture's size.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    Button();

    using Widget::init;
    virtual bool init(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                      TextureResType type = TextureResType::LOCAL);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = "",
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    virtual Size getNormalTextureSize() const { return normal_.textureSize; }

    // Cap insets in the picture's points, cut to the picture.
    void setCapInsets(const Rect& capInsets);
    void setCapInsetsNormalRenderer(const Rect& capInsets);
    void setCapInsetsPressedRenderer(const Rect& capInsets);
    void setCapInsetsDisabledRenderer(const Rect& capInsets);
    const Rect& getCapInsetsNormalRenderer() const { return normal_.capInsets; }
    const Rect& getCapInsetsPressedRenderer() const { return pressed_.capInsets; }
    const Rect& getCapInsetsDisabledRenderer() const { return disabled_.capInsets; }

    virtual void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    void setPressedActionEnabled(bool enabled);
    void setZoomScale(float scale);
    float getZoomScale() const { return zoomScale_; }

    // The title: one label for the button's life. A font name ending in
    // ".ttf" is a font file, any other a system font.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& name);
    const std::string& getTitleFontName() const { return titleFontName_; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleColor(const Color3B& colour);
    Color3B getTitleColor() const;
    Label* getTitleRenderer() const { return title_.get(); }

    void ignoreContentAdaptWithSize(bool ignore) override;
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    // One state's picture.
    // Its renderer is held as well as being a protected child: a script may
    // remove the button's protected children and go on using the button.
    struct Face {
        RefPtr<Scale9Sprite> renderer;
        bool loaded = false;
        Size textureSize;
        Rect capInsets;
        std::string name;
        TextureResType type = TextureResType::LOCAL;
    };

    Scale9Sprite* addFaceRenderer(int localZOrder);
    void loadFace(Face& face, const std::string& name, TextureResType type);
    void setFaceCapInsets(Face& face, const Rect& capInsets);
    // Shows one face, grown by the zoom (0 for none), with the title.
    void show(const Face& face, float zoom);
    // The look of the current state again (after a picture changed).
    void refreshLook();
    void applyTitleFont();

    Face normal_;
    Face pressed_;
    Face disabled_;
    RefPtr<Label> title_;
    std::string titleFontName_ = "Arial";
    float titleFontSize_ = 14.0f;
    bool scale9Enabled_ = false;
    bool prevIgnoreSize_ = true;
    bool pressedActionEnabled_ = false;
    float zoomScale_ = 0.1f;
};

} // namespace ui
} // namespace cocos2d
