/*
 * Plays the game's clips through an SDL device that calls back for samples on its own thread. Game
 * calls go through an output object to one numbered channel of the shared mixer, and the callback
 * mixes the channels into the device's buffer. Both sides touch the mixer, so game calls lock the
 * device around it. Without a device, the outputs handed out only record what was played.
 */
#include "audio.hpp"

namespace terminus {

// Holds references to the sound card and the recorder, so both must outlive it.
class SdlAudioOutput : public AudioOutput {
public:
    SdlAudioOutput(SdlAudio& audio, int output, AudioRecorder& recorder, std::string prefix)
        : audio_(audio), output_(output), recorder_(recorder), prefix_(std::move(prefix)) {}

    void playOnce(const std::string& clip) override {
        // Noted before the device is locked, with the gain as last set; the callback does not use
        // the recorder.
        recorder_.played.push_back(recordedClip(prefix_, clip, gain_));
        SDL_LockAudioDevice(audio_.device_);
        audio_.mixer_->play(output_, clip);
        SDL_UnlockAudioDevice(audio_.device_);
    }
    void stop() override {
        SDL_LockAudioDevice(audio_.device_);
        audio_.mixer_->stop(output_);
        SDL_UnlockAudioDevice(audio_.device_);
    }
    void setGain(float gain) override {
        gain_ = gain;
        SDL_LockAudioDevice(audio_.device_);
        audio_.mixer_->setGain(output_, gain);
        SDL_UnlockAudioDevice(audio_.device_);
    }
    bool isPlaying() const override {
        SDL_LockAudioDevice(audio_.device_);
        bool playing = audio_.mixer_->isPlaying(output_);
        SDL_UnlockAudioDevice(audio_.device_);
        return playing;
    }

private:
    SdlAudio& audio_;
    int output_;
    AudioRecorder& recorder_;
    std::string prefix_;
    float gain_ = 1;
};

// The device is closed first because its callback uses mixer_, which is destroyed only after this
// body has run.
SdlAudio::~SdlAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("no audio: ") + SDL_GetError();
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    // 1024 samples at 48000 Hz is a buffer of about 21 ms.
    want.samples = 1024;
    want.callback = &SdlAudio::pull;
    want.userdata = this;
    // The clips are made at whatever rate the device runs; SDL converts the rest.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) return std::string("no audio device: ") + SDL_GetError();
    // The device opens paused. The bank and the mixer have to exist before it is unpaused, since
    // pull() uses the mixer without a check.
    bank_ = std::make_unique<SoundBank>(have.freq);
    mixer_ = std::make_unique<Mixer>(*bank_);
    SDL_PauseAudioDevice(device_, 0);
    return "";
}

// Runs on SDL's audio thread with the device locked. The length is in bytes: 4096 of them are 1024
// mono float samples.
void SdlAudio::pull(void* self, Uint8* stream, int length) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->mixer_->mix(reinterpret_cast<float*>(stream), std::size_t(length) / sizeof(float));
}

std::unique_ptr<AudioOutput> SdlAudio::makeOutput(const std::string& prefix, AudioRecorder& recorder) {
    if (!device_) return std::make_unique<RecordingAudioOutput>(recorder, prefix);
    // Adding an output changes the mixer while the callback may already be running.
    SDL_LockAudioDevice(device_);
    int output = mixer_->addOutput(prefix == "long:");
    SDL_UnlockAudioDevice(device_);
    return std::make_unique<SdlAudioOutput>(*this, output, recorder, prefix);
}

} // namespace terminus
