// Texture2D's text pictures.
#include "renderer/Texture2D.h"

#include "base/Configuration.h"
#include "fonts/TextRasterizer.h"
#include "math/SaturatedInt.h"

namespace cocos2d {

namespace {

// Stands in as the rasteriser's bound when the configuration reports a largest texture size of
// zero or less, so the limit passed on is positive.
constexpr int fallbackLargestSide = 2048;

} // namespace

bool Texture2D::initWithString(const std::string& text, const FontDefinition& definition) {
    const int limit = Configuration::getInstance()->getMaxTextureSize();
    TextBitmap bitmap;
    if (!rasteriseText(text, definition, limit > 0 ? limit : fallbackLargestSide, &bitmap)) return false;
    const Size size(static_cast<float>(bitmap.width), static_cast<float>(bitmap.height));
    if (!initWithData(bitmap.rgba.data(), bitmap.rgba.size(), PixelFormat::RGBA8888, bitmap.width, bitmap.height, size))
        return false;
    // Set only once the pixels have been accepted; both failure paths above return before it.
    setPremultipliedAlpha(true);
    return true;
}

// Gathers the separate arguments into a definition and hands over to the overload above. Fields
// not assigned here keep FontDefinition's own defaults, and the fractional font size becomes an
// int.
bool Texture2D::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                               const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    FontDefinition definition;
    definition._fontName = fontName;
    definition._fontSize = saturatedInt(fontSize);
    definition._dimensions = dimensions;
    definition._alignment = hAlignment;
    definition._vertAlignment = vAlignment;
    return initWithString(text, definition);
}

} // namespace cocos2d
