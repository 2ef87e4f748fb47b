#include <gtest/gtest.h>

#include "core/game_state.h"
#include "core/objects.h"
#include "front/hud.h"
#include "player/indicators.h"
#include "stage3_press/press_fixture.h"
#include "support/hazards_world.h"

namespace {

using Spawners = PressWorks;

int32_t count_kind(int32_t kind)
{
    int32_t n = 0;
    for (int s = OBJECT_LAYER_FIRST[1]; s < OBJECT_LAYER_FIRST[2]; s++)
        if (object_pool[s].state != STATE_FREE && object_pool[s].kind == kind) n++;
    return n;
}

// Variant 1 announces from below and sends two kind-7 enemies, then ends.
TEST_F(Spawners, ArrowsThenTwoEnemies)
{
    ObjectRecord* o = spawn_at(420, 31, 320.0, 200.0, 1);
    update_object(o, 420);
    int32_t arrows_at[2] = {-1, -1}, enemies_at[2] = {-1, -1};
    for (int32_t f = 0; f <= 181 && o->state != STATE_FREE; f++) {
        int32_t arrows = count_indicators(INFO_DANGER), enemies = count_kind(7);
        update_object(o, 420);
        if (count_indicators(INFO_DANGER) > arrows) arrows_at[arrows_at[0] < 0 ? 0 : 1] = f;
        if (count_kind(7) > enemies) enemies_at[enemies_at[0] < 0 ? 0 : 1] = f;
    }
    EXPECT_EQ(arrows_at[0], 0);
    EXPECT_EQ(enemies_at[0], 60);
    EXPECT_EQ(enemies_at[1], 180);
    EXPECT_EQ(o->state, STATE_FREE);
}

// While a trapped message is being typed the spawner's count holds: its
// arrows and enemies come as many frames later as the message was shown.
TEST_F(Spawners, CountHoldsWhileATrappedMessageIsTyped)
{
    constexpr int32_t TYPED_FRAMES = 40;
    ObjectRecord* o = spawn_at(420, 31, 320.0, 200.0, 1);
    update_object(o, 420);
    int32_t enemies_at = -1;
    for (int32_t f = 0; f <= 300 && enemies_at < 0; f++) {
        trapped_text_progress = f >= 10 && f < 10 + TYPED_FRAMES ? f : -64;
        int32_t enemies = count_kind(7);
        update_object(o, 420);
        if (count_kind(7) > enemies) enemies_at = f;
    }
    EXPECT_EQ(enemies_at, 60 + TYPED_FRAMES);
}

}  // namespace
