/*
 * Opens the OpenAL output of the process, hands out buffers and sources from it and, on a loopback
 * device, renders the sound on request. The constructor tries the speakers if asked to and turns
 * to the loopback when either their device or their context fails; only then does Mix do anything.
 * BufferOf and NewSource record what they create, so that the destructor can delete it while the
 * context still exists.
 */
#include "engine/audio/AudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace lumo {

struct AudioDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

namespace {

std::string AlcError(ALCdevice* device) {
    const ALCenum error = alcGetError(device);
    return error == ALC_NO_ERROR ? "no error reported" : alcGetString(device, error);
}

}  // namespace

// Generations count up from 1, so 0 never names a device. current is set last, once the context is
// in use, so Current does not hand out a half-opened device.
AudioDevice::AudioDevice(AudioOutput output, const std::string& outputName)
    : handles(std::make_unique<Handles>()), generation(++opened) {
    LUMO_CHECK(!current, "audio: a second audio device was opened while one exists");
    if (output == AudioOutput::Speakers) {
        const std::string label =
            outputName.empty() ? "the default output" : "'" + outputName + "'";
        handles->device = alcOpenDevice(outputName.empty() ? nullptr : outputName.c_str());
        if (handles->device) {
            handles->context = alcCreateContext(handles->device, nullptr);
            if (!handles->context) {
                // The error is asked of the device, so it has to be read before the device is
                // closed.
                Log::Warning("audio: " + label + " gave no context (" + AlcError(handles->device) +
                             "); mixing into a loopback device");
                alcCloseDevice(handles->device);
                handles->device = nullptr;
            }
        } else {
            Log::Warning("audio: " + label + " did not open; mixing into a loopback device");
        }
    }
    // Still no context means that the loopback was asked for or that the speakers failed above.
    if (!handles->context) {
        loopback = true;
        handles->device = alcLoopbackOpenDeviceSOFT(nullptr);
        LUMO_CHECK(handles->device, "audio: OpenAL Soft's loopback device did not open");
        // Stereo at a fixed rate, no head-related filtering: the mix tests read is plain panning.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     MIX_FREQUENCY,
                                     ALC_HRTF_SOFT,
                                     ALC_FALSE,
                                     0};
        handles->context = alcCreateContext(handles->device, attributes);
        if (!handles->context) {
            const std::string error = AlcError(handles->device);
            alcCloseDevice(handles->device);
            Fail("audio: the loopback device gave no context (" + error + ")");
        }
        // Two floats per frame, left and right.
        mix.resize(static_cast<std::size_t>(MIX_CAPACITY) * 2);
    }
    alcMakeContextCurrent(handles->context);
    current = this;
}

AudioDevice::~AudioDevice() {
    alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
    for (auto& [clip, upload] : uploads) alDeleteBuffers(1, &upload.buffer);
    // OpenAL does not destroy a context that is still current, nor close a device that still has
    // one, which fixes the order of these three calls.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(handles->context);
    alcCloseDevice(handles->device);
    current = nullptr;
}

void AudioDevice::Mix(double seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (!loopback || !(seconds > 0.0)) return;
    const double frames = carriedFrames + seconds * MIX_FREQUENCY;
    auto remaining = static_cast<std::size_t>(std::floor(frames));
    // Without the carry, short steps would lose time. Mixing 0.0101 s is 484.8 frames: 484 are
    // rendered and 0.8 is kept, so the next such call comes to 485.6 and renders 485.
    carriedFrames = frames - static_cast<double>(remaining);
    mixedSamples = std::min<std::size_t>(remaining, MIX_CAPACITY) * 2;
    // What LastMix will not hold is mixed too, so that every source moves on by as much.
    while (remaining > 0) {
        // Puts the odd-sized piece before the last pass, so that the final pass fills the buffer
        // with the newest full second. 108000 frames go as 48000, 12000 and 48000; each pass
        // writes from the start of mix.
        const std::size_t beyond = remaining > MIX_CAPACITY ? remaining - MIX_CAPACITY : remaining;
        const std::size_t now = std::min<std::size_t>(beyond, MIX_CAPACITY);
        alcRenderSamplesSOFT(handles->device, mix.data(), static_cast<ALCsizei>(now));
        remaining -= now;
    }
}

unsigned AudioDevice::BufferOf(const std::shared_ptr<const AudioClip>& clip) {
    // Creates an empty entry for a new clip, where buffer 0 means not uploaded yet. A failed
    // upload erases the entry again, so a later call starts afresh.
    Upload& upload = uploads[clip.get()];
    if (upload.buffer) return upload.buffer;
    // Drops any error left by earlier calls, so that the check below reports on this upload alone.
    alGetError();
    alGenBuffers(1, &upload.buffer);
    const std::vector<std::int16_t>& samples = clip->Samples();
    alBufferData(upload.buffer, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip->Frequency());
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        alDeleteBuffers(1, &upload.buffer);
        uploads.erase(clip.get());
        Fail("audio clip '" + clip->Name() + "' did not upload: " + alGetString(error));
    }
    // The map is keyed by address. Holding the clip keeps that address taken, so no later clip can
    // be created there and be given this buffer.
    upload.clip = clip;
    return upload.buffer;
}

unsigned AudioDevice::NewSource(const std::string& owner) {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR)
        Fail("audio source on '" + owner + "': no OpenAL source (" + alGetString(error) + ")");
    // Recorded only after the error check, so the list holds just the names that OpenAL really
    // gave out.
    sources.push_back(source);
    return source;
}

void AudioDevice::DeleteSource(unsigned source) {
    alDeleteSources(1, &source);
    // Struck from the list too, or the destructor would pass a name that is already deleted.
    sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
}

}  // namespace lumo
