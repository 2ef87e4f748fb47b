// Music: one track of up to three layers, of which one plays; the last-boss
// track hands its once-played intro over to its looping main layer, and the
// main layer can be faded out for the end of the final fight.
#include "front/sound.h"
#include "platform/kit.h"

static constexpr int MUSIC_KIT_BUFFERS = 3;

static int32_t music_base_volume()
{
    return music_volume * 255 / 100;
}

void apply_music_volume()
{
    for (int l = 0; l < MUSIC_LAYERS; l++) KitSetSoundVolume(music_base_volume(), music_handles[l]);
}

// Loads nothing for a negative track: that only silences and frees the
// music loaded before. Nothing starts playing here.
void load_music_track(int32_t track)
{
    for (int l = 0; l < MUSIC_LAYERS; l++) music_layer_volume[l] = 255;
    if (music_volume == 0 || track >= MUSIC_TRACK_COUNT || track == music_track) return;
    for (int l = 0; l < MUSIC_LAYERS; l++) {
        if (sound_handle_playing(music_handles[l])) KitStopSound(music_handles[l]);
        KitDeleteSound(music_handles[l]);
        music_handles[l] = 0;
        music_play_modes[l] = -1;
    }
    music_track = -1;
    if (track >= 0) {
        const MusicTrack& t = music_tracks[track];
        for (int l = 0; l < MUSIC_LAYERS; l++) {
            if (!t.files[l]) continue;
            music_handles[l] = KitLoadSound(t.files[l], MUSIC_KIT_BUFFERS, -1);
            music_play_modes[l] = t.play_types[l];
        }
    }
    apply_music_volume();
    music_track = (int16_t)track;
    music_layer = -1;
}

// Starts a layer unless it is the one playing. Called every frame of play
// with music_request; the last-boss intro, once it has ended, gives way to
// the looping main layer in the same call, so the intro never restarts.
void play_music_layer(int32_t layer)
{
    if (music_volume == 0 || (uint32_t)layer >= MUSIC_LAYERS) return;
    if (music_track == MUSIC_LAST_BOSS && music_layer == 0 &&
        !sound_handle_playing(music_handles[0]) && layer == 0) {
        music_request = 1;
        layer = 1;
    }
    if (layer == music_layer) return;
    if (music_layer >= 0 && music_layer < MUSIC_LAYERS && music_play_modes[music_layer] >= 0 &&
        sound_handle_playing(music_handles[music_layer]))
        KitStopSound(music_handles[music_layer]);
    if (music_play_modes[layer] >= 0) KitPlaySound(music_handles[layer], music_play_modes[layer], 1);
    music_layer = (int16_t)layer;
}

void stop_music()
{
    if (music_volume == 0) return;
    if (music_layer >= 0 && music_layer < MUSIC_LAYERS &&
        sound_handle_playing(music_handles[music_layer]))
        KitStopSound(music_handles[music_layer]);
    music_layer = -1;
    music_request = -1;
}

// Layer 1 follows its fade level: one step a frame toward 0 while the final
// fade is on, full otherwise.
void update_music_fader()
{
    int16_t& level = music_layer_volume[1];
    if (final_music_fade == 1) {
        if (level > 0) level--;
        else if (level < 0) level++;
    } else {
        level = 255;
    }
    KitSetSoundVolume(music_base_volume() * level / 255, music_handles[1]);
}
