#pragma once

#include "FishByteCursor.h"
#include "FishDataRecords.h"

#include <cstddef>

// Parses the bytes of one fishing data file into its map. Every file holds a
// signed 32-bit block count, then that many blocks of a header (id, record
// count) and the records. A block whose id or count is not positive is its
// header alone and adds nothing. Reading stops at the first header or record
// that the bytes do not hold in full; what was complete before it stays.
class FishDataReader {
public:
    FishDataReader(const unsigned char* bytes, size_t size) : cursor_(bytes, size) {}

    // A later lineup with an id already present replaces the earlier one.
    void readLineups(LineupMap& map);
    // For tracks, swatches and scripts the first block of a key stays; a
    // later one with the same key is read past. Swatches are keyed by the
    // low byte of their 32-bit id.
    void readTracks(TrackMap& map);
    void readRandSwatches(RandSwatchMap& map);
    void readScripts(ScriptMap& map);

private:
    // Calls readBlock(id, count) for each non-empty block until it returns
    // false (incomplete data) or the blocks run out.
    template <class HeaderField, class ReadBlock>
    void forEachBlock(ReadBlock readBlock);

    template <class Key, class Record>
    bool readKeepingFirst(std::unordered_map<Key, std::vector<Record>>& map, Key key, size_t count);

    template <class Record>
    bool readRecords(size_t count, std::vector<Record>& into);

    bool readLineupGroup(std::vector<LineupGroup>& groups);

    FishByteCursor cursor_;
};
