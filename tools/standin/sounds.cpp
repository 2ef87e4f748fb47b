// Stand-in sounds: walks the game's own sound tables (the common effect
// slots, the area effect table and the music tracks) and writes every file
// they name. Effects are short tones or noise bursts as 16-bit PCM WAV, each
// file with its own pitch, sweep and length so that they are told apart by
// ear; music is a few seconds of a looping bass and arpeggio figure per
// track, encoded as Ogg Vorbis at a low quality so that writing is fast.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "front/sound.h"
#include "tools/standin/standin.h"

namespace {

constexpr int RATE = 22050;
constexpr double TWO_PI = 6.283185307179586;

uint32_t hash_of(const std::string &s)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// A small deterministic noise source (xorshift), -1..1.
struct Noise {
    uint32_t state;
    double next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (double)(state & 0xffff) / 32767.5 - 1.0;
    }
};

int16_t to_sample(double v)
{
    v = v < -1.0 ? -1.0 : v > 1.0 ? 1.0 : v;
    return (int16_t)lrint(v * 32000.0);
}

// Where a game path ("data/...") lands under the data folder; the folder
// is made on the way.
bool target_path(const char *data_dir, const std::string &game_path, std::string *file)
{
    const std::string prefix = "data/";
    std::string rest = game_path.compare(0, prefix.size(), prefix) == 0
                           ? game_path.substr(prefix.size()) : game_path;
    *file = std::string(data_dir) + "/" + rest;
    std::string folder = file->substr(0, file->rfind('/'));
    return standin_make_folder(folder.c_str());
}

// ---------------------------------------------------------------- effects

bool write_wav(const std::string &file, const std::vector<int16_t> &pcm)
{
    FILE *f = fopen(file.c_str(), "wb");
    if (!f) return false;
    std::vector<uint8_t> out;
    auto u32 = [&out](uint32_t v) { for (int i = 0; i < 4; i++) out.push_back((uint8_t)(v >> (8 * i))); };
    auto u16 = [&out](uint16_t v) { out.push_back((uint8_t)v); out.push_back((uint8_t)(v >> 8)); };
    uint32_t data = (uint32_t)pcm.size() * 2;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    u32(36 + data);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);                         // PCM
    u16(1);                         // mono
    u32(RATE);
    u32(RATE * 2);
    u16(2);
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(data);
    for (int16_t s : pcm) u16((uint16_t)s);
    bool ok = fwrite(out.data(), 1, out.size(), f) == out.size();
    return fclose(f) == 0 && ok;
}

// Crashes, blasts and quakes are noise bursts; everything else a tone.
bool sounds_like_noise(const std::string &path)
{
    static const char *const words[] = {"baku", "death", "bokan", "quake", "kabehoukai",
                                        "kuzure", "houkai", "don", "hit", "down", "landing",
                                        "walk", "fire", "jet", "vernia", "shotgun"};
    for (const char *w : words)
        if (path.find(w) != std::string::npos) return true;
    return false;
}

// One effect: its pitch, sweep, length and timbre all follow from its path.
std::vector<int16_t> make_effect(const std::string &path)
{
    uint32_t h = hash_of(path);
    bool noise = sounds_like_noise(path);
    double seconds = noise ? 0.15 + (h % 7) * 0.05 : 0.06 + (h % 9) * 0.03;
    double f0 = 180.0 + (h >> 4) % 1400;
    double sweep = 0.4 + ((h >> 12) % 17) * 0.1;       // end pitch / start pitch
    bool square = ((h >> 20) & 1) != 0;
    int n = (int)(seconds * RATE);
    std::vector<int16_t> pcm(n);
    Noise rng{h | 1};
    double phase = 0.0, low = 0.0;
    double smooth = 0.05 + ((h >> 24) % 8) * 0.08;      // noise colour
    for (int i = 0; i < n; i++) {
        double t = (double)i / n;
        double env = (1.0 - t) * (1.0 - t) * (i < 64 ? i / 64.0 : 1.0);
        double f = f0 * pow(sweep, t);
        phase += f / RATE;
        phase -= floor(phase);
        double tone = square ? (phase < 0.5 ? 0.6 : -0.6) : sin(TWO_PI * phase);
        double v;
        if (noise) {
            low += (rng.next() - low) * smooth;
            v = low * 2.0 + tone * 0.25;
        } else {
            v = tone;
        }
        pcm[i] = to_sample(v * env * 0.7);
    }
    return pcm;
}

// ---------------------------------------------------------------- music

double note_hz(int semitones_from_a220) { return 220.0 * pow(2.0, semitones_from_a220 / 12.0); }

// A bar-long figure per beat: a bass note and two arpeggio notes, each
// dying away within its own span, so the end joins the start without a
// click when the track loops.
std::vector<float> make_music(int track, int layer, double seconds)
{
    static const int progressions[4][4] = {{0, -4, -2, -7}, {0, 3, -2, 5},
                                           {0, -5, -3, -4}, {0, 2, -2, 3}};
    const int *prog = progressions[(track + layer) % 4];
    int root = (track * 5 + layer * 7) % 12 - 6;
    double beat = 60.0 / (108.0 + (track * 7 + layer * 11) % 48);
    int n = (int)(seconds * RATE);
    int beat_frames = (int)(beat * RATE);
    int beats = n / beat_frames;
    n = beats * beat_frames;                           // a whole number of beats
    std::vector<float> pcm(n, 0.0f);
    static const int chord[3] = {0, 3, 7};
    for (int b = 0; b < beats; b++) {
        int chord_root = root + prog[(b / 4) % 4];
        int start = b * beat_frames;
        // Bass on the beat, two arpeggio eighths after it.
        struct Note { int offset, length, semis; double amp, shape; } notes[3] = {
            {0, beat_frames, chord_root - 12, 0.45, 0.0},
            {0, beat_frames / 2, chord_root + 12 + chord[b % 3], 0.22, 1.0},
            {beat_frames / 2, beat_frames / 2, chord_root + 12 + chord[(b + 1) % 3], 0.22, 1.0},
        };
        for (const Note &nt : notes) {
            double f = note_hz(nt.semis);
            for (int i = 0; i < nt.length; i++) {
                double t = (double)i / nt.length;
                double env = (1.0 - t) * (i < 32 ? i / 32.0 : 1.0);
                double ph = TWO_PI * f * i / RATE;
                double v = nt.shape > 0 ? sin(ph) + 0.3 * sin(2 * ph) : sin(ph);
                pcm[start + nt.offset + i] += (float)(v * env * nt.amp);
            }
        }
    }
    return pcm;
}

bool write_ogg(const std::string &file, const std::vector<float> &pcm, int serial)
{
    FILE *f = fopen(file.c_str(), "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, RATE, 0.0f) != 0) {
        vorbis_info_clear(&vi);
        fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    ogg_page og;
    ogg_packet op, op_comment, op_code;
    bool ok = true;
    auto put_page = [&]() {
        ok = fwrite(og.header, 1, og.header_len, f) == (size_t)og.header_len && ok;
        ok = fwrite(og.body, 1, og.body_len, f) == (size_t)og.body_len && ok;
    };

    vorbis_analysis_headerout(&vd, &vc, &op, &op_comment, &op_code);
    ogg_stream_packetin(&os, &op);
    ogg_stream_packetin(&os, &op_comment);
    ogg_stream_packetin(&os, &op_code);
    while (ogg_stream_flush(&os, &og) != 0) put_page();

    const int chunk = 1024;
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        int count = (int)std::min<size_t>(chunk, pcm.size() - pos);
        if (count > 0) {
            float **buf = vorbis_analysis_buffer(&vd, count);
            memcpy(buf[0], pcm.data() + pos, sizeof(float) * count);
            pos += count;
        }
        vorbis_analysis_wrote(&vd, count);           // 0 marks the end
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op) == 1) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) {
                    put_page();
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        if (count == 0 && !eos) {
            // Everything was handed over; flush whatever is left.
            while (ogg_stream_flush(&os, &og) != 0) put_page();
            eos = true;
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return fclose(f) == 0 && ok;
}

}  // namespace

bool standin_write_sounds(const char *data_dir)
{
    bool ok = true;
    std::set<std::string> done;
    auto fail = [&ok](const std::string &file) {
        fprintf(stderr, "make_standin_data: cannot write %s\n", file.c_str());
        ok = false;
    };
    auto effect = [&](const char *path) {
        if (!path || !done.insert(path).second) return;
        std::string file;
        if (!target_path(data_dir, path, &file) || !write_wav(file, make_effect(path))) fail(file);
    };
    for (const char *path : se_common_files) effect(path);
    for (const AreaSoundRow &row : area_sound_table)
        for (const char *path : row.files) effect(path);

    for (int t = 0; t < MUSIC_TRACK_COUNT; t++) {
        for (int l = 0; l < MUSIC_LAYERS; l++) {
            const char *path = music_tracks[t].files[l];
            if (!path || !done.insert(path).second) continue;
            // Looped layers last a few seconds; once-played ones (title,
            // intro, game over, ending) a little less.
            double seconds = music_tracks[t].play_types[l] == 3 ? 4.0 : 3.0;
            std::string file;
            if (!target_path(data_dir, path, &file) ||
                !write_ogg(file, make_music(t, l, seconds), t * MUSIC_LAYERS + l + 1))
                fail(file);
        }
    }
    return ok;
}
