#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
namespace audio {
class AudioClipCache;
class AudioPlayback;
class AudioStreamer;
} // namespace audio

namespace experimental {

class AudioProfile;

// The id-based audio player. Each play of a file that decodes gets a new id;
// the sound plays (or stays paused) until it is stopped or ends by itself,
// after which its id is unknown again. Short sounds are decoded once and
// cached by path; long ones stream from their file on a worker thread.
// Finish callbacks run on the main thread at the next frame. Main thread only.
class AudioEngine {
public:
    enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };
    static constexpr int INVALID_AUDIO_ID = -1;
    static constexpr float TIME_UNKNOWN = -1.0f;
    static constexpr int MAX_AUDIOINSTANCES = 32;

    // The new sound's id, or INVALID_AUDIO_ID when the name holds a NUL
    // character, the file does not exist or does not decode, every voice of
    // the output is playing, or as many sounds as allowed play already; each
    // refusal is said in a log line. The volume is kept within 0 to 1.
    static int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f,
                      const AudioProfile* profile = nullptr);
    static void stop(int audioId);
    static void stopAll();
    static void pause(int audioId);
    static void resume(int audioId);
    static void setVolume(int audioId, float volume);
    static void setLoop(int audioId, bool loop);
    // False for an unknown id or a time outside the sound.
    static bool setCurrentTime(int audioId, float seconds);
    // Called with the id and path when the sound ends by itself (not when
    // it is stopped).
    static void setFinishCallback(int audioId, const std::function<void(int, const std::string&)>& callback);
    // Decodes the file into the cache; the callback gets whether it
    // succeeded, at the next frame.
    static void preload(const std::string& filePath, std::function<void(bool)> callback = nullptr);
    // Stops the sounds of the file and frees its decoded data.
    static void uncache(const std::string& filePath);
    static void uncacheAll();
    static bool isCached(const std::string& filePath);

    static void setMaxAudioInstance(int count);
    static int getMaxAudioInstance() { return maxInstances_; }

    // State for observers; an unknown id reads as ERROR, volume 0, no loop,
    // TIME_UNKNOWN.
    static AudioState getState(int audioId);
    static float getVolume(int audioId);
    static bool isLoop(int audioId);
    static float getDuration(int audioId);
    static float getCurrentTime(int audioId);
    static const std::string& getFilePath(int audioId);
    static size_t getPlayingAudioCount();
    // The file of the last successful play, stopped since or not.
    static const std::string& getLastPlayedPath() { return lastPlayedPath_; }

    // Forgets the sounds that ended and runs their callbacks; the engine
    // calls it on every frame.
    static void update();
    // Refills the streamed sounds at once (the worker does it on its own).
    static void pumpStreams();

    // Stops every sound and the worker, frees the decoded data and the
    // output; ids start again from 0.
    static void end();

private:
    struct Sound {
        std::string path;
        std::string fullPath;
        bool loop = false;
        float volume = 1.0f;
        std::shared_ptr<audio::AudioPlayback> playback;
        std::function<void(int, const std::string&)> finished;
    };
    struct Engine;

    static Engine& engine();
    static Sound* find(int audioId);
    static void hookFrames();

    static Engine* engine_;
    static std::map<int, Sound> sounds_;
    // The playbacks of the sounds that may still hold a voice, so that
    // counting the sounds that play walks the output's voices, not every
    // sound kept until the next frame.
    static std::vector<std::weak_ptr<audio::AudioPlayback>> voiced_;
    static int nextId_;
    static int maxInstances_;
    static std::string lastPlayedPath_;
};

} // namespace experimental
} // namespace cocos2d
