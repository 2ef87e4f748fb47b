// How a set-1 heavy walker's body lets its two guns take turns: the burst
// gun's command, copied by the body each frame, cancels a lob volley.
#include <gtest/gtest.h>

#include "core/bullets.h"
#include "standard_heavy/heavy_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"

class HeavyGunTurns : public HeavyWorld {};

TEST_F(HeavyGunTurns, BurstGunStartCancelsTheLobVolley)
{
    for (bool burst_starts : {false, true}) {
        SCOPED_TRACE(burst_starts);
        SetUp();
        use_set(1, 14);
        put_player(600.0, 48);   // looking away: the shield stays down
        ObjectRecord* o = spawn_heavy(200, 14, 5);
        PartRecord* burst = heavy_list_part(o, false, 2);
        PartRecord* lob = heavy_list_part(o, true, 1);

        int32_t frame = 0;
        for (; lob->aux_s1 == 0 && frame < 800; frame++) {
            o->phase = 0;   // the lob gun's turn
            burst->aux_s1 = 0;
            run_object(o, 1);
        }
        ASSERT_GT(lob->aux_s1, 0) << "no lob volley started";
        if (burst_starts) burst->aux_s1 = 1;
        run_object(o, 1);
        if (burst_starts) {
            EXPECT_NE(o->counter_c, 0);
            EXPECT_EQ(lob->aux_s1, 0);
        }
        for (int32_t i = 0; i < 40 && (burst_starts || lob->aux_s1 != 0); i++) {
            if (burst_starts) burst->aux_s1 = 1;   // the burst gun keeps firing
            run_object(o, 1);
        }
        EXPECT_EQ(count_bullets(10), burst_starts ? 0 : 3);
    }
}
