// Info indicators: the edge cursor, the timed danger and warning signs, the
// target sign, and what happens when the record they follow goes away.
#include <vector>

#include "core/angles.h"
#include "core/camera.h"
#include "core/objects.h"
#include "core/parts.h"
#include "player/indicators.h"
#include "player/player.h"
#include "support/world.h"
#include "weapons/weapons_fixture.h"

using Indicators = WeaponWorld;

static void run_all()
{
    for (int i = 0; i < INFO_INDICATOR_COUNT; i++) run_info_indicator(i);
}

static ObjectRecord* spawn_owner(double x, double y)
{
    ObjectRecord* o = spawn_object_simple(192 + 3, 0, -1, -1, 0, 0, 0, 0, 0, 0, x, y);
    o->state = STATE_ACTIVE;
    o->ticks = 10;
    return o;
}

TEST_F(Indicators, BossCursorStaysOnTheEdgeAndVanishesNearItsAnchor)
{
    // Anchor on screen: drawn 32 px back toward the player.
    spawn_info_indicator(INFO_BOSS_CURSOR, 520, player_y - 16, 0, nullptr, nullptr, 0, 0);
    run_all();
    EXPECT_NEAR(info_indicators[0].x, 488, 1e-6);
    EXPECT_EQ(info_indicators[0].angle, 0);

    // Anchor far to the left: on the left edge, on the line from the player.
    spawn_info_indicator(INFO_BOSS_CURSOR, -1000, player_y - 16, 0, nullptr, nullptr, 0, 0);
    // Far up and left: the crossing lies above the field, so the top edge.
    spawn_info_indicator(INFO_BOSS_CURSOR, -100, -2000, 0, nullptr, nullptr, 0, 0);
    // Left and above: on the left edge where the line to the player crosses it.
    spawn_info_indicator(INFO_BOSS_CURSOR, -1000, player_y - 600, 0, nullptr, nullptr, 0, 0);
    run_all();
    EXPECT_NEAR(info_indicators[1].x, 0 + 32, 1e-6);
    EXPECT_NEAR(info_indicators[1].y, player_y - 16, 1e-6);
    // Player's hit circle at (320, 184): the top edge is crossed at x 284.6,
    // the left one at y 42.4; each then 32 px back along the line.
    EXPECT_NEAR(info_indicators[2].x, 290.666, 1e-3);
    EXPECT_NEAR(info_indicators[2].y, 31.423, 1e-3);
    EXPECT_NEAR(info_indicators[3].x, 29.334, 1e-3);
    EXPECT_NEAR(info_indicators[3].y, 55.212, 1e-3);

    player_x = 430;                                  // within 128 px of the first anchor
    run_all();
    EXPECT_EQ(info_indicators[0].state, 0);
    EXPECT_EQ(info_indicators[1].state, 2);
}

// With the view scrolled to (1000, 300)..(1640, 700) and the player's hit
// circle at (1320, 484), a cursor whose anchor lies off the view sits where
// the line from the player to it meets an edge, 32 px back along that line.
TEST_F(Indicators, BossCursorKeepsToEachEdgeOfAScrolledView)
{
    view_offset_x = -1000;
    view_offset_y = -300;
    player_x = 1320;
    player_y = 500;
    struct Row {
        const char* where;
        double anchor_x, anchor_y, x, y;
    } rows[] = {
        {"on the view", 1500, 484, 1468, 484},
        {"right", 3000, 484, 1608, 484},
        {"just past the right edge", 1650, 484, 1608, 484},
        {"just below the bottom", 1320, 710, 1320, 668},
        {"left", -500, 484, 1032, 484},
        {"below", 1320, 3000, 1320, 668},
        {"above", 1320, -3000, 1320, 332},
        {"right and a little below", 1960, 724, 1610.04, 592.76},   // meets the right edge at y 604
        {"below and a little right", 1520, 1284, 1366.24, 668.96},  // meets the bottom at x 1374
        {"right and further below", 1960, 964, 1582.4, 680.8},      // past the corner: the bottom
    };
    for (const Row& r : rows)
        spawn_info_indicator(INFO_BOSS_CURSOR, r.anchor_x, r.anchor_y, 0, nullptr, nullptr, 0, 0);
    run_all();
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        const char* where = rows[i].where;
        // Within half a pixel: the pull follows the line's angle in whole units.
        EXPECT_NEAR(info_indicators[i].x, rows[i].x, 0.5) << "cursor for an anchor " << where;
        EXPECT_NEAR(info_indicators[i].y, rows[i].y, 0.5) << "cursor for an anchor " << where;
    }
}

// A cursor goes once the player (his position, not the hit circle) is less
// than 128 px from its anchor.
TEST_F(Indicators, BossCursorGoesOnceThePlayerIsWithin128PxOfItsAnchor)
{
    struct Row { double dx, dy; bool stays; } rows[] = {
        {127, -16, true},    // 128.004 px away
        {128, 0, true},      // exactly 128
        {127.5, 0, false},
        {120, 0, false},
    };
    for (const Row& r : rows) {
        SetUp();
        spawn_info_indicator(INFO_BOSS_CURSOR, player_x + r.dx, player_y + r.dy, 0, nullptr,
                             nullptr, 0, 0);
        run_all();
        EXPECT_EQ(info_indicators[0].state != 0, r.stays)
            << "cursor with its anchor " << r.dx << ", " << r.dy << " px from the player";
    }
}

// The cursor and the go sign step their four pictures every fourth frame;
// the cursor turns toward its anchor, the go sign keeps its own angle.
TEST_F(Indicators, EdgeSignsStepEveryFourthFrameAndOnlyTheCursorTurns)
{
    spawn_info_indicator(INFO_BOSS_CURSOR, -1000, -1000, 0, nullptr, nullptr, 0, 0);
    spawn_info_indicator(INFO_GO, -1000, -1000, 40, nullptr, nullptr, 0, 0);
    std::vector<int16_t> frames;
    for (int f = 0; f < 9; f++) {
        run_all();
        frames.push_back(info_indicators[0].frame);
    }
    EXPECT_EQ(frames, (std::vector<int16_t>{0, 0, 0, 1, 1, 1, 1, 2, 2})) << "cursor pictures";
    EXPECT_EQ(info_indicators[1].frame, 2) << "go sign picture";
    // From the hit circle at (320, 184): atan(1184 / 1320) is 119.2 steps of
    // 1024 a turn, taken whole, on the left half: 512 + 119.
    EXPECT_EQ(info_indicators[0].angle, 631) << "cursor's turn";
    EXPECT_EQ(info_indicators[1].angle, 40) << "go sign's turn";
}

TEST_F(Indicators, DangerStripBringsAWarningAndBothLastSixtyOneFrames)
{
    spawn_info_indicator(INFO_DANGER, 200, 100, 0, nullptr, nullptr, 0, 0);
    run_all();
    ASSERT_EQ(info_indicators[1].kind, INFO_WARNING);
    EXPECT_EQ(info_indicators[1].x, 172);
    EXPECT_EQ(info_indicators[1].y, 100);
    // The frame (counted from 1) on which each is freed: the strip on its
    // 61st run, the warning, put in on that first run, on its own 61st.
    // Both step their four pictures every fourth frame from picture 0.
    int gone[2] = {-1, -1};
    std::vector<int16_t> pictures[2] = {{info_indicators[0].frame}, {info_indicators[1].frame}};
    for (int frame = 2; frame <= 100 && (gone[0] < 0 || gone[1] < 0); frame++) {
        run_all();
        for (int i = 0; i < 2; i++) {
            if (gone[i] < 0 && info_indicators[i].state == 0) gone[i] = frame;
            if (frame <= 9) pictures[i].push_back(info_indicators[i].frame);
        }
    }
    EXPECT_EQ(gone[0], 61) << "the danger strip's last frame";
    EXPECT_EQ(gone[1], 61) << "the warning's last frame";
    const std::vector<int16_t> stepped = {0, 0, 0, 1, 1, 1, 1, 2, 2};
    EXPECT_EQ(pictures[0], stepped) << "the danger strip's pictures";
    EXPECT_EQ(pictures[1], stepped) << "the warning's pictures";
}

TEST_F(Indicators, TheWarningSitsBesideTheStripOnTheSideItsAngleGives)
{
    struct { int16_t angle; double dx, dy; } cases[] = {
        {0, -28, 0}, {512, 28, 0}, {256, 0, -4}, {768, 0, 4},
    };
    for (auto c : cases) {
        SetUp();
        spawn_info_indicator(INFO_DANGER, 200, 100, c.angle, nullptr, nullptr, 0, 0);
        run_all();
        EXPECT_EQ(info_indicators[0].angle, c.angle);
        ASSERT_EQ(info_indicators[1].kind, INFO_WARNING) << "angle " << c.angle;
        EXPECT_EQ(info_indicators[1].x, 200 + c.dx) << "angle " << c.angle;
        EXPECT_EQ(info_indicators[1].y, 100 + c.dy) << "angle " << c.angle;
    }
    SetUp();
    spawn_info_indicator(INFO_DANGER, 200, 100, 128, nullptr, nullptr, 0, 0);
    run_all();
    EXPECT_EQ(info_indicators[1].state, 0) << "no warning beside a slanted strip";
}

TEST_F(Indicators, FollowersMoveWithTheirOwnerOrTheScreen)
{
    ObjectRecord* owner = spawn_owner(400, 150);
    spawn_info_indicator(INFO_WARNING, 10, -40, 0, owner, nullptr, 1, 1);
    spawn_info_indicator(INFO_WARNING, 50, 60, 0, nullptr, nullptr, 1, 0);
    view_offset_x = -100;
    run_all();
    EXPECT_EQ(info_indicators[0].x, 410);
    EXPECT_EQ(info_indicators[0].y, 110);
    EXPECT_EQ(info_indicators[1].x, 150);            // fixed on the screen
    EXPECT_EQ(info_indicators[1].y, 60);
    owner->x += 5;
    owner->ticks++;
    run_all();
    EXPECT_EQ(info_indicators[0].x, 415);
}

TEST_F(Indicators, FollowerIsFreedWhenItsOwnerIsFreedOrReused)
{
    struct { const char* what; void (*change)(ObjectRecord*); } cases[] = {
        {"freed", [](ObjectRecord* o) { o->state = STATE_FREE; }},
        {"reused by another kind", [](ObjectRecord* o) { o->kind = 9; o->state = STATE_NEW; }},
        {"reused by the same kind",
         [](ObjectRecord* o) { o->ticks = 0; o->state = STATE_NEW; o->x = 9000; }},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ObjectRecord* owner = spawn_owner(400, 150);
        spawn_info_indicator(INFO_DANGER, 0, 0, 1, owner, nullptr, 1, 1);
        spawn_info_indicator(INFO_TARGET, 0, -30, 0, owner, nullptr, 0, 0);
        // Following on one axis only, then on neither (fixed where it was put).
        spawn_info_indicator(INFO_WARNING, 0, 0, 0, owner, nullptr, 1, 0);
        spawn_info_indicator(INFO_WARNING, 0, 0, 0, owner, nullptr, 0, 1);
        spawn_info_indicator(INFO_WARNING, 0, 0, 0, owner, nullptr, 0, 0);
        run_all();
        owner->ticks++;
        run_all();
        for (int i = 0; i < 5; i++) ASSERT_EQ(info_indicators[i].state, 2) << i;
        c.change(owner);
        run_all();
        EXPECT_EQ(info_indicators[0].state, 0);
        EXPECT_EQ(info_indicators[1].state, 0);
        EXPECT_EQ(info_indicators[2].state, 0) << "following on x only";
        EXPECT_EQ(info_indicators[3].state, 0) << "following on y only";
        EXPECT_EQ(info_indicators[4].state, 2) << "a fixed sign outlives its owner";
    }
}

TEST_F(Indicators, TargetSignShowsAfterItsPartHasLivedAndGoesWithTheOwner)
{
    ObjectRecord* owner = spawn_owner(300, 150);
    int32_t index = attach_part(0, 5, 0, 0, 0, nullptr, 0, owner);
    ASSERT_GE(index, 0);
    PartRecord* part = &part_pool[index];
    part->state = STATE_ACTIVE;
    part->x = 400;                                   // right half: frames 0..3
    part->y = 160;
    spawn_info_indicator(INFO_TARGET, 0, -30, 0, owner, part, 0, 0);
    part->ticks = 2;
    run_all();
    EXPECT_EQ(info_indicators[0].frame, -1);         // part too young
    part->ticks = 3;
    run_all();
    EXPECT_EQ(info_indicators[0].x, 400);
    EXPECT_EQ(info_indicators[0].y, 130);
    EXPECT_EQ(info_indicators[0].frame, 0);
    EXPECT_EQ(info_indicators[0].follow_x, 2);

    part->state = STATE_DYING;                       // the part's death keeps it
    run_all();
    EXPECT_EQ(info_indicators[0].state, 2);
    owner->state = STATE_DYING;                      // the owner's takes it
    run_all();
    EXPECT_EQ(info_indicators[0].state, 0);
}

// The sign sits at its offset from the drawn body (its position plus its
// body_dy) of the part, or of the owner without one; it shows once its point
// is within 64 px of the view's sides (16 above or below), with the pictures
// 4..7 on the left half of the view (up to x 320) and 0..3 on the right; its
// 256 px picture is drawn while its point is within 128 px of the view.
TEST_F(Indicators, TargetSignSitsOnTheDrawnBodyAndFacesItsHalfOfTheView)
{
    struct Row {
        const char* what;
        bool on_part;
        double anchor_x, anchor_y, x, y;
        int16_t body_dy;
        double sign_x, sign_y;
        int16_t frame;   // -1: not shown yet
    } rows[] = {
        {"part on the right", true, 6, -30, 400, 160, 5, 406, 135, 0},
        {"owner on the left", false, -6, -30, 200, 150, -4, 194, 116, 4},
        {"part at x 320", true, 0, -30, 320, 160, 0, 320, 130, 4},
        {"part at x 321", true, 0, -30, 321, 160, 0, 321, 130, 0},
        {"part 64 px past the right side", true, 0, -30, 704, 160, 0, 704, 130, 0},
        {"part 65 px past the right side", true, 0, -30, 705, 160, 0, 705, 130, -1},
        {"part with its sign 16 px below the view", true, 0, -30, 400, 446, 0, 400, 416, 0},
        {"part with its sign 17 px below the view", true, 0, -30, 400, 447, 0, 400, 417, -1},
    };
    for (const Row& r : rows) {
        SetUp();
        ObjectRecord* owner = spawn_owner(r.on_part ? 300 : r.x, r.on_part ? 150 : r.y);
        PartRecord* part = nullptr;
        if (r.on_part) {
            part = attached_part(attach_part(0, 5, 0, 0, 0, nullptr, 0, owner));
            ASSERT_NE(part, nullptr) << "the target part was not attached";
            part->state = STATE_ACTIVE;
            part->ticks = 5;
            part->x = r.x;
            part->y = r.y;
            part->body_dy = r.body_dy;
        } else {
            owner->body_dy = r.body_dy;
        }
        spawn_info_indicator(INFO_TARGET, r.anchor_x, r.anchor_y, 0, owner, part, 0, 0);
        run_all();
        EXPECT_EQ(info_indicators[0].x, r.sign_x) << "target sign on a " << r.what;
        EXPECT_EQ(info_indicators[0].y, r.sign_y) << "target sign on a " << r.what;
        EXPECT_EQ(info_indicators[0].frame, r.frame) << "target sign on a " << r.what;
        EXPECT_EQ(info_indicators[0].size, 128) << "target sign's drawing margin";
    }
}

// Shown, its picture steps every fourth frame through the four of its half,
// and it goes after 279 frames.
TEST_F(Indicators, TargetSignStepsEveryFourthFrameAndGoesAfter279)
{
    ObjectRecord* owner = spawn_owner(400, 150);
    spawn_info_indicator(INFO_TARGET, 0, -30, 0, owner, nullptr, 0, 0);
    std::vector<int16_t> frames;
    int shown = 0;
    for (int f = 0; f < 400 && info_indicators[0].state != 0; f++) {
        run_all();
        if (info_indicators[0].state == 0) break;
        shown++;
        if (frames.size() < 16) frames.push_back(info_indicators[0].frame);
    }
    EXPECT_EQ(frames, (std::vector<int16_t>{0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 0, 0}))
        << "target sign pictures";
    EXPECT_EQ(shown, 279) << "frames the target sign is shown";
    EXPECT_EQ(info_indicators[0].state, 0);
}

TEST_F(Indicators, TargetSignIsFreedWhenItsPartIsFreedOrReused)
{
    struct { const char* what; void (*change)(PartRecord*, ObjectRecord*); } cases[] = {
        {"freed", [](PartRecord* p, ObjectRecord*) { p->state = STATE_FREE; }},
        {"reused by another owner", [](PartRecord* p, ObjectRecord* other) { p->owner = other; }},
        {"reused by the same owner", [](PartRecord* p, ObjectRecord*) { p->ticks = 0; }},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ObjectRecord* owner = spawn_owner(300, 150);
        ObjectRecord* other = spawn_owner(100, 150);
        PartRecord* part = attached_part(attach_part(0, 5, 0, 0, 0, nullptr, 0, owner));
        ASSERT_NE(part, nullptr) << "the target part was not attached";
        part->state = STATE_ACTIVE;
        part->ticks = 5;
        spawn_info_indicator(INFO_TARGET, 0, -30, 0, owner, part, 0, 0);
        run_all();
        ASSERT_EQ(info_indicators[0].state, 2);
        c.change(part, other);
        run_all();
        EXPECT_EQ(info_indicators[0].state, 0);
    }
}

TEST_F(Indicators, TheTwentyFifthIsNotShownAndUnknownKindsGo)
{
    for (int i = 0; i < INFO_INDICATOR_COUNT + 1; i++)
        spawn_info_indicator(INFO_WARNING, i, 0, 0, nullptr, nullptr, 0, 0);
    for (int i = 0; i < INFO_INDICATOR_COUNT; i++) EXPECT_EQ(info_indicators[i].x, i);
    SetUp();
    spawn_info_indicator(9, 0, 0, 0, nullptr, nullptr, 0, 0);
    run_all();
    EXPECT_EQ(info_indicators[0].state, 0);
}
