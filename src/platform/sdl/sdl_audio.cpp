#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <cstdio>
#include <unordered_map>

namespace platform {

namespace {

struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};

struct Channel {
    std::string name;
    int priority = 0;
};

// ALSA tells every step of a failed open on standard error, through an error handler of its own that SDL
// does not reach (SDL loads the library itself, at run time). While the device is opened, the same library
// gets a handler that keeps quiet; what failed is then said once, by the game.
class QuietAlsa {
public:
    using Handler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
    QuietAlsa() {
#ifdef __linux__  // ALSA is Linux's; elsewhere (the browser) there is no library to load
        library_ = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
#endif
        if (!library_) return;
        setHandler_ = reinterpret_cast<int (*)(Handler)>(::dlsym(library_, "snd_lib_error_set_handler"));
        if (setHandler_) setHandler_(&silent);
    }
    ~QuietAlsa() {
        if (setHandler_) setHandler_(nullptr);  // ALSA's own again
        if (library_) ::dlclose(library_);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    static void silent(const char*, int, const char*, int, const char*, ...) {}
    void* library_ = nullptr;
    int (*setHandler_)(Handler) = nullptr;
};

}  // namespace

struct MixerAudio::Impl {
    bool open = false;
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks;  // null: failed to load
    Channel channels[channelCount];

    bool busy(int channel) const { return Mix_Playing(channel) != 0; }

    Mix_Chunk* chunk(const std::string& file) {
        auto it = chunks.find(file);
        if (it == chunks.end()) {
            std::unique_ptr<Mix_Chunk, ChunkDeleter> loaded(Mix_LoadWAV(file.c_str()));
            if (!loaded) std::fprintf(stderr, "starreef: cannot load sound %s: %s\n", file.c_str(), Mix_GetError());
            it = chunks.emplace(file, std::move(loaded)).first;
        }
        return it->second.get();
    }
};

MixerAudio::MixerAudio() : impl_(std::make_unique<Impl>()) {
    // Without SDL's audio there is no device to open; whoever started SDL has said why.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return;
    int opened = -1;
    {
        QuietAlsa quiet;
        opened = Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024);
    }
    if (opened != 0) {
        std::fprintf(stderr, "starreef: playing without sound: no sound device could be opened (%s)\n", Mix_GetError());
        return;
    }
    impl_->open = true;
    Mix_AllocateChannels(channelCount);
}

MixerAudio::~MixerAudio() {
    if (!impl_->open) return;
    Mix_HaltChannel(-1);
    impl_->chunks.clear();
    Mix_CloseAudio();
}

bool MixerAudio::deviceOpen() const { return impl_->open; }

void MixerAudio::play(const std::string& name, const std::string& file, int priority, bool loop) {
    if (!impl_->open) return;
    Mix_Chunk* chunk = impl_->chunk(file);
    if (!chunk) return;
    int channel = -1;
    for (int i = 0; i < channelCount && channel < 0; ++i)
        if (!impl_->busy(i)) channel = i;
    if (channel < 0) {
        int lowest = -1;
        for (int i = 0; i < channelCount; ++i)
            if (lowest < 0 || impl_->channels[i].priority < impl_->channels[lowest].priority) lowest = i;
        if (impl_->channels[lowest].priority >= priority) return;  // nothing less important to give way
        Mix_HaltChannel(lowest);
        channel = lowest;
    }
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return;
    impl_->channels[channel] = Channel{name, priority};
}

void MixerAudio::stop(const std::string& name) {
    if (!impl_->open) return;
    for (int i = 0; i < channelCount; ++i)
        if (impl_->channels[i].name == name && impl_->busy(i)) Mix_HaltChannel(i);
}

void MixerAudio::stopAll() {
    if (impl_->open) Mix_HaltChannel(-1);
}

bool MixerAudio::isPlaying(const std::string& name) const {
    if (!impl_->open) return false;
    for (int i = 0; i < channelCount; ++i)
        if (impl_->channels[i].name == name && impl_->busy(i)) return true;
    return false;
}

}  // namespace platform
