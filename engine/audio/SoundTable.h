#pragma once

namespace cocos2d {
namespace audio {

// Stops and forgets the sounds of an engine's table (entries holding a
// `playback`) that `pick` chooses.
template <class Table, class Pick>
void stopAndForget(Table& table, Pick pick) {
    for (auto it = table.begin(); it != table.end();) {
        if (!pick(it->second)) {
            ++it;
            continue;
        }
        it->second.playback->stop();
        it = table.erase(it);
    }
}

} // namespace audio
} // namespace cocos2d
