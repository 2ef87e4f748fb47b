// Sound effects: the 56 slots (common, walls and gates, area-specific), the
// request flags with their cooldowns, the once-per-frame service and volumes.
#include <cstring>

#include "front/sound.h"
#include "platform/kit.h"

static constexpr int SE_KIT_BUFFERS = 3;

bool sound_handle_playing(int32_t handle)
{
    return KitIsSoundPlaying(handle) == 1;
}

// Stops the slot's sound when it plays, deletes it and empties the slot.
static void free_se_slot(int32_t slot)
{
    if (sound_handle_playing(se_handles[slot])) KitStopSound(se_handles[slot]);
    KitDeleteSound(se_handles[slot]);
    se_handles[slot] = 0;
}

// The row of the area sound table that serves an area, or null.
static const AreaSoundRow* area_sound_row(int32_t area)
{
    for (const AreaSoundRow& row : area_sound_table) {
        for (int8_t a : row.areas) {
            if (a == 0) break;
            if (a == area) return &row;
        }
    }
    return nullptr;
}

void load_common_sounds()
{
    for (int i = 0; i < SE_COMMON_COUNT; i++) {
        se_handles[i] = KitLoadSound(se_common_files[i], SE_KIT_BUFFERS, -1);
        se_volume_scale[i] = 100;
    }
    apply_se_volume(0, 0);
}

void load_area_sounds(int32_t area)
{
    release_area_sounds();
    for (int i = SE_AREA_FIRST; i < SE_SLOT_COUNT; i++) se_volume_scale[i] = 100;
    const AreaSoundRow* row = area_sound_row(area);
    for (int k = 0; row && k < SE_AREA_COUNT; k++) {
        if (!row->files[k]) continue;
        se_handles[SE_AREA_FIRST + k] = KitLoadSound(row->files[k], SE_KIT_BUFFERS, -1);
        se_volume_scale[SE_AREA_FIRST + k] = row->percent[k];
    }
    apply_se_volume(SE_AREA_FIRST, 0);
}

void release_area_sounds()
{
    for (int i = SE_AREA_FIRST; i < SE_SLOT_COUNT; i++) free_se_slot(i);
}

void release_sounds()
{
    for (int i = 0; i < SE_SLOT_COUNT; i++) free_se_slot(i);
    for (int l = 0; l < MUSIC_LAYERS; l++) {
        if (sound_handle_playing(music_handles[l])) KitStopSound(music_handles[l]);
        KitDeleteSound(music_handles[l]);
        music_handles[l] = 0;
    }
    music_layer = -1;
    KitDeleteAllSounds();
}

void request_se(int32_t index)
{
    if (se_volume == 0 || (uint32_t)index >= SE_SLOT_COUNT) return;
    if (se_handles[index] == 0 || se_cooldowns[index] != 0) return;
    se_requests[index] = 1;
    se_cooldowns[index] = SE_COOLDOWN;
}

void (*se_play_trace)(int32_t slot, bool looped);

// Every effect the game plays starts here, once or looped.
static void play_se_slot(int32_t slot, bool looped)
{
    KitPlaySound(se_handles[slot], looped ? KIT_PLAY_LOOP : KIT_PLAY_BACK, 1);
    if (se_play_trace) se_play_trace(slot, looped);
}

// A new play of an effect cuts its previous one off.
void service_sound()
{
    for (int i = 0; i < SE_SLOT_COUNT; i++) {
        if (se_requests[i] == 1 && se_volume > 0) {
            if (sound_handle_playing(se_handles[i])) KitStopSound(se_handles[i]);
            play_se_slot(i, false);
        }
        if (se_cooldowns[i] > 0) se_cooldowns[i]--;
    }
    memset(se_requests, 0, sizeof se_requests);
}

bool is_se_playing(int32_t index)
{
    if ((uint32_t)index >= SE_SLOT_COUNT || se_handles[index] == 0) return false;
    return sound_handle_playing(se_handles[index]);
}

void stop_se(int32_t index)
{
    if (is_se_playing(index)) KitStopSound(se_handles[index]);
}

void stop_all_se()
{
    for (int i = 0; i < SE_SLOT_COUNT; i++) stop_se(i);
}

void start_sound_loop(int32_t index)
{
    if (se_volume == 0 || (uint32_t)index >= SE_SLOT_COUNT || se_handles[index] == 0) return;
    if (!is_se_playing(index)) play_se_slot(index, true);
}

void stop_sound_loop(int32_t index)
{
    if (se_volume != 0) stop_se(index);
}

// The percentage is replaced by the effective one (percent of the option),
// so callers set the percentages (or ask for a reset) before each call.
void apply_se_volume(int32_t first, uint8_t reset)
{
    if ((uint32_t)first >= SE_SLOT_COUNT) return;
    for (int i = first; i < SE_SLOT_COUNT; i++) {
        if (reset == 1) se_volume_scale[i] = 100;
        se_volume_scale[i] = (int16_t)(se_volume_scale[i] * se_volume / 100);
        KitSetSoundVolume(se_volume_scale[i] * 255 / 100, se_handles[i]);
    }
}
