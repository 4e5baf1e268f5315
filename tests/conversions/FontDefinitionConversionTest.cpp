/*
 * Checks the conversion of a font definition from a script object to the C++ struct and back. Most
 * tests build a script value from source text, convert it into a definition whose bounds start at
 * 7x7, and flatten the result into one line of text, so a single string comparison covers the
 * whole struct. Refusals are told apart by what they leave behind: a null or undefined style
 * leaves no exception, a throwing property leaves its own, and a value that is itself undefined
 * leaves a reported one. The last test feeds the converter's own output back in.
 */
#include "ConversionFixture.h"
#include "js_manual_conversions.h"

#include <sstream>
#include <string>

namespace {

using cocos2d::Color3B;
using cocos2d::FontDefinition;

using FontDefinitionConversions = Conversions;

// The channels are bytes, so to_string promotes them to int and gives digits, "1,2,3" for
// Color3B(1, 2, 3); streaming a channel directly would write it as a character.
std::string colour(const Color3B& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Every member the converters read or write, as one comparable line.
std::string describe(const FontDefinition& d) {
    std::ostringstream out;
    // The alignments are cast because scoped enumerations have no stream operator. The two enabled
    // flags print as 0 or 1, which is why the expected strings hold "shadow 1" and not "shadow
    // true".
    out << d._fontName << " size " << d._fontSize << " align " << static_cast<int>(d._alignment) << "/"
        << static_cast<int>(d._vertAlignment) << " fill " << colour(d._fontFillColor) << " bounds "
        << d._dimensions.width << "x" << d._dimensions.height << " shadow " << d._shadow._shadowEnabled << " "
        << d._shadow._shadowOffset.width << "," << d._shadow._shadowOffset.height << " blur " << d._shadow._shadowBlur
        << " opacity " << d._shadow._shadowOpacity << " stroke " << d._stroke._strokeEnabled << " "
        << colour(d._stroke._strokeColor) << " width " << d._stroke._strokeSize;
    return out.str();
}

// What a caller hands in: a fresh definition, with bounds to show whether
// the converter touched them.
FontDefinition freshDefinition() {
    FontDefinition definition;
    definition._dimensions = cocos2d::Size(7, 7);
    return definition;
}

TEST_F(FontDefinitionConversions, PropertiesAndTheirDefaults) {
    // Everything that follows the font name when a script sets nothing else. Rows that differ only
    // in the name put theirs in front; the others spell out the whole line.
    const std::string plain =
        " size 32 align 0/0 fill 255,255,255 bounds 7x7 shadow 0 0,0 blur 0 opacity 0 stroke 0 0,0,0 width 0";
    // Several rows pin a choice that is easy to lose. 5 converts like an empty object, and
    // inherited properties count. 'big' becomes NaN and is stored as -2147483648, without a
    // refusal. A red of 256 keeps its low byte, 0. Bounds need both sides and the shadow offset
    // both axes: shadowOffsetX alone leaves 5,5. Enabling goes by truthiness, so 1 and 'yes'
    // switch a group on, while '' leaves it off and its shadowBlur of 9 unused. An enabled stroke
    // defaults to blue and width 1.
    const struct {
        const char* source;
        std::string expected;
    } cases[] = {
        {"({})", "Arial" + plain},
        {"5", "Arial" + plain},
        {"({fontName: ''})", "Arial" + plain},
        {"({fontName: null})", "Arial" + plain},
        {"({fontName: 12})", "12" + plain},
        {"({fontName: '\\u5b8b\\u4f53'})", "\xE5\xAE\x8B\xE4\xBD\x93" + plain},
        {"({fontName: 'Marker Felt', fontSize: 20.9, textAlign: 2, verticalAlign: 1})",
         "Marker Felt size 20 align 2/1 fill 255,255,255 bounds 7x7 shadow 0 0,0 blur 0 opacity 0 stroke 0 0,0,0 width 0"},
        {"Object.create({fontSize: 12})",
         "Arial size 12 align 0/0 fill 255,255,255 bounds 7x7 shadow 0 0,0 blur 0 opacity 0 stroke 0 0,0,0 width 0"},
        {"({fontSize: 'big'})",
         "Arial size -2147483648 align 0/0 fill 255,255,255 bounds 7x7 shadow 0 0,0 blur 0 opacity 0 stroke 0 0,0,0 width 0"},
        {"({fillStyle: {r: 256, g: 0, b: 'x'}})",
         "Arial size 32 align 0/0 fill 0,0,0 bounds 7x7 shadow 0 0,0 blur 0 opacity 0 stroke 0 0,0,0 width 0"},
        {"({boundingWidth: 100})", "Arial" + plain},
        {"({boundingWidth: 100, boundingHeight: '50'})",
         "Arial size 32 align 0/0 fill 255,255,255 bounds 100x50 shadow 0 0,0 blur 0 opacity 0 stroke 0 0,0,0 width 0"},
        {"({shadowEnabled: true})",
         "Arial size 32 align 0/0 fill 255,255,255 bounds 7x7 shadow 1 5,5 blur 1 opacity 1 stroke 0 0,0,0 width 0"},
        {"({shadowEnabled: true, shadowOffsetX: 2})",
         "Arial size 32 align 0/0 fill 255,255,255 bounds 7x7 shadow 1 5,5 blur 1 opacity 1 stroke 0 0,0,0 width 0"},
        {"({shadowEnabled: 1, shadowOffsetX: 2, shadowOffsetY: -3, shadowBlur: 0.5, shadowOpacity: 0.25})",
         "Arial size 32 align 0/0 fill 255,255,255 bounds 7x7 shadow 1 2,-3 blur 0.5 opacity 0.25 stroke 0 0,0,0 width 0"},
        {"({shadowEnabled: '', shadowBlur: 9})", "Arial" + plain},
        {"({strokeEnabled: 1, lineWidth: 3})",
         "Arial size 32 align 0/0 fill 255,255,255 bounds 7x7 shadow 0 0,0 blur 0 opacity 0 stroke 1 0,0,255 width 3"},
        {"({strokeEnabled: 'yes', strokeStyle: {r: 1, g: 2, b: 3}})",
         "Arial size 32 align 0/0 fill 255,255,255 bounds 7x7 shadow 0 0,0 blur 0 opacity 0 stroke 1 1,2,3 width 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        JS::RootedValue v(cx, value(c.source));
        // A new definition for each row keeps one row's values from passing for the defaults of
        // the next.
        FontDefinition definition = freshDefinition();
        EXPECT_TRUE(jsval_to_FontDefinition(cx, v, &definition));
        EXPECT_EQ(describe(definition), c.expected);
        EXPECT_FALSE(JS_IsExceptionPending(cx));
    }
}

// The converter writes into the target as it goes, so a refused definition is left partly filled:
// the font size of 10 has already arrived when the style fails. A strokeStyle that is present but
// undefined is refused, whereas an absent one takes the default colour.
TEST_F(FontDefinitionConversions, AStyleWithoutObjectFormRefusesAfterWhatCameBefore) {
    for (const char* source :
         {"({fontSize: 10, fillStyle: null})", "({fontSize: 10, strokeEnabled: true, strokeStyle: undefined})"}) {
        SCOPED_TRACE(source);
        JS::RootedValue v(cx, value(source));
        FontDefinition definition = freshDefinition();
        EXPECT_FALSE(jsval_to_FontDefinition(cx, v, &definition));
        EXPECT_EQ(definition._fontSize, 10);
        EXPECT_FALSE(JS_IsExceptionPending(cx));
    }
}

// A getter, valueOf, toString or Proxy trap that throws while any property
// is tested, fetched or converted refuses the definition with its exception.
TEST_F(FontDefinitionConversions, WhatAScriptThrowsRefusesTheDefinition) {
    // The Proxy row throws from its has trap, so it covers the test for presence and not the
    // fetch. The shadow and stroke rows enable their group, and the bounds row supplies a width,
    // because the property that throws matters only under those conditions.
    for (const char* source : {
             "({get fontName() { throw new Error('thrown'); }})",
             "({fontName: {toString() { throw new Error('thrown'); }}})",
             "({get fontSize() { throw new Error('thrown'); }})",
             "({textAlign: {valueOf() { throw new Error('thrown'); }}})",
             "new Proxy({}, {has() { throw new Error('thrown'); }})",
             "({fillStyle: {get r() { throw new Error('thrown'); }}})",
             "({boundingWidth: 1, boundingHeight: {valueOf() { throw new Error('thrown'); }}})",
             "({shadowEnabled: true, get shadowBlur() { throw new Error('thrown'); }})",
             "({strokeEnabled: true, lineWidth: {valueOf() { throw new Error('thrown'); }}})",
         }) {
        SCOPED_TRACE(source);
        JS::RootedValue v(cx, value(source));
        FontDefinition definition = freshDefinition();
        EXPECT_FALSE(jsval_to_FontDefinition(cx, v, &definition));
        EXPECT_EQ(takeExceptionMessage(), "thrown");
    }
}

TEST_F(FontDefinitionConversions, ValuesWithoutObjectFormAreReported) {
    JS::RootedValue v(cx, value("undefined"));
    FontDefinition definition = freshDefinition();
    // Capturing has to start before the call, since the refusal is both printed and raised as an
    // exception, and the test checks the two separately.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(jsval_to_FontDefinition(cx, v, &definition));
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                bindingReport("jsval_to_FontDefinition", "Not a valid JS object"));
    EXPECT_EQ(takeExceptionMessage(), "Not a valid JS object");
}

TEST_F(FontDefinitionConversions, ScriptsReceiveFifteenPropertiesThatConvertBack) {
    FontDefinition definition;
    definition._fontName = "\xE5\xAE\x8B";
    definition._fontSize = 18;
    definition._alignment = cocos2d::TextHAlignment::RIGHT;
    definition._vertAlignment = cocos2d::TextVAlignment::BOTTOM;
    definition._fontFillColor = Color3B(1, 2, 3);
    // 40.5, like the 0.5 and 0.75 of the shadow, is exact as a float, so the JSON text shows it
    // unchanged; 0.1f would come out with a long tail of digits.
    definition._dimensions = cocos2d::Size(100, 40.5f);
    definition._shadow = {true, cocos2d::Size(2, -2), 0.5f, 0.75f};
    definition._stroke._strokeEnabled = true;
    definition._stroke._strokeColor = Color3B(4, 5, 6);
    definition._stroke._strokeSize = 2;
    JS::RootedValue made(cx, jsval_from_FontDefinition(cx, definition));
    setGlobal("made", made);
    // JSON.stringify lists properties in the order they were created, so this comparison fixes
    // their order as well as their names and values.
    EXPECT_EQ(eval("JSON.stringify(made)"),
              "{\"fontName\":\"\xE5\xAE\x8B\",\"fontSize\":18,\"textAlign\":2,\"verticalAlign\":2,"
              "\"fillStyle\":{\"r\":1,\"g\":2,\"b\":3},\"boundingWidth\":100,\"boundingHeight\":40.5,"
              "\"shadowEnabled\":true,\"shadowOffsetX\":2,\"shadowOffsetY\":-2,\"shadowBlur\":0.5,"
              "\"shadowOpacity\":0.75,\"strokeEnabled\":true,\"strokeStyle\":{\"r\":4,\"g\":5,\"b\":6},"
              "\"lineWidth\":2}");
    // Starts from the struct's own defaults, so agreement with the original shows that the fifteen
    // properties carry everything describe prints.
    FontDefinition back;
    ASSERT_TRUE(jsval_to_FontDefinition(cx, made, &back));
    EXPECT_EQ(describe(back), describe(definition));
}

} // namespace
