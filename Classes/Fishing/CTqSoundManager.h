#pragma once

#include "base/Ref.h"

#include <cstdint>
#include <string>

namespace TqFish {

// The fishing game's music and effects over the engine's id-based audio
// player. Sound files are named relative to a folder prefix; the manager
// remembers the id of the music it started last (-1 for none) and keeps
// addressing it after it was stopped.
class CTqSoundManager : public cocos2d::Ref {
public:
    // Put in front of every sound name as it stands (no separator added).
    void SetFolderPath(const std::string& path) { folderPath = path; }

    // Stops the music started last, plays the new one at the music volume
    // and returns its id (whatever the player answers, -1 included).
    int PlayBackgroundMusic(const std::string& name, bool loop);
    // Stops the current music; its id stays the current one. The flag is
    // taken for the scripts' sake and changes nothing.
    void StopBackgroundMusic(bool releaseData);
    void PauseBackgroundMusic();
    void ResumeBackgroundMusic();

    // Plays an effect at the effects volume; the id read as unsigned.
    uint32_t PlayEffect(const std::string& name, bool loop);
    void StopEffect(uint32_t id);
    // Stops every sound of the player, the music included.
    void StopAllEffects();
    bool IsPlayingEffect(int id) const;

    float GetEffectsVolume() const { return effectsVolume; }
    // Applies to the effects played from now on.
    void SetEffectsVolume(float volume) { effectsVolume = volume; }
    float GetBackgroundMusicVolume() const { return backgroundMusicVolume; }
    // Applies to the current music at once.
    void SetBackgroundMusicVolume(float volume);

    // Loads a sound by playing it silently and stopping it at once.
    void PreloadBackgroundMusic(const std::string& name) { preload(name); }
    void PreloadEffect(const std::string& name) { preload(name); }

    int GetCurrentBackgroundMusicID() const { return currentBackgroundMusicId; }

private:
    void preload(const std::string& name) const;
    std::string fullPath(const std::string& name) const { return folderPath + name; }

    std::string folderPath;
    float backgroundMusicVolume = 1.0f;
    float effectsVolume = 1.0f;
    int currentBackgroundMusicId = -1;
};

} // namespace TqFish
