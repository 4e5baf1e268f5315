#pragma once

#include "base/RefPtr.h"

#include "ui/Widget.h"

namespace cocos2d {

class Label;

namespace ui {

// A widget that shows text in the letters of a character map: a picture of
// equal cells, the first standing for the map's start character. Its size is
// the text's while it ignores its own.
class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startCharMap);
    static Ref* createInstance() { return create(); }
    TextAtlas();

    // The map (a picture and its cell size) and the text; the start
    // character is the first character of `startCharMap`.
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startCharMap);
    void setString(const std::string& text);
    const std::string& getString() const;
    ssize_t getStringLength() const;
    // Fits the renderer to the widget again.
    void adaptRenderers();

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    RefPtr<Label> renderer_;
    std::string charMapFile_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    std::string startCharMap_;
};

} // namespace ui
} // namespace cocos2d
