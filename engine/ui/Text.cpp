/*
 * Wraps a label in a widget and keeps the widget's size in step with it. Setters pass their value
 * to the label, and those that can alter the room the text takes then report the label's new size
 * to the widget. A size change comes back through onSizeChanged, which puts the label in the
 * middle. The font name decides between a font file and a system font, and the kept type tells
 * later size changes which of the label's two font settings to use.
 */
#include "ui/Text.h"

#include "2d/Label.h"
#include "files/FileUtils.h"

#include <cctype>

namespace cocos2d {
namespace ui {

namespace {

// Applied to the label alone while pressed, so text 100 wide is drawn 110 wide and the widget's
// content size stays.
constexpr float textPressedScale = 1.1f;

// True only for a name that ends in one of the two extensions, in either case, and whose file
// exists: "Arial" has no dot and fails at once, while "a.TTF" is compared as ".ttf" and then
// looked up.
bool namesFontFile(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot);
    // std::tolower is undefined for negative values other than EOF, so bytes above 127 must pass
    // through unsigned char first.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return (extension == ".ttf" || extension == ".otf") && FileUtils::getInstance()->isFileExist(name);
}

} // namespace

Text* Text::create() {
    auto* text = new Text();
    text->autorelease();
    return text;
}

Text* Text::create(const std::string& text, const std::string& fontName, int fontSize) {
    Text* widget = create();
    widget->init(text, fontName, fontSize);
    return widget;
}

Text::Text() {
    renderer_ = Label::create();
    // The label starts with the same font and size as the fields' defaults, matching the initial
    // SYSTEM type.
    renderer_->setSystemFontName(fontName_);
    renderer_->setSystemFontSize(static_cast<float>(fontSize_));
    addProtectedChild(renderer_.get(), -1);
}

bool Text::init(const std::string& text, const std::string& fontName, int fontSize) {
    // Stored directly, before the name, because setFontName reads fontSize_ for whichever kind of
    // font it sets up.
    fontSize_ = fontSize;
    setFontName(fontName);
    setString(text);
    return true;
}

void Text::setString(const std::string& text) {
    renderer_->setString(text);
    textChanged();
}

const std::string& Text::getString() const { return renderer_->getString(); }

ssize_t Text::getStringLength() const { return renderer_->getStringLength(); }

void Text::setFontSize(int size) {
    fontSize_ = size;
    if (type_ == Type::TTF) {
        // Changing a copy of the present configuration keeps its file path and other settings;
        // only the size differs.
        TTFConfig config = renderer_->getTTFConfig();
        config.fontSize = size;
        renderer_->setTTFConfig(config);
    } else {
        renderer_->setSystemFontSize(static_cast<float>(size));
    }
    textChanged();
}

// Chooses the font kind anew on each call. The name is kept as given, whichever kind results, so a
// clone can repeat the choice.
void Text::setFontName(const std::string& name) {
    fontName_ = name;
    if (namesFontFile(name)) {
        TTFConfig config;
        config.fontFilePath = name;
        config.fontSize = fontSize_;
        // A file that exists may still fail to load as a font; the type then falls to SYSTEM and
        // the block below sets the same name as a system font.
        type_ = renderer_->setTTFConfig(config) ? Type::TTF : Type::SYSTEM;
    } else {
        type_ = Type::SYSTEM;
    }
    if (type_ == Type::SYSTEM) {
        renderer_->setSystemFontName(name);
        // The size is set again here because setFontSize passes it to the system font only while
        // the type is SYSTEM; after a TrueType font the label's system size may be an old one.
        renderer_->setSystemFontSize(static_cast<float>(fontSize_));
    }
    textChanged();
}

// Colour takes no room, so the widget's size is not reported again, unlike after a new string,
// font or text area.
void Text::setTextColor(const Color4B& color) { renderer_->setTextColor(color); }

const Color4B& Text::getTextColor() const { return renderer_->getTextColor(); }

void Text::setTextAreaSize(const Size& size) {
    renderer_->setDimensions(size.width, size.height);
    textChanged();
}

const Size& Text::getTextAreaSize() const { return renderer_->getDimensions(); }

void Text::setTextHorizontalAlignment(TextHAlignment alignment) { renderer_->setHorizontalAlignment(alignment); }

TextHAlignment Text::getTextHorizontalAlignment() const { return renderer_->getHorizontalAlignment(); }

void Text::setTextVerticalAlignment(TextVAlignment alignment) { renderer_->setVerticalAlignment(alignment); }

TextVAlignment Text::getTextVerticalAlignment() const { return renderer_->getVerticalAlignment(); }

Size Text::getAutoRenderSize() const { return renderer_->getContentSize(); }

void Text::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    renderer_->enableShadow(color, offset, blurRadius);
}

// An outline is followed by a new measurement, as is the removal of effects; shadow and glow are
// passed on without one.
void Text::enableOutline(const Color4B& color, int outlineSize) {
    renderer_->enableOutline(color, outlineSize);
    textChanged();
}

void Text::enableGlow(const Color4B& color) { renderer_->enableGlow(color); }

void Text::disableEffect() {
    renderer_->disableEffect();
    textChanged();
}

void Text::disableEffect(LabelEffect effect) {
    renderer_->disableEffect(effect);
    textChanged();
}

Node* Text::getVirtualRenderer() { return renderer_.get(); }

// The single way a text change reaches the widget's size; a new setter that alters the label's
// extent must end here too.
void Text::textChanged() { updateContentSizeWithTextureSize(getAutoRenderSize()); }

void Text::onSizeChanged() {
    Widget::onSizeChanged();
    const Size& size = getContentSize();
    // A widget of 100 by 40 puts the label at (50, 20), so the text stays centred when the widget
    // is larger than it.
    renderer_->setPosition(Vec2(size.width / 2, size.height / 2));
}

void Text::onPressStateChangedToNormal() {
    // The flag is read at each state change, so with it off neither state touches the label's
    // scale.
    if (touchScaleChange_) renderer_->setScale(1.0f);
}

void Text::onPressStateChangedToPressed() {
    if (touchScaleChange_) renderer_->setScale(textPressedScale);
}

Widget* Text::createCloneInstance() { return create(); }

void Text::copySpecialProperties(Widget* model) {
    auto* text = dynamic_cast<Text*>(model);
    if (!text) return;
    // Set without setFontSize, since the setFontName call that follows applies the size together
    // with the font.
    fontSize_ = text->fontSize_;
    setFontName(text->fontName_);
    setString(text->getString());
    setTextAreaSize(text->getTextAreaSize());
    setTextHorizontalAlignment(text->getTextHorizontalAlignment());
    setTextVerticalAlignment(text->getTextVerticalAlignment());
    setTextColor(text->getTextColor());
    touchScaleChange_ = text->touchScaleChange_;
}

} // namespace ui
} // namespace cocos2d
