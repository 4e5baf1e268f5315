#pragma once

#include <map>
#include <string>

namespace cocos2d {
namespace experimental {

class AudioProfile;

// The id-based audio player. This build plays no sound: it keeps the state
// that scripts and tests observe. Each play of an existing file gets a new
// id; the sound stays playing (or paused) until it is stopped, after which
// its id is unknown again.
class AudioEngine {
public:
    enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };
    static constexpr int INVALID_AUDIO_ID = -1;

    // The new sound's id, or INVALID_AUDIO_ID when the file does not exist.
    // The volume is kept within 0 to 1.
    static int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f,
                      const AudioProfile* profile = nullptr);
    static void stop(int audioId);
    static void stopAll();
    static void pause(int audioId);
    static void resume(int audioId);
    static void setVolume(int audioId, float volume);

    // State for observers; an unknown id reads as ERROR, volume 0, no loop.
    static AudioState getState(int audioId);
    static float getVolume(int audioId);
    static bool isLoop(int audioId);
    static const std::string& getFilePath(int audioId);
    static size_t getPlayingAudioCount();
    // The file of the last successful play, stopped since or not.
    static const std::string& getLastPlayedPath() { return lastPlayedPath_; }

    // Forgets every sound; ids start again from 0.
    static void end();

private:
    struct Sound {
        std::string path;
        bool loop = false;
        float volume = 1.0f;
        AudioState state = AudioState::PLAYING;
    };
    static Sound* find(int audioId);

    static std::map<int, Sound> sounds_;
    static int nextId_;
    static std::string lastPlayedPath_;
};

} // namespace experimental
} // namespace cocos2d
