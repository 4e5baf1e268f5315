#pragma once

#include "2d/LabelProtocol.h"
#include "2d/LetterQuads.h"
#include "2d/SpriteBatchNode.h"
#include "base/FontDefinition.h"
#include "fonts/FontAtlasCache.h"
#include "fonts/TextLayout.h"
#include "fonts/TTFConfig.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {

class GlyphSource;
class Sprite;

// A node that shows text in a system font, a TrueType font, a bitmap font or
// a character map: lines at "\n", wrapped at a width, aligned within its
// dimensions, drawn letter by letter from shared glyph pages, with shadow,
// outline and glow. Layout waits until something reads it or the label
// draws. It draws its letters itself and its children (its letter sprites
// too) as any node does: no sprite below it is in a batch (no batch node,
// atlas index -1, its descendants none), and its drawing forms no group.
class Label : public SpriteBatchNode, public LabelProtocol {
public:
    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    static Label* createWithBMFont(const std::string& file, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0,
                                   const Vec2& imageOffset = Vec2::ZERO);
    static Label* createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startChar);
    static Label* createWithCharMap(const std::string& file, int itemWidth, int itemHeight, int startChar);
    static Label* createWithCharMap(const std::string& plistFile);

    Label(); // anchored at its middle
    ~Label() override;

    // Fonts. Each replaces the label's font; false (font unchanged) when the
    // file cannot be read.
    virtual void setSystemFontName(const std::string& font);
    virtual const std::string& getSystemFontName() const { return systemFontName_; }
    virtual void setSystemFontSize(float size);
    virtual float getSystemFontSize() const { return systemFontSize_; }
    virtual bool setTTFConfig(const TTFConfig& config);
    virtual const TTFConfig& getTTFConfig() const { return ttfConfig_; }
    virtual bool setBMFontFilePath(const std::string& file, const Vec2& imageOffset = Vec2::ZERO);
    const std::string& getBMFontFilePath() const { return bmFontPath_; }
    virtual bool setCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startChar);
    virtual bool setCharMap(const std::string& file, int itemWidth, int itemHeight, int startChar);
    virtual bool setCharMap(const std::string& plistFile);
    void requestSystemFontRefresh() { invalidate(); }

    // Text.
    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    int getStringLength() const;
    int getStringNumLines() const;
    virtual void setTextColor(const Color4B& color);
    virtual const Color4B& getTextColor() const { return textColor_; }

    // Layout.
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    TextHAlignment getTextAlignment() const { return settings_.hAlignment; }
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, settings_.vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return settings_.hAlignment; }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(settings_.hAlignment, vAlignment); }
    TextVAlignment getVerticalAlignment() const { return settings_.vAlignment; }
    void setLineBreakWithoutSpace(bool breakWithoutSpace);
    void setMaxLineWidth(unsigned int width);
    unsigned int getMaxLineWidth() const { return maxLineWidth_; }
    void setWidth(float width) { setDimensions(width, settings_.dimensions.height); }
    float getWidth() const { return settings_.dimensions.width; }
    void setHeight(float height) { setDimensions(settings_.dimensions.width, height); }
    float getHeight() const { return settings_.dimensions.height; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return settings_.dimensions; }
    void setLineHeight(float height);
    // The line height set, else the font's.
    float getLineHeight() const;
    // How far above the content's bottom the last line's baseline lies
    // (0 for an empty label).
    float getBaselineHeight();
    void setAdditionalKerning(float space);
    float getAdditionalKerning() const { return settings_.additionalKerning; }
    void setClipMarginEnabled(bool enabled) { clipMarginEnabled_ = enabled; }
    bool isClipMarginEnabled() const { return clipMarginEnabled_; }
    // Lays the text out now.
    void updateContent();
    const Size& getContentSize() const override;
    // Lays the text out first, as the content size does.
    Rect getBoundingBox() const override;

    // Effects.
    virtual void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2),
                              int blurRadius = 0);
    // An outline size of -1 keeps the current one.
    virtual void enableOutline(const Color4B& color, int outlineSize = -1);
    virtual void enableGlow(const Color4B& color);
    // Takes away every effect.
    virtual void disableEffect();
    // Takes away one effect; ALL takes away every one.
    virtual void disableEffect(LabelEffect effect);
    bool isShadowEnabled() const { return shadow_.enabled; }
    bool isOutlineEnabled() const { return outline_.enabled; }
    int getOutlineSize() const { return outline_.size; }
    bool isGlowEnabled() const { return glow_.enabled; }

    // A plain sprite drawing the letter at `index` (counted in characters)
    // in its place; null out of range or for a letter without a picture.
    virtual Sprite* getLetter(int index);

    // Its letter sprites take the mask, with applyChildren or without.
    void setCameraMask(unsigned short mask, bool applyChildren = true) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using Node::addChild;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    enum class FontKind { NONE, SYSTEM, TTF, BMFONT, CHARMAP };

    // Text drawn, which may differ from the string (a text field's bullets).
    virtual std::u32string displayedText() const;
    void invalidate() { layoutDirty_ = true; }
    FontKind fontKind() const { return fontKind_; }

private:
    struct Effect {
        bool enabled = false;
        Color4B color;
        Size offset;
        int size = 0;
    };
    // An atlas of the system or TrueType font, with an outline and blur of
    // its own, held while the label draws with it.
    struct HeldFont {
        int outline = 0;
        int blur = 0;
        FontAtlasCache::Held atlas;
    };

    void useSource(GlyphSource* source, FontKind kind);
    void prepareGlyphCollection() const;
    GlyphSource* mainSource() const;
    GlyphSource* effectSource(int outline, int blur) const;
    GlyphSource* heldFont(int outline, int blur) const;
    // Lets go of the atlases of effects (those of the ones on come again).
    void letGoOfEffectFonts();
    void ensureLayout() const;
    void layOut();
    void refreshLetterSprites();
    LetterQuads::Look currentLook(GlyphSource* main) const;

    std::string text_;
    FontKind fontKind_ = FontKind::NONE;
    GlyphSource* source_ = nullptr;
    mutable std::vector<HeldFont> heldFonts_;
    std::string systemFontName_ = "Helvetica";
    float systemFontSize_ = 12.0f;
    TTFConfig ttfConfig_;
    std::string bmFontPath_;
    Color4B textColor_ = Color4B::WHITE;
    LayoutSettings settings_;
    unsigned int maxLineWidth_ = 0;
    float lineHeightSet_ = 0.0f;
    bool clipMarginEnabled_ = false;
    Effect shadow_;
    Effect outline_;
    Effect glow_;

    bool layoutDirty_ = true;
    TextLayoutResult layout_;
    std::map<int, Sprite*> letterSprites_;
    LetterQuads letterQuads_;
};

} // namespace cocos2d
