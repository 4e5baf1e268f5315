/*
 * Turns a string and a font into placed letters and draws them in layers of shadow, glow, outline
 * and text. Setters that affect the layout store a value and mark it stale; the work waits in
 * ensureLayout, which the size and count getters, getLetter and visit call, and layOut then does
 * it in one go. System and TrueType fonts come as atlases from FontAtlasCache, kept in heldFonts_
 * one per pair of outline and blur, while bitmap fonts and character maps are a single retained
 * source_. Letter sprites handed out by getLetter are kept by letter index and moved along at each
 * new layout. draw reads the layout as it stands, so visit has to bring it up to date first.
 */
#include "2d/Label.h"

#include "2d/Sprite.h"
#include "base/Autoreleased.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "base/UTF8.h"
#include "fonts/BMFontConfiguration.h"
#include "fonts/CharMapGlyphs.h"
#include "fonts/FontAtlas.h"
#include "fonts/FontAtlasCache.h"
#include "math/SaturatedInt.h"
#include "renderer/GLStateCache.h"
#include "renderer/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

// Divides the line height to give the glow's spread: a line height of 40 gives 5.
constexpr int glowBlurShare = 8;

// Rounds to the nearest whole pixel and goes no lower than 1: 12.5 gives 13, 0.3 gives 1.
int pixelSizeOf(float size) { return std::max(1, saturatedInt(std::round(size))); }

} // namespace

Label* Label::create() { return autoreleasedIf(new Label(), true); }

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    label->setSystemFontName(font);
    label->setSystemFontSize(fontSize);
    label->setDimensions(dimensions.width, dimensions.height);
    label->setAlignment(hAlignment, vAlignment);
    label->setString(text);
    return autoreleasedIf(label, true);
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                            int maxLineWidth) {
    auto* label = new Label();
    // When the font fails, the setters below still run: they store values and mark the layout
    // stale, which needs no font.
    const bool made = label->setTTFConfig(config);
    // A negative width counts as 0; cast directly, -1 would become a huge unsigned width.
    label->setMaxLineWidth(static_cast<unsigned int>(std::max(0, maxLineWidth)));
    label->setAlignment(hAlignment);
    label->setString(text);
    return autoreleasedIf(label, made);
}

Label* Label::createWithBMFont(const std::string& file, const std::string& text, TextHAlignment hAlignment,
                               int maxLineWidth, const Vec2& imageOffset) {
    auto* label = new Label();
    const bool made = label->setBMFontFilePath(file, imageOffset);
    label->setMaxLineWidth(static_cast<unsigned int>(std::max(0, maxLineWidth)));
    label->setAlignment(hAlignment);
    label->setString(text);
    return autoreleasedIf(label, made);
}

Label* Label::createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startChar) {
    auto* label = new Label();
    return autoreleasedIf(label, label->setCharMap(texture, itemWidth, itemHeight, startChar));
}

Label* Label::createWithCharMap(const std::string& file, int itemWidth, int itemHeight, int startChar) {
    auto* label = new Label();
    return autoreleasedIf(label, label->setCharMap(file, itemWidth, itemHeight, startChar));
}

Label* Label::createWithCharMap(const std::string& plistFile) {
    auto* label = new Label();
    return autoreleasedIf(label, label->setCharMap(plistFile));
}

Label::Label() : SpriteBatchNode(DrawsChildrenApart{}) { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

Label::~Label() {
    // Gives back the reference that getLetter took for each entry of the map, apart from the one
    // the label holds on it as a child.
    for (auto& entry : letterSprites_) entry.second->release();
    if (source_) source_->release();
}

void Label::useSource(GlyphSource* source, FontKind kind) {
    // The new source is retained before the old one is released, so setting the source already in
    // use cannot destroy it in between. System and TrueType fonts pass null here, since their
    // atlases live in heldFonts_.
    if (source) source->retain();
    if (source_) source_->release();
    source_ = source;
    // These atlases belong to the former font; with the list empty, the next heldFont call fetches
    // by the new name and size.
    heldFonts_.clear();
    fontKind_ = kind;
    invalidate();
}

void Label::setSystemFontName(const std::string& font) {
    systemFontName_ = font;
    // The name is stored in any case, but takes effect just for a label with no font yet or a
    // system font. One that shows a TrueType font, bitmap font or character map keeps it;
    // setSystemFontSize follows the same rule.
    if (fontKind_ == FontKind::NONE || fontKind_ == FontKind::SYSTEM) useSource(nullptr, FontKind::SYSTEM);
}

void Label::setSystemFontSize(float size) {
    systemFontSize_ = size;
    if (fontKind_ == FontKind::NONE || fontKind_ == FontKind::SYSTEM) useSource(nullptr, FontKind::SYSTEM);
}

bool Label::setTTFConfig(const TTFConfig& config) {
    FontFile file;
    // Checked before anything is changed, so a missing file leaves the former font, configuration
    // and outline in place.
    if (!FontLocator::resolve(config.fontFilePath, &file)) {
        log("Label: no font file \"%s\"", config.fontFilePath.c_str());
        return false;
    }
    ttfConfig_ = config;
    // A positive size turns on a white outline; with 0 an outline enabled earlier stays as it was.
    if (config.outlineSize > 0) {
        outline_.enabled = true;
        outline_.size = config.outlineSize;
        outline_.color = Color4B::WHITE;
    }
    useSource(nullptr, FontKind::TTF);
    // Has to follow useSource: the font kind and the emptied heldFonts_ decide which atlas
    // mainSource returns, and before it the glyphs could go into the former font's atlas.
    prepareGlyphCollection();
    return true;
}

// The characters of the configuration's collection are drawn into the
// atlas at once; any other character still comes on first use.
void Label::prepareGlyphCollection() const {
    std::u32string characters;
    switch (ttfConfig_.glyphs) {
    case GlyphCollection::NEHE:
        // The printable ASCII characters, 0x20 to 0x7E, 95 in all.
        for (char32_t c = 0x20; c < 0x7F; ++c) characters.push_back(c);
        break;
    case GlyphCollection::ASCII:
        // Goes on through 0xFF, which makes 224 characters.
        for (char32_t c = 0x20; c <= 0xFF; ++c) characters.push_back(c);
        break;
    case GlyphCollection::CUSTOM:
        characters = utf8ToUtf32(ttfConfig_.customGlyphs);
        break;
    case GlyphCollection::DYNAMIC:
        // Leaves before mainSource is asked, so this call fetches no atlas; the first layout does.
        return;
    }
    GlyphSource* atlas = mainSource();
    GlyphInfo glyph;
    for (char32_t c : characters)
        if (atlas) atlas->glyphFor(c, &glyph);
}

bool Label::setBMFontFilePath(const std::string& file, const Vec2& imageOffset) {
    BMFontConfiguration* font = BMFontConfiguration::create(file, imageOffset);
    // Returning here keeps the former font and path.
    if (!font) return false;
    bmFontPath_ = file;
    useSource(font, FontKind::BMFONT);
    // useSource has taken a reference of its own, so the one from creation is dropped. The
    // setCharMap overloads hand over their glyphs the same way.
    font->release();
    return true;
}

bool Label::setCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startChar) {
    CharMapGlyphs* font = CharMapGlyphs::create(texture, itemWidth, itemHeight, startChar);
    if (!font) return false;
    useSource(font, FontKind::CHARMAP);
    font->release();
    return true;
}

bool Label::setCharMap(const std::string& file, int itemWidth, int itemHeight, int startChar) {
    CharMapGlyphs* font = CharMapGlyphs::createWithFile(file, itemWidth, itemHeight, startChar);
    if (!font) return false;
    useSource(font, FontKind::CHARMAP);
    font->release();
    return true;
}

bool Label::setCharMap(const std::string& plistFile) {
    CharMapGlyphs* font = CharMapGlyphs::createWithPlist(plistFile);
    if (!font) return false;
    useSource(font, FontKind::CHARMAP);
    font->release();
    return true;
}

void Label::setString(const std::string& text) {
    // The same text again keeps the current layout and spares the work of a new one.
    if (text == text_) return;
    text_ = text;
    invalidate();
}

int Label::getStringLength() const {
    ensureLayout();
    // Counts laid-out letters, so it follows displayedText and counts characters, not the bytes of
    // the UTF-8 string.
    return static_cast<int>(layout_.letters.size());
}

int Label::getStringNumLines() const {
    ensureLayout();
    return layout_.lineCount;
}

// No new layout is needed, as currentLook reads the colour at each draw. Letter sprites made
// earlier keep the colour that getLetter gave them.
void Label::setTextColor(const Color4B& color) { textColor_ = color; }

void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, settings_.vAlignment); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    settings_.hAlignment = hAlignment;
    settings_.vAlignment = vAlignment;
    invalidate();
}

void Label::setLineBreakWithoutSpace(bool breakWithoutSpace) {
    settings_.breakWithoutSpace = breakWithoutSpace;
    invalidate();
}

void Label::setMaxLineWidth(unsigned int width) {
    maxLineWidth_ = width;
    invalidate();
}

void Label::setDimensions(float width, float height) {
    // A negative side becomes 0, and a width of 0 makes layOut wrap at maxLineWidth_ instead.
    settings_.dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
    invalidate();
}

void Label::setLineHeight(float height) {
    // 0 or less goes back to the font's own line height, as getLineHeight shows.
    lineHeightSet_ = std::max(0.0f, height);
    invalidate();
}

float Label::getLineHeight() const {
    if (lineHeightSet_ > 0.0f) return lineHeightSet_;
    GlyphSource* source = mainSource();
    return source ? source->lineHeight() : 0.0f;
}

void Label::setAdditionalKerning(float space) {
    settings_.additionalKerning = space;
    invalidate();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    // Atlases made for the former outline and blur sizes are let go; heldFont fetches those still
    // wanted at the next draw. The layout stays valid, as it is measured with the plain glyphs.
    letGoOfEffectFonts();
    shadow_ = Effect{true, color, offset, std::max(0, blurRadius)};
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    letGoOfEffectFonts();
    outline_.enabled = true;
    outline_.color = color;
    // With a size of 3 set, -1 keeps 3. A size that ends up 0, whether passed or never set,
    // becomes 1 so that the outline has some width.
    if (outlineSize >= 0) outline_.size = outlineSize;
    if (outline_.size == 0) outline_.size = 1;
}

void Label::enableGlow(const Color4B& color) {
    // The glow's spread comes from the line height and not from anything set here, so no held
    // atlas goes out of use.
    glow_.enabled = true;
    glow_.color = color;
}

void Label::disableEffect() { disableEffect(LabelEffect::ALL); }

void Label::disableEffect(LabelEffect effect) {
    letGoOfEffectFonts();
    // The size stays stored, so enableOutline with -1 brings the outline back as wide as before.
    if (effect == LabelEffect::OUTLINE || effect == LabelEffect::ALL) outline_.enabled = false;
    if (effect == LabelEffect::SHADOW || effect == LabelEffect::ALL) shadow_.enabled = false;
    if (effect == LabelEffect::GLOW || effect == LabelEffect::ALL) glow_.enabled = false;
}

// The plain variant, with neither outline nor blur; the layout is measured with it and the text
// itself drawn from it.
GlyphSource* Label::mainSource() const { return effectSource(0, 0); }

// The font's glyphs with an outline or blur of their own; bitmap fonts and
// character maps have no such variants and give their own glyphs.
GlyphSource* Label::effectSource(int outline, int blur) const {
    switch (fontKind_) {
    case FontKind::SYSTEM:
    case FontKind::TTF:
        return heldFont(outline, blur);
    case FontKind::BMFONT:
    case FontKind::CHARMAP:
        return source_;
    case FontKind::NONE:
        break;
    }
    return nullptr;
}

// Returns a borrowed pointer: it holds until useSource or letGoOfEffectFonts drops the entry. The
// list grows under const because it is a mutable cache.
GlyphSource* Label::heldFont(int outline, int blur) const {
    for (const HeldFont& held : heldFonts_) {
        if (held.outline == outline && held.blur == blur) return held.atlas.get();
    }
    // No name asks for the system's default face, as on the desktop.
    FontAtlasCache::Held atlas =
        fontKind_ == FontKind::SYSTEM
            ? FontAtlasCache::getByName(systemFontName_.empty() ? "sans-serif" : systemFontName_,
                                        pixelSizeOf(systemFontSize_), outline, blur)
            : FontAtlasCache::getByName(ttfConfig_.fontFilePath, std::max(1, ttfConfig_.fontSize), outline, blur);
    // A failure is not remembered, so the next call tries again.
    if (!atlas) return nullptr;
    heldFonts_.push_back(HeldFont{outline, blur, atlas});
    return atlas.get();
}

void Label::letGoOfEffectFonts() {
    // The entry with outline 0 and blur 0 stays, since the current layout was made from it.
    heldFonts_.erase(std::remove_if(heldFonts_.begin(), heldFonts_.end(),
                                    [](const HeldFont& held) { return held.outline != 0 || held.blur != 0; }),
                     heldFonts_.end());
}

void Label::ensureLayout() const {
    // The getters are const but may have to lay out first; the cast lets them do so.
    if (layoutDirty_) const_cast<Label*>(this)->layOut();
}

void Label::updateContent() { layOut(); }

float Label::getBaselineHeight() {
    ensureLayout();
    return layout_.lastBaseline;
}

const Size& Label::getContentSize() const {
    ensureLayout();
    return Node::getContentSize();
}

Rect Label::getBoundingBox() const {
    ensureLayout();
    return Node::getBoundingBox();
}

std::u32string Label::displayedText() const { return utf8ToUtf32(text_); }

void Label::layOut() {
    // Cleared first, so a call that comes back into ensureLayout during the layout returns at once
    // instead of starting over.
    layoutDirty_ = false;
    // A set width wins over the maximum line width: 200 with a maximum of 300 wraps at 200, and 0
    // with the same maximum wraps at 300.
    settings_.wrapWidth = settings_.dimensions.width > 0.0f ? settings_.dimensions.width
                                                            : static_cast<float>(maxLineWidth_);
    settings_.lineHeight = lineHeightSet_;
    GlyphSource* source = mainSource();
    if (source) {
        layout_ = layOutText(displayedText(), *source, settings_);
    } else {
        // Without a font the result is reset, and the label takes just the dimensions set on it.
        layout_ = TextLayoutResult();
        layout_.contentSize = settings_.dimensions;
    }
    Node::setContentSize(layout_.contentSize);
    // Comes after layout_ is replaced, because the sprites are matched to the new letters by
    // index.
    refreshLetterSprites();
    letterQuads_.layoutChanged();
}

// Letter sprites made before keep their letter's place and picture.
void Label::refreshLetterSprites() {
    GlyphSource* source = mainSource();
    for (auto it = letterSprites_.begin(); it != letterSprites_.end();) {
        const size_t index = static_cast<size_t>(it->first);
        Sprite* sprite = it->second;
        // The index is checked before the letter is read, as the new text may be shorter than the
        // one the sprite was made for. A glyph of no width has no picture to show.
        const bool drawn = index < layout_.letters.size() && layout_.letters[index].hasGlyph && source &&
                           layout_.letters[index].glyph.rect.size.width > 0.0f;
        Texture2D* texture = drawn ? source->pageTexture(layout_.letters[index].glyph.page) : nullptr;
        // Also drops a sprite that was taken off the label; getLetter then makes a new one for
        // that index if the letter has a picture.
        if (!texture || sprite->getParent() != this) {
            sprite->release();
            // erase gives the next entry, which is why the loop header has no increment.
            it = letterSprites_.erase(it);
            continue;
        }
        const PlacedLetter& letter = layout_.letters[index];
        sprite->setTexture(texture);
        sprite->setTextureRect(letter.glyph.rect);
        const Rect place = letter.quadRect();
        // The sprite is placed by the middle of the letter's quad: a quad from x 10 to 18 puts it
        // at 14.
        sprite->setPosition(Vec2(place.getMidX(), place.getMidY()));
        ++it;
    }
}

Sprite* Label::getLetter(int index) {
    ensureLayout();
    if (index < 0 || static_cast<size_t>(index) >= layout_.letters.size()) return nullptr;
    const auto made = letterSprites_.find(index);
    if (made != letterSprites_.end()) return made->second;
    const PlacedLetter& letter = layout_.letters[static_cast<size_t>(index)];
    GlyphSource* source = mainSource();
    if (!letter.hasGlyph || !source || letter.glyph.rect.size.width <= 0.0f) return nullptr;
    Texture2D* texture = source->pageTexture(letter.glyph.page);
    if (!texture) return nullptr;
    Sprite* sprite = Sprite::createWithTexture(texture, letter.glyph.rect);
    if (!sprite) return nullptr;
    const Rect place = letter.quadRect();
    sprite->setPosition(Vec2(place.getMidX(), place.getMidY()));
    // Coloured glyphs, and sources that take no tint, keep the colours of their picture.
    if (source->tintable() && !letter.glyph.coloured)
        sprite->setColor(Color3B(textColor_.r, textColor_.g, textColor_.b));
    Node::addChild(sprite, 0, Node::INVALID_TAG);
    sprite->setCameraMask(getCameraMask(), true);
    // The map's own reference keeps the entry valid even if the sprite is removed from the label;
    // refreshLetterSprites or the destructor gives it back.
    sprite->retain();
    letterSprites_[index] = sprite;
    // The layout is the same but one more letter now has a sprite, which layoutChanged would not
    // report.
    letterQuads_.lettersChanged();
    return sprite;
}

// The letter sprites are the label's children drawn at their own global z,
// whose pictures are not the label's (it shows where its own drawing does),
// but they take its mask as the nodes a kind draws as its own do. Held for
// the walk: a script's override may take them off.
void Label::setCameraMask(unsigned short mask, bool applyChildren) {
    Node::setCameraMask(mask, applyChildren);
    // With applyChildren the base has already passed the mask to the children, letter sprites
    // included.
    if (applyChildren) return;
    std::vector<RefPtr<Sprite>> letters;
    for (const auto& entry : letterSprites_) {
        // A sprite that now has another parent, or none, is left alone.
        if (entry.second->getParent() == this) letters.emplace_back(entry.second);
    }
    for (const RefPtr<Sprite>& letter : letters) letter->setCameraMask(mask, true);
}

// Goes to Node directly, past SpriteBatchNode, so the child joins as it would on a plain node and
// not as part of a batch.
void Label::addChild(Node* child, int localZOrder, int tag) { Node::addChild(child, localZOrder, tag); }

void Label::addChild(Node* child, int localZOrder, const std::string& name) {
    Node::addChild(child, localZOrder, name);
}

void Label::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    const VisitGuard guard(this);
    if (!guard.entered()) return;
    // Must come before visitSubtree: the layout sets the content size and moves the letter
    // sprites, and draw does not check for a stale layout.
    ensureLayout();
    visitSubtree(renderer, parentTransform, parentFlags);
}

// The passes: shadow, glow and outline under the text, each from the
// font's glyphs with its outline or blur where the font has them.
LetterQuads::Look Label::currentLook(GlyphSource* main) const {
    LetterQuads::Look look;
    const bool vector = fontKind_ == FontKind::SYSTEM || fontKind_ == FontKind::TTF;
    auto pass = [&look](GlyphSource* source, const Color4B& color, const Vec2& offset, bool outline = false,
                        GlyphSource* colourSource = nullptr) {
        // A variant that could not be fetched costs its own pass and leaves the others. Passes are
        // listed from the bottom up, so the text goes in last.
        if (source) look.passes.push_back({source, color, offset, outline, colourSource});
    };
    if (shadow_.enabled) {
        // The shadow of outlined text is outlined too, but colour glyphs have
        // no outline: theirs is their silhouette alone.
        const bool outlined = vector && outline_.enabled;
        // With outline 2 and blur 3 the shadow uses the atlas for (2, 3), and colour glyphs the
        // one for (0, 3). Bitmap fonts and character maps cast their plain glyphs, without blur.
        GlyphSource* source = vector ? effectSource(outlined ? outline_.size : 0, shadow_.size) : main;
        pass(source, shadow_.color, Vec2(shadow_.offset.width, shadow_.offset.height), false,
             outlined ? effectSource(0, shadow_.size) : nullptr);
    }
    if (glow_.enabled && vector) {
        // The lower limit matters for small fonts: a line height of 6 divides to 0 and is raised
        // to 1. The spread serves as both outline and blur.
        const int spread = std::max(1, main->lineHeight() > 0 ? static_cast<int>(main->lineHeight()) / glowBlurShare : 1);
        pass(effectSource(spread, spread), glow_.color, Vec2::ZERO);
    }
    if (outline_.enabled && vector) pass(effectSource(outline_.size, 0), outline_.color, Vec2::ZERO, true);
    pass(main, textColor_, Vec2::ZERO);
    look.displayedColor = getDisplayedColor();
    look.displayedOpacity = getDisplayedOpacity();
    look.contextGeneration = GL::contextGeneration();
    return look;
}

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (layout_.letters.empty()) return;
    GlyphSource* main = mainSource();
    if (!main) return;
    letterQuads_.draw(renderer, transform, getGlobalZOrder(), layout_, letterSprites_, currentLook(main));
}

} // namespace cocos2d
