/*
 * Encodes small builder files value by value, in one fixed order: the sequence table, the
 * auto-play id, then the node tree depth first. A node is its head, its animated sequences, its
 * property counts and entries, and last its child count, after which its children follow at once.
 * Counts are written by hand ahead of what they cover, so an entry or child added to a fixture
 * needs its count raised too, or the rest is read out of step.
 */
#include "CCBFixtures.h"

#include "CCBTestWriter.h"

using cocosbuilder::EasingType;
using cocosbuilder::PropertyType;
using cocosbuilder::TargetType;

namespace {

void position(CCBTestWriter& w, float x, float y) {
    w.property(PropertyType::POSITION, "position");
    w.number(x);
    w.number(y);
    w.uint(0);
}

void imageFrame(CCBTestWriter& w, const std::string& name) {
    w.property(PropertyType::SPRITEFRAME, name);
    w.string("");
    w.string("block.png");
}

// Writes the counts alone. The caller must follow with exactly that many property entries, then
// the child count.
void properties(CCBTestWriter& w, uint32_t count) {
    w.uint(count);
    w.uint(0);
}

} // namespace

std::vector<uint8_t> roundTripFixture() {
    CCBTestWriter w;
    w.uint(0);  // sequences
    w.sint(-1); // auto-play

    w.nodeHead("CCLayer", TargetType::NONE, "", "MainLayer");
    w.uint(0); // animated sequences
    properties(w, 1);
    w.property(PropertyType::SIZE, "contentSize");
    w.number(200);
    w.number(100);
    w.uint(0);
    w.uint(3); // children

    w.nodeHead("CCSprite", TargetType::DOCUMENT_ROOT, "hero");
    w.uint(0);
    properties(w, 3);
    position(w, 20, 30);
    imageFrame(w, "displayFrame");
    w.property(PropertyType::BYTE, "opacity");
    w.byte(200);
    w.uint(0);

    w.nodeHead("CCLabelTTF");
    w.uint(0);
    properties(w, 5);
    w.property(PropertyType::TEXT, "string");
    w.string("Hello");
    w.property(PropertyType::FONT_TTF, "fontName");
    w.string("DejaVu Sans");
    w.property(PropertyType::FLOAT_SCALE, "fontSize");
    w.number(12);
    w.uint(0);
    position(w, 100, 80);
    w.property(PropertyType::INTEGER, "tag");
    w.sint(7);
    w.uint(0);

    w.nodeHead("CCMenu");
    w.uint(0);
    properties(w, 1);
    position(w, 0, 0);
    w.uint(1);

    w.nodeHead("CCMenuItemImage", TargetType::OWNER, "playButton");
    w.uint(0);
    properties(w, 3);
    imageFrame(w, "normalSpriteFrame");
    w.property(PropertyType::BLOCK, "block");
    w.string("onPlay");
    // The target follows the callback's name and puts "onPlay" in the lists kept for the owner,
    // not in the document's.
    w.uint(static_cast<uint32_t>(TargetType::OWNER));
    position(w, 50, 50);
    w.uint(0);
    return w.finish();
}

std::vector<uint8_t> animatedFixture() {
    CCBTestWriter w;
    w.uint(2);
    // A sequence is its length, name, id and chained id, then its callback and sound keyframes.
    // "slide" has id 0 and chains to id 1, which is "settle"; the -1 there ends the chain.
    w.number(1);
    w.string("slide");
    w.uint(0);
    w.sint(1);
    w.uint(1); // callback keyframes
    w.number(0.5f);
    w.string("halfway");
    w.uint(static_cast<uint32_t>(TargetType::DOCUMENT_ROOT));
    w.uint(0); // sound keyframes
    w.number(0.5f);
    w.string("settle");
    w.uint(1);
    w.sint(-1);
    w.uint(0);
    w.uint(1);
    w.number(0.25f);
    w.string("blip.wav");
    w.number(1);
    w.number(0);
    w.number(1);
    w.sint(0); // auto-play "slide"

    w.nodeHead("CCLayer", TargetType::NONE, "", "Animated");
    w.uint(0);
    properties(w, 0);
    w.uint(1);

    w.nodeHead("CCSprite", TargetType::DOCUMENT_ROOT, "block");
    w.uint(1); // animated in one sequence
    w.uint(0); // "slide"
    w.uint(1);
    w.string("position");
    w.type(PropertyType::POSITION);
    w.uint(2);
    // x is the time times 100, so the keyframes are (0, 100) and (100, 100), and linear easing
    // puts the sprite at x = 50 after half a second.
    for (float time : {0.0f, 1.0f}) {
        w.number(time);
        w.uint(static_cast<uint32_t>(EasingType::LINEAR));
        w.number(time * 100);
        w.number(100);
    }
    properties(w, 4);
    position(w, 0, 100);
    w.property(PropertyType::POINT, "anchorPoint");
    w.number(0);
    w.number(0);
    imageFrame(w, "displayFrame");
    w.property(PropertyType::SCALE_LOCK, "scale");
    w.number(20);
    w.number(20);
    w.uint(0);
    w.uint(0);
    return w.finish();
}

std::vector<uint8_t> selfOutletFixture() {
    CCBTestWriter w;
    w.uint(0);  // sequences
    w.sint(-1); // auto-play
    w.nodeHead("CCLayer", TargetType::DOCUMENT_ROOT, "self", "SelfLayer");
    w.uint(0); // animated sequences
    properties(w, 0);
    w.uint(0); // children
    return w.finish();
}

// The self-outlet fixture is not listed, so loops over this list, such as the truncation test, do
// not cover it.
std::vector<CCBFixtureFile> ccbFixtureFiles() {
    return {{"roundtrip.ccbi", roundTripFixture()}, {"animated.ccbi", animatedFixture()}};
}
