// One of the three short sounds (decision, cancel, select) that every title
// menu plays: a shared sound, its own instance and its volume.
#pragma once

#include <memory>

class GqSoundEffect;
class GqSoundInstance;

inline constexpr const char* kMenuDecisionSound = "Data/Sound/TitleScene/KeySound/decision.wav";
inline constexpr const char* kMenuCancelSound = "Data/Sound/TitleScene/KeySound/cancel.wav";
inline constexpr const char* kMenuSelectSound = "Data/Sound/TitleScene/KeySound/select.wav";
inline constexpr float kMenuSoundVolume = 0.3f;

struct MenuSound {
    // Takes the sound from the resource cache and makes a plain (not 3D)
    // instance at the volume.
    void Load(const char* path);
    // From the beginning, also when it is still playing.
    void Play() const;

    std::shared_ptr<GqSoundEffect> effect;
    std::shared_ptr<GqSoundInstance> instance;
    float volume = kMenuSoundVolume;
};
