#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

// The records of the fishing data files. The fixed-size ones are copied byte
// for byte from the little-endian files, so they keep the files' layout.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the fishing records are copied from little-endian files");

#pragma pack(push, 1)

struct LineupItem {
    int16_t scriptId;
    uint16_t unused; // nothing reads these two bytes
    int32_t appearFrame;
    int32_t mainId;
};
static_assert(sizeof(LineupItem) == 12, "LineupItem is 12 bytes in the file");

struct TrackPoint {
    int16_t x;
    int16_t y;
    float angle;
};
static_assert(sizeof(TrackPoint) == 8, "TrackPoint is 8 bytes in the file");

struct RandSwatchItem {
    int16_t fishType;
    uint16_t trackId;
    uint16_t scriptId;
    uint16_t fishGroupTrackId;
    int32_t appearFrame;
    int32_t fishMainId;
};
static_assert(sizeof(RandSwatchItem) == 16, "RandSwatchItem is 16 bytes in the file");

struct ScriptItem {
    int32_t appearFrame;
    uint16_t trackId;
    uint16_t fishType;
    int16_t x;
    int16_t y;
};
static_assert(sizeof(ScriptItem) == 12, "ScriptItem is 12 bytes in the file");

#pragma pack(pop)

// One timed group of a lineup (9 bytes in the file, then its items).
struct LineupGroup {
    uint32_t startFrame = 0;
    uint32_t endFrame = 0;
    std::vector<LineupItem> items;
};

// Lineup id -> its groups.
using LineupMap = std::unordered_map<uint16_t, std::vector<LineupGroup>>;
// Track id -> its points.
using TrackMap = std::unordered_map<uint16_t, std::vector<TrackPoint>>;
// Low byte of the swatch id -> its entries.
using RandSwatchMap = std::unordered_map<uint8_t, std::vector<RandSwatchItem>>;
// Script id -> its timed entries.
using ScriptMap = std::unordered_map<uint16_t, std::vector<ScriptItem>>;
