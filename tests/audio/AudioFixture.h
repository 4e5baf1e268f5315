#pragma once

#include "TempFolder.h"
#include "ToneFiles.h"
#include "audio/AudioEngine.h"
#include "audio/AudioOutput.h"
#include "audio/AudioStreamer.h"
#include "audio/SimpleAudioEngine.h"
#include "files/FileUtils.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

// Both audio engines on the null output, whose clock moves only when a test
// steps it; the game folder holds generated tones. The test refills the
// streams itself, between its steps: no worker pumps them on the wall
// clock's beat, so a step never lands in the middle of a refill and the
// outcome does not depend on the machine's speed.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ENGINE_AUDIO", "null", 1);
        clockNow = 1000.0;
        clockReadElsewhere = false;
        cocos2d::audio::AudioOutput::setClock([testThread = std::this_thread::get_id()] {
            if (std::this_thread::get_id() != testThread) clockReadElsewhere = true;
            return clockNow.load();
        });
        cocos2d::audio::AudioStreamer::setPumpedByHand(true);
        cocos2d::FileUtils::getInstance()->setSearchPaths({game.path() + "/"});
    }
    void TearDown() override {
        cocos2d::experimental::AudioEngine::end();
        CocosDenshion::SimpleAudioEngine::end();
        cocos2d::audio::AudioStreamer::setPumpedByHand(false);
        cocos2d::audio::AudioOutput::setClock(nullptr);
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
        EXPECT_FALSE(clockReadElsewhere) << "another thread played the streams while the test stepped the clock";
    }

    // Writes a tone into the game folder; returns its name there.
    std::string tone(const std::string& name, double seconds, int channels = 1, int rate = 22050,
                     int format = toneformat::wav16()) {
        EXPECT_TRUE(writeTone(game.pathOf(name), {format, channels, rate, seconds})) << name;
        return name;
    }

    static void step(double seconds) { clockNow = clockNow + seconds; }
    // Steps the clock in small steps, letting the streams refill in between
    // as their worker would.
    template <class Pump>
    static void playFor(double seconds, Pump pump) {
        for (double left = seconds; left > 1e-9; left -= 0.05) {
            step(std::min(0.05, left));
            pump();
        }
    }

    static inline std::atomic<double> clockNow{0.0};
    static inline std::atomic<bool> clockReadElsewhere{false};
    TempFolder game;
};
