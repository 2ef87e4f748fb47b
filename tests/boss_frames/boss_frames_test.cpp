// Golden frames of the boss fights, one in each stage: a chosen-area run of
// the whole program (headless, on the stand-in data, from a new game's state
// loaded on the title) plays the boss area with the scripted player, and one
// busy frame of the fight (the boss, its bullets and their explosions on
// screen) is compared exactly with tests/boss_frames/golden/<name>.txt and
// <name>.png (see tests/support/golden.h). The run ends at that frame.
//
// The area's own tactic is set aside for a step that only takes the frame:
// the scripted player plays as usual (walks on and fires at the nearest
// enemy), which meets each of these bosses well before the frame. The play
// is the same every time, so the frame is too.
//
// To regenerate after an intended change of the game's picture or play:
//   UPDATE_GOLDEN=1 build/<yours>/tests/test_boss_frames
// and look at the pictures before committing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bullets.h"
#include "core/objects.h"
#include "platform/kit.h"
#include "play_run.h"
#include "play_tactics.h"
#include "tests/support/golden.h"

namespace {

struct BossFrame {
    const char* name;
    int area;
    int32_t boss_kind;   // the boss's object kind, active in the frame
    int32_t play_frame;  // the frame of the area's play that is taken
};

constexpr BossFrame BOSS_FRAMES[] = {
    {"area09_spider_boss", 9, 25, 410},
    {"area21_hopping_boss", 21, 24, 640},
    {"area32_spinning_boss", 32, 25, 1200},
    {"area39_war_machine", 39, 24, 820},
};

void PrintTo(const BossFrame& f, std::ostream* out) { *out << f.name; }

// What the step saw in the frame it took.
struct TakenFrame {
    const BossFrame* wanted;
    int32_t frames_played;
    bool taken;
    bool boss_active;
    int32_t bullets;
    std::vector<uint32_t> pixels;  // 640 x 480, row after row
};
TakenFrame taken;

bool take_frame_step()
{
    if (++taken.frames_played != taken.wanted->play_frame) return false;
    taken.pixels = golden_back_buffer();
    for (const ObjectRecord& o : object_pool)
        if (o.state == STATE_ACTIVE && o.kind == taken.wanted->boss_kind) taken.boss_active = true;
    for (const EnemyBulletRecord& b : enemy_bullet_pool) taken.bullets += b.state == 2;
    taken.taken = true;
    KitTestQuit();
    return false;
}

class BossFrames : public ::testing::TestWithParam<BossFrame> {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(make_template_data()); }
    static void TearDownTestSuite() { remove_template_data(); }
};

TEST_P(BossFrames, BusyFrameOfTheFightIsTheGoldenOne)
{
    const BossFrame& f = GetParam();
    taken = TakenFrame{};
    taken.wanted = &f;
    static AreaTactic tactic;
    tactic = AreaTactic{f.area, nullptr, nullptr, nullptr, take_frame_step, 0};
    TacticRegistration registration(tactic);

    PlayRecord r = run_areas(0, f.area, f.area);
    ASSERT_TRUE(taken.taken) << f.name << ": the play of area " << f.area << " ended after "
                             << taken.frames_played << " frames, before frame " << f.play_frame
                             << (r.failure.empty() ? "" : ": ") << r.failure;
    EXPECT_TRUE(taken.boss_active) << f.name << ": the boss (object kind " << f.boss_kind
                                   << ") is not active in frame " << f.play_frame;
    EXPECT_GT(taken.bullets, 0) << f.name << ": no enemy bullet in frame " << f.play_frame;
    expect_golden_picture(tests_source_dir() / "boss_frames" / "golden", f.name,
                          taken.pixels.data(), GOLDEN_WIDTH);
}

INSTANTIATE_TEST_SUITE_P(OneInEachStage, BossFrames, ::testing::ValuesIn(BOSS_FRAMES),
                         [](const ::testing::TestParamInfo<BossFrame>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
