#pragma once

// The binary layout of the scene builder's published node graphs (".ccbi"),
// as the reader takes it. Every number below is checked against the bytes
// left and against the caps at the end of this file; a file that breaks any
// rule is refused whole.
//
// Primitive encodings
// - byte: one byte. bool: one byte, 0 false, anything else true.
// - int: an Elias-gamma code, read bit by bit from the least significant bit
//   of each byte: N zero bits, a one bit, then N bits (most significant
//   first) that complete a value v >= 1. Unsigned ints are v - 1; signed ints
//   are v / 2 for odd v and -(v / 2) for even v. After each int the cursor
//   moves to the start of the next byte. N is at most 32.
// - float: a type byte, then: 0 the value 0, 1 the value 1, 2 the value -1,
//   3 the value 0.5, 4 a signed int, 5 four bytes of an IEEE single, little
//   endian. Values that are not finite are refused.
// - string: a 16-bit big-endian length, then that many bytes of UTF-8.
// - cached string: an unsigned int, an index into the string cache.
//
// File
// 1. Header: the bytes "ibcc", the version as a 32-bit little-endian integer
//    (only `kCCBVersion` is read) and a bool, whether scripts control the
//    file (they then connect its callbacks and outlets from the lists the
//    reader keeps).
// 2. String cache: an unsigned count, then that many strings.
// 3. Sequences: an unsigned count, then per sequence: duration (float),
//    name (cached string), id (unsigned), chained sequence id (signed, -1 for
//    none), its callback channel and its sound channel. Then the auto-play
//    sequence id (signed, -1 for none). Ids are unique.
//    - Callback channel: an unsigned keyframe count, per keyframe its time
//      (float), the callback's name (cached string) and its target type
//      (unsigned, a `TargetType`).
//    - Sound channel: an unsigned keyframe count, per keyframe its time
//      (float), the sound file (cached string), pitch, pan and gain (floats).
// 4. The root node, each node as:
//    - class name (cached string; the empty name is the script-controlled
//      layer), and when scripts control the file the script controller's
//      name (cached string);
//    - member-variable target (unsigned `TargetType`), and unless it is none
//      the member's name (cached string);
//    - animated properties: an unsigned count of sequences, per sequence its
//      id (unsigned, one of the file's sequences), an unsigned count of
//      properties, per property its name (cached string), its type (unsigned
//      `PropertyType`) and an unsigned keyframe count, each keyframe being:
//      time (float), easing (unsigned `EasingType`), the easing's parameter
//      (float) for the cubic and elastic easings, and the value in the
//      keyframe encoding of its type (below);
//    - properties: an unsigned count of regular properties and one of extra
//      properties, then per property its type (unsigned `PropertyType`),
//      name (cached string), platform (byte, a `Platform`) and value in the
//      property encoding of its type (below);
//    - children: an unsigned count, then each child as a node.
//
// Property encodings
//   POSITION       x, y (floats), position type (unsigned `PositionType`)
//   SIZE           width, height (floats), size type (unsigned `SizeType`)
//   POINT, POINT_LOCK, FLOAT_XY
//                  x, y (floats)
//   SCALE_LOCK     x, y (floats), scale type (unsigned `ScaleType`)
//   DEGREES, FLOAT one float
//   FLOAT_SCALE    one float, scale type (unsigned)
//   FLOAT_VAR      two floats (value and variance)
//   INTEGER, INTEGER_LABELED
//                  signed int
//   CHECK          bool
//   BYTE           byte
//   COLOR3         three bytes (r, g, b)
//   COLOR4F_VAR    eight floats (colour and variance)
//   FLIP           two bools
//   BLEND_MODE     two unsigned ints (source and destination factors)
//   SPRITEFRAME    sprite sheet, sprite file (cached strings; an empty sheet
//                  names a plain image)
//   TEXTURE, FNT_FILE, TEXT, FONT_TTF, STRING, CCB_FILE
//                  one cached string
//   ANIMATION      animation file, animation name (cached strings)
//   BLOCK          selector name (cached string), target (unsigned `TargetType`)
//   BLOCK_CONTROL  as BLOCK, then the control events (unsigned)
// Keyframe encodings: CHECK bool; BYTE byte; COLOR3 three bytes; DEGREES
// float; POSITION, SCALE_LOCK and FLOAT_XY two floats; SPRITEFRAME two
// cached strings. Other types cannot be animated.

#include <cstddef>
#include <cstdint>

namespace cocosbuilder {

constexpr unsigned char kCCBMagic[4] = {'i', 'b', 'c', 'c'};
constexpr int kCCBVersion = 5;

enum class PropertyType {
    POSITION = 0,
    SIZE,
    POINT,
    POINT_LOCK,
    SCALE_LOCK,
    DEGREES,
    INTEGER,
    FLOAT,
    FLOAT_VAR,
    CHECK,
    SPRITEFRAME,
    TEXTURE,
    BYTE,
    COLOR3,
    COLOR4F_VAR,
    FLIP,
    BLEND_MODE,
    FNT_FILE,
    TEXT,
    FONT_TTF,
    INTEGER_LABELED,
    BLOCK,
    ANIMATION,
    CCB_FILE,
    STRING,
    BLOCK_CONTROL,
    FLOAT_SCALE,
    FLOAT_XY,
};
constexpr unsigned kCCBPropertyTypeCount = 28;

enum class FloatType { ZERO = 0, ONE, MINUS1, HALF, INTEGER, FULL };

enum class Platform { ALL = 0, IOS, MAC };

enum class TargetType { NONE = 0, DOCUMENT_ROOT = 1, OWNER = 2 };

enum class PositionType {
    RELATIVE_BOTTOM_LEFT = 0,
    RELATIVE_TOP_LEFT,
    RELATIVE_TOP_RIGHT,
    RELATIVE_BOTTOM_RIGHT,
    PERCENT,
    MULTIPLY_RESOLUTION,
};

enum class SizeType {
    ABSOLUTE = 0,
    PERCENT,
    RELATIVE_CONTAINER,
    HORIZONTAL_PERCENT,
    VERTICAL_PERCENT,
    MULTIPLY_RESOLUTION,
};

enum class ScaleType { ABSOLUTE = 0, MULTIPLY_RESOLUTION };

enum class EasingType {
    INSTANT = 0,
    LINEAR,
    CUBIC_IN,
    CUBIC_OUT,
    CUBIC_INOUT,
    ELASTIC_IN,
    ELASTIC_OUT,
    ELASTIC_INOUT,
    BOUNCE_IN,
    BOUNCE_OUT,
    BOUNCE_INOUT,
    BACK_IN,
    BACK_OUT,
    BACK_INOUT,
};
constexpr unsigned kCCBEasingTypeCount = 14;

// Whether a keyframe of this easing carries a parameter.
constexpr bool easingHasParameter(EasingType easing) {
    return easing >= EasingType::CUBIC_IN && easing <= EasingType::ELASTIC_INOUT;
}

// Caps that no real file comes near; they bound what a hostile file makes
// the reader allocate and how deep it recurses. The counts of nodes and
// keyframes, and the bytes of kCCBMaxLoadSize, hold for a whole load with
// its sub-files, however often a file is included.
constexpr size_t kCCBMaxFileSize = 16u << 20;
constexpr size_t kCCBMaxLoadSize = 4 * kCCBMaxFileSize;
constexpr unsigned kCCBMaxStrings = 65536;
constexpr unsigned kCCBMaxSequences = 1024;
constexpr unsigned kCCBMaxKeyframes = 65536;
constexpr unsigned kCCBMaxFileKeyframes = 262144;
constexpr unsigned kCCBMaxProperties = 4096;
constexpr unsigned kCCBMaxChildren = 16384;
constexpr unsigned kCCBMaxNodes = 16384;
constexpr unsigned kCCBMaxDepth = 64;
constexpr unsigned kCCBMaxSubFileDepth = 8;

} // namespace cocosbuilder
