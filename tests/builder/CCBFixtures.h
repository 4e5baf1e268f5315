#pragma once

// The builder files the tests read, encoded by the test writer. Both are
// controlled by scripts and name the image "block.png" under the reader's
// root path.

#include <cstdint>
#include <string>
#include <vector>

// A 200x100 layer ("MainLayer") holding a sprite at (20, 30) with opacity
// 200 (the document's outlet "hero"), a label "Hello" with tag 7 at
// (100, 80), and a menu whose image item calls the owner's "onPlay" and is
// the owner's outlet "playButton".
std::vector<uint8_t> roundTripFixture();

// A layer ("Animated") whose sprite (the document's outlet "block", 20x20
// from its anchor at the bottom left) runs from (0, 100) to (100, 100) in
// the sequence "slide" (1 s, with a callback keyframe "halfway" for the
// document root at 0.5 s), which plays first and chains to "settle" (0.5 s,
// a sound keyframe "blip.wav" at 0.25 s).
std::vector<uint8_t> animatedFixture();

// A layer ("SelfLayer") that is its own document's outlet "self".
std::vector<uint8_t> selfOutletFixture();

// The fixture files by name, as tests and tools write them out.
struct CCBFixtureFile {
    std::string name;
    std::vector<uint8_t> bytes;
};
std::vector<CCBFixtureFile> ccbFixtureFiles();
