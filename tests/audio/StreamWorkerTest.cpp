#include "TempFolder.h"
#include "ToneFiles.h"
#include "audio/AudioEngine.h"
#include "audio/AudioOutput.h"
#include "audio/SimpleAudioEngine.h"
#include "files/FileUtils.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define HEAP_OF_THE_SANITIZER 1
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using CocosDenshion::SimpleAudioEngine;
using cocos2d::audio::AudioOutput;
using cocos2d::experimental::AudioEngine;
using State = AudioEngine::AudioState;

// The bytes the heap holds for the whole process, every thread's.
size_t heapBytesInUse() {
#if defined(HEAP_OF_THE_SANITIZER)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// Every voice streams one long file (4.5 MB) on the silent output's wall
// clock: the two engines' workers refill the streams from the file on their
// own threads while the main thread seeks, pauses, resumes, stops and
// replays them and runs the frames' updates. The states stay as the main
// thread set them, and all the streams together hold less than the file.
TEST(StreamWorker, WorkersStreamFromTheFileWhileTheMainThreadChangesTheSounds) {
    setenv("ENGINE_AUDIO", "null", 1);
    TempFolder game;
    ASSERT_TRUE(writeTone(game.pathOf("long.wav"), {toneformat::wav8(), 1, 44100, 102.0}));
    struct stat info {};
    ASSERT_EQ(stat(game.pathOf("long.wav").c_str(), &info), 0);
    cocos2d::FileUtils::getInstance()->setSearchPaths({game.path() + "/"});
    SimpleAudioEngine* simple = SimpleAudioEngine::getInstance();

    const size_t heapBefore = heapBytesInUse();
    std::vector<int> ids;
    for (int i = 0; i < AudioOutput::voiceLimit - 1; ++i) ids.push_back(AudioEngine::play2d("long.wav", true));
    simple->playBackgroundMusic("long.wav", true);
    for (int id : ids) ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);

    for (int round = 0; round < 40; ++round) {
        const size_t which = static_cast<size_t>(round) % ids.size();
        switch (round % 4) {
        case 0:
            AudioEngine::stop(ids[which]);
            ids[which] = AudioEngine::play2d("long.wav", true);
            ASSERT_NE(ids[which], AudioEngine::INVALID_AUDIO_ID);
            break;
        case 1: EXPECT_TRUE(AudioEngine::setCurrentTime(ids[which], 101.9f)); break;
        case 2: AudioEngine::pause(ids[which]); break;
        default: simple->rewindBackgroundMusic(); break;
        }
        AudioEngine::update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (round % 4 == 2) {
            EXPECT_EQ(AudioEngine::getState(ids[which]), State::PAUSED);
            AudioEngine::resume(ids[which]);
        }
    }
    for (int id : ids) EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
    EXPECT_TRUE(simple->isBackgroundMusicPlaying());
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), ids.size());
    const size_t heapHeld = heapBytesInUse() - std::min(heapBefore, heapBytesInUse());
    EXPECT_LT(heapHeld, static_cast<size_t>(info.st_size)) << "a playing stream holds its buffers, not its file";

    AudioEngine::end();
    SimpleAudioEngine::end();
    cocos2d::FileUtils::getInstance()->setSearchPaths({});
}

} // namespace
