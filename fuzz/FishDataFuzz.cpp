// The fishing data readers over a record file. The first byte picks the
// reader (lineups, tracks, swatches, scripts); the rest is the file.
#include "FishDataReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    FishDataReader reader(data + 1, size - 1);
    switch (data[0] % 4) {
    case 0: {
        LineupMap map;
        reader.readLineups(map);
        break;
    }
    case 1: {
        TrackMap map;
        reader.readTracks(map);
        break;
    }
    case 2: {
        RandSwatchMap map;
        reader.readRandSwatches(map);
        break;
    }
    default: {
        ScriptMap map;
        reader.readScripts(map);
        break;
    }
    }
    return 0;
}
