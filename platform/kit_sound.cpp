// Sounds: WAV effects decoded into memory, Ogg Vorbis music streamed from
// its file, and our own mixer on an SDL audio device (stereo, 16-bit,
// 44100 Hz). Without a device the mixer still runs on the clock, so that a
// sound played once ends and a looped one goes on (headless: the virtual
// clock; otherwise the real one).
#include <SDL.h>
#include <alsa/asoundlib.h>
#include <sys/stat.h>
#include <vorbis/vorbisfile.h>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/kit_internal.h"

enum {
    KIT_MAX_SOUNDS = 256,
    KIT_MAX_VOICES = 64,
    KIT_RATE = 44100,
    KIT_STREAM_CHUNK = 4096,      // decoded bytes per read of a stream
    KIT_MAX_STREAM_RATE = 384000, // the highest sample rate a stream may have
    KIT_OGG_OPEN_BYTES = 32 << 20,  // the most an Ogg file's open may read (below)
};

// What the decoder is shown of a track's file: the bytes up to the end of
// its last Ogg page. libvorbisfile looks for the last page backwards from
// the end of the file, and after every 64 KiB step back it scans forward to
// the end again: behind a tail of junk that costs the square of the tail's
// length (16 MB of zeros: seconds; 1 GB: hours), all inside the open. So
// the tail is never shown, and while the file is opened the reader hands
// over at most KIT_OGG_OPEN_BYTES (a track's headers, even with a large
// cover picture among its comments, and its first and last pages take far
// less): a file made to lead that search astray is refused instead of read
// for minutes.
struct KitOggFile {
    FILE* f;
    int64_t pos, end;
    int64_t budget;  // bytes the reader may still hand over; -1 no limit
};

struct KitStream {
    KitOggFile file;  // the decoder's source
    OggVorbis_File vf;
    int channels, rate;
    int16_t pcm[KIT_STREAM_CHUNK];      // stereo frames (at most a chunk of mono)
    int pcm_frames;               // frames in pcm
    uint32_t pos_fp;              // read position in pcm, 16.16 frames
    int ended;                    // the file gave no more data
    int broken;                   // a decoding error other than a hole: never read again
    int first_chunk;              // pcm holds the file's first chunk, read no further
};

struct KitSound {
    uint8_t used;
    uint16_t generation;
    int16_t* samples;             // WAV: stereo frames at KIT_RATE
    int32_t frames;
    KitStream* stream;            // Ogg: one stream, one voice
    int buffers;                  // simultaneous voices, 1..3
    int gain;                     // Q15
};

struct KitVoice {
    int sound;                    // sound index + 1; 0 = free
    int loop;
    int32_t pos;                  // WAV frame position
    uint32_t order;               // start order, to replace the oldest voice
};

static KitSound sounds[KIT_MAX_SOUNDS];
static KitVoice voices[KIT_MAX_VOICES];
static uint32_t voice_order;
static SDL_AudioDeviceID device;
static int audio_headless, audio_subsystem;
static char no_device_reason[200];  // why there is no sound device; "" when there is one
static int64_t clock_ms_last;     // no-device pacing by the real clock
static int64_t advance_rest;      // headless: ms * rate not yet mixed

static int gain_of(int volume) {
    volume = volume < 0 ? 0 : volume > 255 ? 255 : volume;
    return volume * volume * 32768 / (255 * 255);
}

static void lock() {
    if (device) SDL_LockAudioDevice(device);
}
static void unlock() {
    if (device) SDL_UnlockAudioDevice(device);
}

static KitSound* sound_of(int handle, int* index) {
    if (handle <= 0) return nullptr;
    int i = handle & KIT_HANDLE_INDEX_MASK;
    int gen = (handle >> KIT_HANDLE_INDEX_BITS) & KIT_HANDLE_GEN_MASK;
    if (i >= KIT_MAX_SOUNDS || !sounds[i].used || sounds[i].generation != gen) return nullptr;
    if (index) *index = i;
    return &sounds[i];
}

// ---------------------------------------------------------------- streams


static size_t ogg_read(void* ptr, size_t size, size_t n, void* source) {
    KitOggFile* src = (KitOggFile*)source;
    if (size == 0 || src->pos >= src->end) return 0;
    int64_t want = (int64_t)(n < SIZE_MAX / size ? n * size : SIZE_MAX);
    if (want > src->end - src->pos) want = src->end - src->pos;
    if (src->budget >= 0) {
        if (src->budget == 0) {
            errno = EIO;  // libvorbisfile takes a read of 0 with errno set as a failure
            return 0;
        }
        if (want > src->budget) want = src->budget;
        src->budget -= want;
    }
    size_t got = fread(ptr, 1, (size_t)want, src->f);
    src->pos += (int64_t)got;
    return got / size;
}

static int ogg_seek(void* source, ogg_int64_t off, int whence) {
    KitOggFile* src = (KitOggFile*)source;
    int64_t to = whence == SEEK_SET ? off : whence == SEEK_CUR ? src->pos + off : src->end + off;
    if (to < 0 || fseeko(src->f, (off_t)to, SEEK_SET) != 0) return -1;
    src->pos = to;
    return 0;
}

static int ogg_close(void* source) { return fclose(((KitOggFile*)source)->f); }
static long ogg_tell(void* source) { return (long)((KitOggFile*)source)->pos; }

// The end of the last Ogg page of a file of size bytes: the last "OggS"
// (stream version 0) whose header, segment table and body lie inside the
// file; size when there is none (the decoder then refuses the file itself).
static int64_t ogg_data_end(FILE* f, int64_t size) {
    enum { STEP = 64 << 10, HEADER = 27, TABLE = 255 };
    uint8_t* buf = (uint8_t*)malloc(STEP + HEADER + TABLE);
    if (!buf) return size;
    int64_t found = -1;
    for (int64_t hi = size; hi > 0 && found < 0;) {
        int64_t lo = hi > STEP ? hi - STEP : 0;
        // A page starting in [lo, hi) has its header and table in the buffer.
        int64_t stop = hi + HEADER + TABLE < size ? hi + HEADER + TABLE : size;
        size_t len = (size_t)(stop - lo);
        if (fseeko(f, (off_t)lo, SEEK_SET) != 0 || fread(buf, 1, len, f) != len) break;
        for (size_t at = (size_t)(hi - lo); at > 0;) {
            const uint8_t* o = (const uint8_t*)memrchr(buf, 'O', at);
            if (!o) break;
            at = (size_t)(o - buf);
            if (at + HEADER > len || memcmp(o, "OggS", 4) != 0 || o[4] != 0) continue;
            int segments = o[26];
            if (at + HEADER + segments > len) continue;
            int64_t page_end = lo + (int64_t)at + HEADER + segments;
            for (int i = 0; i < segments; i++) page_end += o[HEADER + i];
            if (page_end <= size) {
                found = page_end;
                break;
            }
        }
        hi = lo;
    }
    free(buf);
    return found < 0 ? size : found;
}

static bool stream_fill(KitStream* s);

static KitStream* stream_open(const char* path) {
    FILE* f = kit_fopen(path, "rb");
    if (!f) return nullptr;
    struct stat st;
    KitStream* s = nullptr;
    if (fstat(fileno(f), &st) == 0 && st.st_size >= 0 && st.st_size <= KIT_OGG_MAX_BYTES)
        s = (KitStream*)calloc(1, sizeof(KitStream));
    if (!s) {
        fclose(f);
        return nullptr;
    }
    s->file.f = f;
    s->file.end = ogg_data_end(f, (int64_t)st.st_size);
    s->file.budget = KIT_OGG_OPEN_BYTES;
    ov_callbacks cb = {ogg_read, ogg_seek, ogg_close, ogg_tell};
    if (fseeko(f, 0, SEEK_SET) != 0 || ov_open_callbacks(&s->file, &s->vf, nullptr, 0, cb) != 0) {
        fclose(f);
        free(s);
        return nullptr;
    }
    s->file.budget = -1;
    // The mixer takes rate / 44100 decoded frames for each frame it plays;
    // a damaged header claiming a rate of gigahertz would have it decode
    // for minutes per frame. Rates past any sound hardware's are refused.
    vorbis_info* info = ov_info(&s->vf, -1);
    if (!info || info->channels < 1 || info->rate <= 0 || info->rate > KIT_MAX_STREAM_RATE) {
        ov_clear(&s->vf);
        free(s);
        return nullptr;
    }
    s->channels = info->channels;
    s->rate = (int)info->rate;
    // The decoder is built on the first read (its codebooks take about a
    // play frame's work): that read is made here, while loading, and its
    // chunk kept for the first time the music plays.
    s->first_chunk = stream_fill(s);
    return s;
}

static void stream_rewind(KitStream* s) {
    s->pos_fp = 0;
    s->ended = 0;
    if (s->first_chunk) return;
    if (!s->broken) ov_raw_seek(&s->vf, 0);
    s->pcm_frames = 0;
}

// Refills the decoded chunk; false at the end of the file.
static bool stream_fill(KitStream* s) {
    static char raw[KIT_STREAM_CHUNK];
    int bitstream;
    long got = 0;
    s->first_chunk = 0;
    for (int tries = 0; tries < 8 && got <= 0 && !s->broken; tries++) {
        got = ov_read(&s->vf, raw, sizeof raw, 0, 2, 1, &bitstream);
        if (got == 0) break;
        // A hole (pages lost or damaged) is skipped. Any other error ends
        // the stream for good: after a failed decoder setup, libvorbis
        // would build the next one on the half-made codebooks the failure
        // left (and divide by zero decoding with them).
        if (got < 0 && got != OV_HOLE) s->broken = 1;
    }
    if (got <= 0) {
        s->ended = 1;
        return false;
    }
    vorbis_info* info = ov_info(&s->vf, -1);
    if (info && info->channels >= 1) s->channels = info->channels;
    int in_frames = (int)(got / 2 / s->channels);
    const int16_t* in = (const int16_t*)raw;
    for (int i = 0; i < in_frames; i++) {
        int16_t l = in[i * s->channels];
        int16_t r = s->channels > 1 ? in[i * s->channels + 1] : l;
        s->pcm[i * 2] = l;
        s->pcm[i * 2 + 1] = r;
    }
    s->pcm_frames = in_frames;
    s->pos_fp = 0;
    return true;
}

// ---------------------------------------------------------------- mixing

static inline int16_t clamp16(int32_t v) { return (int16_t)(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

// Adds one voice into acc (stereo int32 frames); false when it ended.
static bool mix_voice(KitVoice* v, int32_t* acc, int frames) {
    KitSound* snd = &sounds[v->sound - 1];
    int g = snd->gain;
    if (snd->stream) {
        KitStream* s = snd->stream;
        uint32_t step = (uint32_t)(((uint64_t)s->rate << 16) / KIT_RATE);
        for (int i = 0; i < frames; i++) {
            while ((int)(s->pos_fp >> 16) >= s->pcm_frames) {
                uint32_t over = s->pos_fp - ((uint32_t)s->pcm_frames << 16);
                if (!stream_fill(s)) {
                    if (!v->loop) return false;
                    stream_rewind(s);
                    if (!stream_fill(s)) return false;
                }
                s->pos_fp = over;
            }
            int k = (int)(s->pos_fp >> 16);
            acc[i * 2] += (s->pcm[k * 2] * g) >> 15;
            acc[i * 2 + 1] += (s->pcm[k * 2 + 1] * g) >> 15;
            s->pos_fp += step;
        }
        return true;
    }
    for (int i = 0; i < frames; i++) {
        if (v->pos >= snd->frames) {
            if (!v->loop || snd->frames == 0) return false;
            v->pos = 0;
        }
        acc[i * 2] += (snd->samples[v->pos * 2] * g) >> 15;
        acc[i * 2 + 1] += (snd->samples[v->pos * 2 + 1] * g) >> 15;
        v->pos++;
    }
    return true;
}

static void mix(int16_t* out, int frames) {
    static int32_t acc[2048 * 2];
    while (frames > 0) {
        int n = frames < 2048 ? frames : 2048;
        memset(acc, 0, sizeof(int32_t) * 2 * n);
        for (int i = 0; i < KIT_MAX_VOICES; i++) {
            if (voices[i].sound && !mix_voice(&voices[i], acc, n)) voices[i].sound = 0;
        }
        if (out) {
            for (int i = 0; i < n * 2; i++) out[i] = clamp16(acc[i]);
            out += n * 2;
        }
        frames -= n;
    }
}

static void audio_callback(void* user, Uint8* stream, int len) {
    mix((int16_t*)stream, len / 4);
}

// alsa-lib writes its own errors to stderr: on a machine without a sound
// card, SDL's look for a device leaves eight lines of them at every start.
// It says nothing here; the game says once that it plays without sound.
static void alsa_says_nothing(const char*, int, const char*, int, const char*, ...) {}

static void note_no_device(const char* why) {
    snprintf(no_device_reason, sizeof no_device_reason, "%s", why && *why ? why : "none found");
    for (char* c = no_device_reason; *c; c++)
        if (*c == '\n' || *c == '\r') *c = ' ';
}

const char* KitGetSoundError() { return no_device_reason; }

int kit_audio_init(int headless) {
    audio_headless = headless;
    advance_rest = 0;
    clock_ms_last = -1;
    device = 0;
    audio_subsystem = 0;
    no_device_reason[0] = 0;
    if (headless) return 0;
    snd_lib_error_set_handler(alsa_says_nothing);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        note_no_device(SDL_GetError());
        return 0;
    }
    audio_subsystem = 1;
    SDL_AudioSpec want = {}, have = {};
    want.freq = KIT_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = audio_callback;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device) SDL_PauseAudioDevice(device, 0);
    else note_no_device(SDL_GetError());
    return 0;
}

void kit_audio_quit() {
    if (device) SDL_CloseAudioDevice(device);
    device = 0;
    if (audio_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_subsystem = 0;
}

void kit_audio_advance(int ms) {
    if (ms <= 0 || device) return;
    advance_rest += (int64_t)ms * KIT_RATE;
    int64_t frames = advance_rest / 1000;
    advance_rest %= 1000;
    while (frames > 0) {
        int n = frames > 1 << 20 ? 1 << 20 : (int)frames;
        mix(nullptr, n);
        frames -= n;
    }
}

// Without a device outside headless mode, the mixer follows the real clock.
void kit_audio_pump() {
    if (device || audio_headless) return;
    using namespace std::chrono;
    int64_t now = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    if (clock_ms_last >= 0 && now > clock_ms_last) kit_audio_advance((int)(now - clock_ms_last));
    clock_ms_last = now;
}

void KitTestMix(int16_t* out, int frames) {
    if (!device && frames > 0) mix(out, frames);
}

// ---------------------------------------------------------------- loading

// SDL allocates each chunk at the length its header claims before reading
// it, so a damaged length would ask for up to 4 GiB. A chunk that claims
// more than the file holds is cut to what is there (SDL reads a short data
// chunk as far as it goes). SDL also reads a file that starts at "WAVE"
// with no RIFF header.
static void clamp_wav_chunks(uint8_t* data, size_t size) {
    size_t pos;
    if (size >= 12 && memcmp(data, "RIFF", 4) == 0 && memcmp(data + 8, "WAVE", 4) == 0) pos = 12;
    else if (size >= 4 && memcmp(data, "WAVE", 4) == 0) pos = 4;
    else return;
    while (pos + 8 <= size) {
        uint8_t* p = data + pos + 4;
        size_t len = (size_t)p[0] | (size_t)p[1] << 8 | (size_t)p[2] << 16 | (size_t)p[3] << 24;
        size_t rest = size - pos - 8;
        if (len > rest) {
            for (int i = 0; i < 4; i++) p[i] = (uint8_t)(rest >> (8 * i));
            return;
        }
        pos += 8 + len + (len & 1);
    }
}

// Reads a WAV into stereo 16-bit frames at the mixer's rate.
static int16_t* load_wav(const char* path, int32_t* frames) {
    size_t size = 0;
    uint8_t* file = kit_read_whole_file(path, KIT_WAV_MAX_BYTES, &size);
    if (!file) return nullptr;
    // A request to end the game is answered between the steps as well: the
    // effect will not be heard.
    if (KitEndRequested()) {
        free(file);
        return nullptr;
    }
    clamp_wav_chunks(file, size);
    SDL_RWops* rw = size <= (size_t)INT32_MAX ? SDL_RWFromConstMem(file, (int)size) : nullptr;
    if (!rw) {
        free(file);
        return nullptr;
    }
    SDL_AudioSpec wav_format;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    SDL_AudioSpec* loaded = SDL_LoadWAV_RW(rw, 1, &wav_format, &buf, &len);
    free(file);
    if (!loaded) return nullptr;
    if (KitEndRequested()) {
        SDL_FreeWAV(buf);
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav_format.format, wav_format.channels, wav_format.freq, AUDIO_S16SYS, 2, KIT_RATE) < 0) {
        SDL_FreeWAV(buf);
        return nullptr;
    }
    // Effects are held whole at the mixer's rate. A tiny file at a rate of a
    // few hertz would grow a thousandfold and past SDL's int lengths: one
    // that needs more than KIT_WAV_MAX_BYTES to convert is refused.
    size_t need = (size_t)len * (cvt.len_mult > 0 ? cvt.len_mult : 1);
    if (need > KIT_WAV_MAX_BYTES) {
        SDL_FreeWAV(buf);
        return nullptr;
    }
    cvt.len = (int)len;
    cvt.buf = (Uint8*)malloc(need + 16);
    if (!cvt.buf) {
        SDL_FreeWAV(buf);
        return nullptr;
    }
    if (len > 0) memcpy(cvt.buf, buf, len);  // an empty data chunk comes without a buffer
    SDL_FreeWAV(buf);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        free(cvt.buf);
        return nullptr;
    }
    int out_len = cvt.needed ? cvt.len_cvt : (int)len;
    *frames = out_len / 4;
    return (int16_t*)cvt.buf;
}

static bool is_ogg(const char* path) {
    size_t n = strlen(path);
    return n >= 4 && SDL_strcasecmp(path + n - 4, ".ogg") == 0;
}

int KitLoadSound(const char* path, int buffers, int not_used) {
    if (!path || KitEndRequested()) return -1;
    int slot = -1;
    for (int i = 0; i < KIT_MAX_SOUNDS; i++) {
        if (!sounds[i].used) {
            slot = i;
            break;
        }
    }
    if (slot < 0) return -1;
    KitSound s = {};
    if (is_ogg(path)) {
        s.stream = stream_open(path);
        if (!s.stream) return -1;
    } else {
        s.samples = load_wav(path, &s.frames);
        if (!s.samples) return -1;
    }
    s.used = 1;
    s.buffers = s.stream ? 1 : buffers < 1 ? 1 : buffers > 3 ? 3 : buffers;
    s.gain = gain_of(255);
    lock();
    s.generation = sounds[slot].generation;
    sounds[slot] = s;
    int handle = kit_make_handle(slot, &sounds[slot].generation);
    unlock();
    return handle;
}

static int active_voices(int index, int* oldest) {
    int count = 0;
    *oldest = -1;
    for (int i = 0; i < KIT_MAX_VOICES; i++) {
        if (voices[i].sound != index + 1) continue;
        count++;
        if (*oldest < 0 || voices[i].order < voices[*oldest].order) *oldest = i;
    }
    return count;
}

int KitPlaySound(int handle, int type, int from_start) {
    int index;
    lock();
    KitSound* snd = sound_of(handle, &index);
    if (!snd) {
        unlock();
        return -1;
    }
    int oldest;
    int count = active_voices(index, &oldest);
    int v = -1;
    if (snd->stream) {
        if (count > 0) v = oldest;
        if (from_start || count == 0) stream_rewind(snd->stream);
    } else if (count >= snd->buffers) {
        v = oldest;  // all buffers busy: the oldest starts again
    }
    for (int i = 0; v < 0 && i < KIT_MAX_VOICES; i++)
        if (!voices[i].sound) v = i;
    if (v >= 0) {
        voices[v].sound = index + 1;
        voices[v].loop = type == KIT_PLAY_LOOP;
        voices[v].pos = 0;
        voices[v].order = ++voice_order;
    }
    unlock();
    return v >= 0 ? 0 : -1;
}

int KitStopSound(int handle) {
    int index;
    lock();
    KitSound* snd = sound_of(handle, &index);
    if (snd) {
        for (int i = 0; i < KIT_MAX_VOICES; i++)
            if (voices[i].sound == index + 1) voices[i].sound = 0;
    }
    unlock();
    return snd ? 0 : -1;
}

int KitIsSoundPlaying(int handle) {
    int index;
    lock();
    KitSound* snd = sound_of(handle, &index);
    int result = -1;
    if (snd) {
        int oldest;
        result = active_voices(index, &oldest) > 0 ? 1 : 0;
    }
    unlock();
    return result;
}

int KitSetSoundVolume(int volume, int handle) {
    lock();
    KitSound* snd = sound_of(handle, nullptr);
    if (snd) snd->gain = gain_of(volume);
    unlock();
    return snd ? 0 : -1;
}

static void free_sound(int index) {
    for (int i = 0; i < KIT_MAX_VOICES; i++)
        if (voices[i].sound == index + 1) voices[i].sound = 0;
    KitSound* s = &sounds[index];
    free(s->samples);
    if (s->stream) {
        ov_clear(&s->stream->vf);
        free(s->stream);
    }
    uint16_t gen = (uint16_t)(s->generation + 1);
    *s = KitSound{};
    s->generation = gen ? gen : 1;
}

int KitDeleteSound(int handle) {
    int index;
    lock();
    KitSound* snd = sound_of(handle, &index);
    if (snd) free_sound(index);
    unlock();
    return snd ? 0 : -1;
}

int KitDeleteAllSounds() {
    lock();
    for (int i = 0; i < KIT_MAX_SOUNDS; i++)
        if (sounds[i].used) free_sound(i);
    unlock();
    return 0;
}
