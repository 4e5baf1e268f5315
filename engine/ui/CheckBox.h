#pragma once

#include "base/RefPtr.h"

#include "ui/Widget.h"

#include <string>

namespace cocos2d {

class Sprite;

namespace ui {

// A check box drawn from five pictures: the box, the box while pressed, the
// cross (shown while selected), and the box and cross while disabled (the
// normal ones when these are missing). A click toggles it and tells its
// listeners: SELECTED (0) or UNSELECTED (1), to both listener styles and to
// the editor's listener. The pictures are stretched over the check box's
// size when it has its own size; else it takes the box's size. While pressed
// the box and cross grow by the zoom scale.
class CheckBox : public Widget {
public:
    using EventType = CheckBoxEventType;
    using ccCheckBoxCallback = std::function<void(Ref*, EventType)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& backGround, const std::string& cross,
                            TextureResType type = TextureResType::LOCAL);
    static CheckBox* create(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    CheckBox();

    using Widget::init;
    virtual bool init(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
                      const std::string& backGroundDisabled, const std::string& crossDisabled,
                      TextureResType type = TextureResType::LOCAL);

    void loadTextures(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
                      const std::string& backGroundDisabled, const std::string& crossDisabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundSelected(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCrossDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void setZoomScale(float scale);
    float getZoomScale() const { return zoomScale_; }

    void addEventListener(const ccCheckBoxCallback& callback) { listeners_.setCallback(callback); }
    void addEventListenerCheckBox(Ref* target, SEL_WidgetEvent selector) { listeners_.setTarget(target, selector); }

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    void releaseUpEvent() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    // One of the five pictures.
    struct Picture {
        RefPtr<Sprite> renderer;
        bool loaded = false;
        std::string name;
        TextureResType type = TextureResType::LOCAL;
    };

    Sprite* addPictureRenderer(int localZOrder);
    void loadPicture(Picture& picture, const std::string& name, TextureResType type);
    // Shows the box and the cross of a state, grown by the zoom.
    void show(const Picture& box, const Picture& cross, float zoom);
    void refreshLook();
    void fitToSize(const Picture& picture, float zoom);

    Picture backGround_;
    Picture backGroundSelected_;
    Picture frontCross_;
    Picture backGroundDisabled_;
    Picture frontCrossDisabled_;
    bool selected_ = false;
    float zoomScale_ = 0.1f;
    WidgetEventListeners<EventType> listeners_;
};

} // namespace ui
} // namespace cocos2d
