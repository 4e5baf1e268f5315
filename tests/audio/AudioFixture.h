#pragma once

#include "TempFolder.h"
#include "ToneFiles.h"
#include "audio/AudioEngine.h"
#include "audio/AudioOutput.h"
#include "audio/SimpleAudioEngine.h"
#include "files/FileUtils.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>

// Both audio engines on the null output, whose clock moves only when a test
// steps it; the game folder holds generated tones.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ENGINE_AUDIO", "null", 1);
        clockNow = 1000.0;
        cocos2d::audio::AudioOutput::setClock([] { return clockNow.load(); });
        cocos2d::FileUtils::getInstance()->setSearchPaths({game.path() + "/"});
    }
    void TearDown() override {
        cocos2d::experimental::AudioEngine::end();
        CocosDenshion::SimpleAudioEngine::end();
        cocos2d::audio::AudioOutput::setClock(nullptr);
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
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

    // Read by the engines' workers too.
    static inline std::atomic<double> clockNow{0.0};
    TempFolder game;
};
