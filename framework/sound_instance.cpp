/*
 * Forwards playback calls to the instance's voice, if it has one, and fixes the order in which
 * voice and sound data are let go.
 */
#include "framework/sound_instance.h"

#include "framework/audio_manager.h"
#include "framework/sound_effect.h"

// The voice goes first: the sound's data must outlive every voice playing it.
GqSoundInstance::~GqSoundInstance() {
    voice.reset();
    sound.reset();
}

void GqSoundInstance::Play(bool loop, bool keepAlive) {
    if (!voice) return;
    voice->Stop();
    voice->Play(loop);
    // Needs the instance to be owned by a shared_ptr, which CreateInstance ensures.
    if (keepAlive) GqAudioManager::GetInstance()->AddPlaying(shared_from_this());
}

void GqSoundInstance::Stop() {
    if (voice) voice->Stop();
}

void GqSoundInstance::SetVolume(float volume) {
    if (voice) voice->SetVolume(volume);
}

void GqSoundInstance::SetPitch(float octaves) {
    if (voice) voice->SetPitch(octaves);
}

bool GqSoundInstance::IsPlaying() const { return voice && voice->IsPlaying(); }
