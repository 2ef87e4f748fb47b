#include <gtest/gtest.h>

#include <vector>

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

// Variant 1 announces from below at counts 0 and 120 and sends a kind-7
// enemy at 60 and 180, then ends.
TEST_F(Spawners, ArrowsThenTwoEnemies)
{
    ObjectRecord* o = spawn_at(420, 31, 320.0, 200.0, 1);
    update_object(o, 420);
    std::vector<int32_t> arrows_at, enemies_at;
    for (int32_t f = 0; f <= 200 && o->state != STATE_FREE; f++) {
        int32_t arrows = count_indicators(INFO_DANGER), enemies = count_kind(7);
        update_object(o, 420);
        if (count_indicators(INFO_DANGER) > arrows) arrows_at.push_back(f);
        if (count_kind(7) > enemies) enemies_at.push_back(f);
    }
    EXPECT_EQ(arrows_at, (std::vector<int32_t>{0, 120}));
    EXPECT_EQ(enemies_at, (std::vector<int32_t>{60, 180}));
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
