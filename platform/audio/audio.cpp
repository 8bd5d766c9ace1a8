#include "platform/audio/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "platform/audio/detail/test_state.h"
#include "platform/audio/testing.h"
#include "platform/audio/wav_decoder.h"
#include "platform/system.h"

namespace platform::audio::detail {

// One device with its context, and every buffer and source made on it, so
// that closing the engine can free them before the device goes. Without a
// device the engine is silent: nothing reaches the library, and the clock
// counts the frames a loopback device would have rendered.
struct Context {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // loopback only
    std::set<ALuint> sources;
    std::set<ALuint> buffers;
    std::vector<float> scratch;
    std::uint64_t silentClock = 0;

    bool IsSilent() const { return device == nullptr; }

    Context() = default;
    // A copy would delete the same sources, buffers and device a second time.
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The order matters: OpenAL refuses to delete a buffer still attached to a source, and a
    // device cannot be closed while it has a context. The null checks let this also clean up after
    // an opening that failed halfway.
    ~Context() {
        if (context != nullptr) {
            for (ALuint source : sources) {
                alSourceStop(source);
                alDeleteSources(1, &source);
            }
            for (ALuint buffer : buffers) alDeleteBuffers(1, &buffer);
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device != nullptr) alcCloseDevice(device);
    }
};

struct Buffer {
    std::weak_ptr<Context> context;
    ALuint id = 0;
    // What a silent engine needs to know when a voice of it ends.
    std::int64_t frames = 0;
    int rate = 0;

    ~Buffer() {
        auto owner = context.lock();
        if (owner && !owner->IsSilent()) {
            alDeleteBuffers(1, &id);
            owner->buffers.erase(id);
        }
    }
};

}  // namespace platform::audio::detail

namespace platform::audio {

using detail::Context;

namespace {

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// OpenAL Soft reports a missing sound card on standard error, and so does the
// ALSA library it tries; the game logs nothing, so both are told to keep
// quiet. A level the user set in ALSOFT_LOGLEVEL still holds. The variable is
// set before any thread of the library's can read it.
void QuietLibraryLog() { setenv("ALSOFT_LOGLEVEL", "0", 0); }

void QuietAlsaReports() {
    alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback");  // loads the backends
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (alsa == nullptr) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set != nullptr) set(&IgnoreAlsaError);
    dlclose(alsa);
}

// OpenAL Soft gives a context 256 sources unless asked for more, and every
// voice of the game holds one from its creation: a bomb launcher alone holds
// 101. The most crowded floor the spawning allows holds 144 launchers, about
// 14,600 voices with the doors, the scene and the player; a source that is
// not asked for costs nothing.
constexpr ALCint kMonoSources = 16384;
constexpr ALCint kStereoSources = 64;

std::shared_ptr<Context> OpenOutputDevice() {
    auto context = std::make_shared<Context>();
    context->device = alcOpenDevice(nullptr);
    if (context->device == nullptr) return nullptr;
    const ALCint attributes[] = {ALC_MONO_SOURCES, kMonoSources, ALC_STEREO_SOURCES, kStereoSources, 0};
    context->context = alcCreateContext(context->device, attributes);
    if (context->context == nullptr) return nullptr;
    return context;
}

std::shared_ptr<Context> OpenLoopbackDevice() {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return nullptr;
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (openLoopback == nullptr || isSupported == nullptr || render == nullptr) return nullptr;

    auto context = std::make_shared<Context>();
    context->device = openLoopback(nullptr);
    if (context->device == nullptr) return nullptr;
    if (isSupported(context->device, testing::kLoopbackRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) !=
        ALC_TRUE) {
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,     ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,            testing::kLoopbackRate,
                                 ALC_MONO_SOURCES,         kMonoSources,
                                 ALC_STEREO_SOURCES,       kStereoSources,
                                 0};
    context->context = alcCreateContext(context->device, attributes);
    if (context->context == nullptr) return nullptr;
    context->renderSamples = render;
    context->scratch.resize(testing::kFramesPerUpdate * testing::kLoopbackChannels);
    return context;
}

// The output device, else the loopback device; null when neither opens.
std::shared_ptr<Context> OpenDevice(bool forceLoopback) {
    static std::once_flag quieted;
    std::call_once(quieted, &QuietAlsaReports);
    detail::WaitWhileDeviceOpenBlocked();
    std::shared_ptr<Context> context;
    if (!forceLoopback) context = OpenOutputDevice();
    if (!context) context = OpenLoopbackDevice();
    return context;
}

// A device open handed to a thread of its own: a sound system that never
// answers (a JACK server's lock left by a dead client, for one) then holds
// that thread only. Once the caller stops waiting, the open is abandoned, and
// a device that still comes is closed on that thread without ever being used.
struct DeviceOpening {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool abandoned = false;
    std::shared_ptr<Context> context;
};

struct DeviceOpeningTask {
    detail::DeviceOpenInProgress underWay;  // first in, so that it ends last
    std::shared_ptr<DeviceOpening> opening;
    bool forceLoopback = false;
};

void RunDeviceOpening(DeviceOpening& opening, bool forceLoopback) {
    std::shared_ptr<Context> context = OpenDevice(forceLoopback);
    std::unique_lock lock(opening.mutex);
    if (opening.abandoned) {
        lock.unlock();
        context.reset();  // closes the late device here, outside the lock
        return;
    }
    opening.context = std::move(context);
    opening.done = true;
    opening.finished.notify_one();
}

void* RunDeviceOpeningTask(void* argument) {
    std::unique_ptr<DeviceOpeningTask> task(static_cast<DeviceOpeningTask*>(argument));
    RunDeviceOpening(*task->opening, task->forceLoopback);
    return nullptr;
}

// A detached thread: nothing ever waits for its end, not even the exit.
bool StartDeviceOpening(const std::shared_ptr<DeviceOpening>& opening, bool forceLoopback) {
    auto task = std::make_unique<DeviceOpeningTask>();
    task->opening = opening;
    task->forceLoopback = forceLoopback;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    const bool started = pthread_create(&thread, &attributes, &RunDeviceOpeningTask, task.get()) == 0;
    pthread_attr_destroy(&attributes);
    if (started) task.release();  // the thread's own now
    return started;
}

// The context of the device opened within the bound (null when none opened),
// or nothing when the bound passed first. Without a thread to spare, the
// open runs here and is waited for as it always was.
std::optional<std::shared_ptr<Context>> OpenDeviceWithin(std::chrono::milliseconds bound,
                                                         bool forceLoopback) {
    auto opening = std::make_shared<DeviceOpening>();
    if (!StartDeviceOpening(opening, forceLoopback)) RunDeviceOpening(*opening, forceLoopback);
    std::unique_lock lock(opening->mutex);
    if (!opening->finished.wait_for(lock, bound, [&] { return opening->done; })) {
        opening->abandoned = true;
        return std::nullopt;
    }
    return std::move(opening->context);
}

bool IsConnected(ALCdevice* device) {
    // Without this extension a lost device cannot be noticed, so it counts as connected.
    if (alcIsExtensionPresent(device, "ALC_EXT_disconnect") != ALC_TRUE) return true;
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
    return connected == ALC_TRUE;
}

}  // namespace

Engine::Engine(std::shared_ptr<Context> context) : context(std::move(context)) {}

Engine::~Engine() = default;

std::unique_ptr<Engine> Engine::Create() {
    auto& test = detail::Test();
    if (test.failEngine) return nullptr;
    QuietLibraryLog();
    std::optional<std::shared_ptr<Context>> opened =
        OpenDeviceWithin(kDeviceOpenBound, test.forceLoopback);
    // The library may be stuck for good: a silent engine makes no call into it.
    if (!opened) return std::unique_ptr<Engine>(new Engine(std::make_shared<Context>()));
    std::shared_ptr<Context> context = std::move(*opened);
    if (!context || alcMakeContextCurrent(context->context) != ALC_TRUE) return nullptr;
    // The game's voices are flat: no distance, no panning.
    alDistanceModel(AL_NONE);
    return std::unique_ptr<Engine>(new Engine(std::move(context)));
}

bool Engine::Update() {
    if (context->IsSilent()) {
        context->silentClock += testing::kFramesPerUpdate;
        return true;
    }
    if (context->renderSamples == nullptr) return IsConnected(context->device);
    context->renderSamples(context->device, context->scratch.data(), testing::kFramesPerUpdate);
    auto& test = detail::Test();
    if (test.capture) {
        test.rendered.insert(test.rendered.end(), context->scratch.begin(),
                             context->scratch.end());
    }
    return true;
}

bool Engine::HasOutputDevice() const {
    return !context->IsSilent() && context->renderSamples == nullptr;
}

Sound::Sound(std::shared_ptr<detail::Buffer> buffer) : buffer(std::move(buffer)) {}

Sound::~Sound() = default;

std::unique_ptr<Sound> Sound::LoadWav(const Engine& engine, std::u16string_view path) {
    const std::optional<detail::Pcm16> pcm = detail::DecodeWavFile(WideToUtf8(path));
    if (!pcm) return nullptr;
    auto buffer = std::make_shared<detail::Buffer>();
    buffer->context = engine.context;
    buffer->frames = static_cast<std::int64_t>(pcm->samples.size()) / pcm->channels;
    buffer->rate = pcm->rate;
    if (engine.context->IsSilent()) return std::unique_ptr<Sound>(new Sound(std::move(buffer)));

    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    const ALenum format = pcm->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto bytes = static_cast<ALsizei>(pcm->samples.size() * sizeof(std::int16_t));
    alBufferData(id, format, pcm->samples.data(), bytes, pcm->rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        return nullptr;
    }
    engine.context->buffers.insert(id);
    buffer->id = id;
    return std::unique_ptr<Sound>(new Sound(std::move(buffer)));
}

Voice::Voice(std::weak_ptr<Context> context, std::shared_ptr<detail::Buffer> buffer,
             unsigned int source)
    : context(std::move(context)), buffer(std::move(buffer)), source(source) {}

std::unique_ptr<Voice> Voice::Create(const Sound& sound) {
    std::shared_ptr<Context> owner = sound.buffer->context.lock();
    if (!owner) return nullptr;
    if (owner->IsSilent()) return std::unique_ptr<Voice>(new Voice(owner, sound.buffer, 0));
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(sound.buffer->id));
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    owner->sources.insert(source);
    return std::unique_ptr<Voice>(new Voice(owner, sound.buffer, source));
}

Voice::~Voice() {
    auto owner = context.lock();
    if (owner && !owner->IsSilent()) {
        alSourceStop(source);
        alDeleteSources(1, &source);
        owner->sources.erase(source);
    }
}

// A silent voice keeps its place in the sound as the loopback device would
// play it: the engine's frames since the last change, at the voice's pitch.
double Voice::SilentPosition(const Context& owner) const {
    const auto elapsed = static_cast<double>(owner.silentClock - silent.since);
    return silent.position + elapsed * silent.pitch * buffer->rate / testing::kLoopbackRate;
}

void Voice::Play(bool loop) {
    auto owner = context.lock();
    if (!owner) return;
    if (owner->IsSilent()) {
        silent.playing = true;
        silent.loop = loop;
        silent.position = 0.0;
        silent.since = owner->silentClock;
        return;
    }
    alSourceRewind(source);  // stops it if it was playing
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
}

void Voice::Stop() {
    auto owner = context.lock();
    if (!owner) return;
    if (owner->IsSilent()) {
        silent.playing = false;
        return;
    }
    alSourceStop(source);
}

void Voice::SetVolume(float volume) {
    auto owner = context.lock();
    if (!owner || owner->IsSilent()) return;
    alSourcef(source, AL_GAIN, volume);
}

void Voice::SetPitch(float octaves) {
    auto owner = context.lock();
    if (!owner) return;
    const float ratio = std::exp2(std::clamp(octaves, -1.0f, 1.0f));
    if (owner->IsSilent()) {
        silent.position = SilentPosition(*owner);
        silent.since = owner->silentClock;
        silent.pitch = ratio;
        return;
    }
    alSourcef(source, AL_PITCH, ratio);
}

bool Voice::IsPlaying() const {
    auto owner = context.lock();
    if (!owner) return false;
    if (owner->IsSilent()) {
        return silent.playing &&
               (silent.loop || SilentPosition(*owner) < static_cast<double>(buffer->frames));
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace platform::audio
