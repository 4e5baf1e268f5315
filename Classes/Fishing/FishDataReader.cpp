/*
 * Walks the block structure that the four file formats share in one place, forEachBlock, and
 * leaves the records of each block to a callback. All reads go through one cursor, so a callback
 * that returns true must have consumed exactly its block's records, or the next header would be
 * read from the wrong place. A failed read comes back as false through the callback and ends the
 * walk.
 */
#include "FishDataReader.h"

template <class HeaderField, class ReadBlock>
void FishDataReader::forEachBlock(ReadBlock readBlock) {
    int32_t blockCount = 0;
    if (!cursor_.read(blockCount)) return;
    for (int32_t block = 0; block < blockCount; ++block) {
        HeaderField id{};
        HeaderField count{};
        if (!cursor_.read(id) || !cursor_.read(count)) return;
        if (!(id > 0 && count > 0)) continue;
        if (!readBlock(id, static_cast<size_t>(count))) return;
    }
}

template <class Key, class Record>
bool FishDataReader::readKeepingFirst(std::unordered_map<Key, std::vector<Record>>& map, Key key, size_t count) {
    auto entry = map.try_emplace(key);
    // A repeated key still has to move the cursor: three track points of 8 bytes skip 24.
    if (!entry.second) return cursor_.skip(count * sizeof(Record));
    return readRecords(count, entry.first->second);
}

template <class Record>
bool FishDataReader::readRecords(size_t count, std::vector<Record>& into) {
    for (size_t index = 0; index < count; ++index) {
        Record record;
        if (!cursor_.read(record)) return false;
        into.push_back(record);
    }
    return true;
}

bool FishDataReader::readLineupGroup(std::vector<LineupGroup>& groups) {
    LineupGroup group;
    int8_t itemCount = 0;
    if (!cursor_.read(group.startFrame) || !cursor_.read(group.endFrame) || !cursor_.read(itemCount)) return false;
    // Stored before its items are read, so a group cut short keeps its complete items.
    groups.push_back(std::move(group));
    return itemCount <= 0 || readRecords(static_cast<size_t>(itemCount), groups.back().items);
}

void FishDataReader::readLineups(LineupMap& map) {
    forEachBlock<uint16_t>([&](uint16_t id, size_t groupCount) {
        std::vector<LineupGroup>& groups = map[id];
        groups.clear();
        for (size_t group = 0; group < groupCount; ++group) {
            if (!readLineupGroup(groups)) return false;
        }
        return true;
    });
}

void FishDataReader::readTracks(TrackMap& map) {
    forEachBlock<uint16_t>([&](uint16_t id, size_t count) { return readKeepingFirst(map, id, count); });
}

void FishDataReader::readRandSwatches(RandSwatchMap& map) {
    forEachBlock<int32_t>([&](int32_t id, size_t count) {
        // Ids 1 and 257 share key 1, so the later of the two is skipped.
        return readKeepingFirst(map, static_cast<uint8_t>(id & 0xFF), count);
    });
}

void FishDataReader::readScripts(ScriptMap& map) {
    forEachBlock<uint16_t>([&](uint16_t id, size_t count) { return readKeepingFirst(map, id, count); });
}
