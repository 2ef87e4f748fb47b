// The image lists of areas 22 to 43 (see images_areas1.cpp for the rows).
#include "front/image_steps.h"

// Each row names a type tag (IT_ENEMY, IT_PART, IT_BULLET or IT_EFFECT), a kind number and a
// second number, then a sheet path. img_tiles rows add two counts and two sizes, and img_none rows
// mark kinds with no picture. The six stage23 sheets (fire, bak00 to bak04) fill 0 to 5 of enemy
// kind 27 here, while area 23 files the same six under kind 24. A kind number therefore only has
// meaning inside its own area's list.
static constexpr ImageStep area22_images[] = {
    img_whole(IT_ENEMY, 27, 0, "enemy/stage23/fire"),
    img_whole(IT_ENEMY, 27, 1, "enemy/stage23/bak00"),
    img_whole(IT_ENEMY, 27, 2, "enemy/stage23/bak01"),
    img_whole(IT_ENEMY, 27, 3, "enemy/stage23/bak02"),
    img_whole(IT_ENEMY, 27, 4, "enemy/stage23/bak03"),
    img_whole(IT_ENEMY, 27, 5, "enemy/stage23/bak04"),
    img_whole(IT_ENEMY, 28, 0, "enemy/stage22/boss"),
    img_whole(IT_PART, 24, 0, "enemy/stage22/parts_00"),
    img_whole(IT_PART, 25, 0, "enemy/stage22/parts_01"),
    img_whole(IT_PART, 26, 0, "enemy/stage22/parts_02"),
    img_whole(IT_PART, 27, 0, "enemy/stage22/parts_03"),
    img_tiles(IT_PART, 28, 0, "enemy/stage22/parts_04", 1, 2, 128, 48),
    img_tiles(IT_PART, 29, 0, "enemy/stage22/parts_05", 2, 2, 128, 128),
    img_tiles(IT_PART, 30, 0, "enemy/stage22/week", 2, 2, 128, 128),
    img_whole(IT_PART, 31, 0, "enemy/stage22/boss_death"),
    img_tiles(IT_BULLET, 16, 0, "bullet/stage22/b16", 4, 3, 32, 32),
    img_none(IT_ENEMY, 24),  // floor section: the map's tiles draw it
    img_none(IT_ENEMY, 25),  // tentacle boss's controller
    img_none(IT_ENEMY, 26),  // tentacle arm: its parts draw it
};

// teki25 (1, 4) starts at slot 0 and teki25_2 at slot 4. The slot numbers leave room for the
// product of a sheet's two counts (1 × 4 = 4) before the next sheet of the same kind. The second
// sheet swaps the counts and sizes: (4, 1, 32, 96) against (1, 4, 96, 32). A new tiled sheet
// placed after another should keep this same spacing.
static constexpr ImageStep area23_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/stage23/fire"),
    img_whole(IT_ENEMY, 24, 1, "enemy/stage23/bak00"),
    img_whole(IT_ENEMY, 24, 2, "enemy/stage23/bak01"),
    img_whole(IT_ENEMY, 24, 3, "enemy/stage23/bak02"),
    img_whole(IT_ENEMY, 24, 4, "enemy/stage23/bak03"),
    img_whole(IT_ENEMY, 24, 5, "enemy/stage23/bak04"),
    img_tiles(IT_ENEMY, 25, 0, "enemy/stage23/teki25", 1, 4, 96, 32),
    img_tiles(IT_ENEMY, 25, 4, "enemy/stage23/teki25_2", 4, 1, 32, 96),
};

// hahen1 and hahen2 share enemy kind 29. hahen1 (3, 2) starts at 0, so hahen2 starts at 3 × 2 = 6,
// while hahen3 gets its own kind 30 at slot 0. The bokan, bokan2 and lift rows reuse stage01
// sheets, and area 36 lists them with the same kinds and slots (enemy 24, enemy 25 and part 24).
static constexpr ImageStep area24_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/stage01/bokan"),
    img_whole(IT_ENEMY, 25, 0, "enemy/stage01/bokan2"),
    img_whole(IT_ENEMY, 27, 0, "enemy/stage23/fire"),
    img_whole(IT_ENEMY, 27, 1, "enemy/stage23/bak00"),
    img_whole(IT_ENEMY, 27, 2, "enemy/stage23/bak01"),
    img_whole(IT_ENEMY, 27, 3, "enemy/stage23/bak02"),
    img_whole(IT_ENEMY, 27, 4, "enemy/stage23/bak03"),
    img_whole(IT_ENEMY, 27, 5, "enemy/stage23/bak04"),
    img_whole(IT_ENEMY, 28, 0, "enemy/stage24/yousai"),
    img_tiles(IT_ENEMY, 29, 0, "enemy/stage24/hahen1", 3, 2, 96, 96),
    img_tiles(IT_ENEMY, 29, 6, "enemy/stage24/hahen2", 3, 2, 64, 64),
    img_tiles(IT_ENEMY, 30, 0, "enemy/stage24/hahen3", 3, 2, 48, 48),
    img_whole(IT_PART, 24, 0, "enemy/stage01/lift"),
    img_none(IT_ENEMY, 26),  // lift controller: unseen
    img_none(IT_PART, 25),   // carrier leg: this area's carriers carry none
};

// The three tiled bullet kinds (16 to 18) draw from bullet/standard3 sheets instead of a stage
// folder, and "jiki/booster" fills enemy kind 24. A row's folder therefore need not match its type
// tag. teki27 (3, 4) gives 12 tiles at 128 × 128, twice the 6 of teki28 and teki29 (3, 2 each).
static constexpr ImageStep area25_images[] = {
    img_whole(IT_ENEMY, 24, 0, "jiki/booster"),
    img_whole(IT_ENEMY, 25, 0, "enemy/stage25/bokan"),
    img_whole(IT_ENEMY, 26, 0, "enemy/stage25/agano"),
    img_tiles(IT_ENEMY, 27, 0, "enemy/stage25/teki27", 3, 4, 128, 128),
    img_tiles(IT_ENEMY, 28, 0, "enemy/stage25/teki28", 3, 2, 96, 96),
    img_tiles(IT_ENEMY, 29, 0, "enemy/stage25/teki29", 3, 2, 64, 64),
    img_whole(IT_ENEMY, 30, 0, "enemy/stage25/teki30"),
    img_tiles(IT_PART, 24, 0, "enemy/stage25/jet", 2, 2, 128, 64),
    img_whole(IT_PART, 25, 0, "enemy/stage25/missile_parts"),
    img_whole(IT_PART, 26, 0, "enemy/stage25/part30_0"),
    img_whole(IT_PART, 27, 0, "enemy/stage25/part30_1"),
    img_tiles(IT_BULLET, 16, 0, "bullet/standard3/b_real_small3", 4, 3, 80, 48),
    img_tiles(IT_BULLET, 17, 0, "bullet/standard3/b3_3", 4, 3, 112, 64),
    img_tiles(IT_BULLET, 18, 0, "bullet/standard3/b10_3", 4, 3, 32, 32),
};

// Part kind 24 takes five single sheets, arm_part0 to arm_part4, at slots 0 to 4, one slot per
// img_whole row. kabehoukai starts at slot 1 of enemy kind 26, so no row of that kind starts at 0.
// kabe_houkai and kabe_houkai2 sit under separate kinds 28 and 29 here, both at slot 0.
static constexpr ImageStep area26_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/stage26/arm"),
    img_tiles(IT_ENEMY, 25, 0, "enemy/stage26/hatch", 1, 2, 176, 32),
    img_tiles(IT_ENEMY, 26, 1, "enemy/stage26/kabehoukai", 1, 2, 192, 64),
    img_whole(IT_ENEMY, 27, 0, "enemy/standard3/gate_aga"),
    img_tiles(IT_ENEMY, 28, 0, "enemy/stage26/kabe_houkai", 1, 2, 96, 96),
    img_tiles(IT_ENEMY, 29, 0, "enemy/stage26/kabe_houkai2", 1, 2, 160, 96),
    img_whole(IT_PART, 24, 0, "enemy/stage26/arm_part0"),
    img_whole(IT_PART, 24, 1, "enemy/stage26/arm_part1"),
    img_whole(IT_PART, 24, 2, "enemy/stage26/arm_part2"),
    img_whole(IT_PART, 24, 3, "enemy/stage26/arm_part3"),
    img_whole(IT_PART, 24, 4, "enemy/stage26/arm_part4"),
    img_whole(IT_PART, 25, 0, "enemy/stage26/tora"),
    img_tiles(IT_PART, 27, 0, "enemy/stage26/boss1", 2, 2, 80, 112),
    img_none(IT_PART, 26),  // beam port: unseen
};

// Enemy kinds 24 and 26 both list the same hikouki sheet with identical counts and sizes, so two
// kinds can share one sheet. The two kabe_houkai sheets from area 26 come back under one kind, 30.
// They sit at slots 0 and 2, the second starting just past the 1 × 2 of the first. Part 24's
// engine at 0, followed by jet (1, 4) from 1, is the same pair that areas 29 and 30 use.
static constexpr ImageStep area27_images[] = {
    img_tiles(IT_ENEMY, 24, 0, "enemy/stage29/hikouki", 1, 2, 256, 96),
    img_whole(IT_ENEMY, 25, 0, "enemy/stage23/fire"),
    img_whole(IT_ENEMY, 25, 1, "enemy/stage23/bak00"),
    img_whole(IT_ENEMY, 25, 2, "enemy/stage23/bak01"),
    img_whole(IT_ENEMY, 25, 3, "enemy/stage23/bak02"),
    img_whole(IT_ENEMY, 25, 4, "enemy/stage23/bak03"),
    img_whole(IT_ENEMY, 25, 5, "enemy/stage23/bak04"),
    img_tiles(IT_ENEMY, 26, 0, "enemy/stage29/hikouki", 1, 2, 256, 96),
    img_tiles(IT_ENEMY, 30, 0, "enemy/stage26/kabe_houkai", 1, 2, 96, 96),
    img_tiles(IT_ENEMY, 30, 2, "enemy/stage26/kabe_houkai2", 1, 2, 160, 96),
    img_whole(IT_PART, 24, 0, "enemy/stage29/engine"),
    img_tiles(IT_PART, 24, 1, "enemy/stage29/jet", 1, 4, 256, 64),
    img_none(IT_ENEMY, 28),  // enemy spawner
    img_none(IT_ENEMY, 29),  // heavy spider spawner
};

// bos29_jet appears twice under part 27, at slots 0 and 4, with identical counts and sizes,
// matching its 1 × 4 spacing. Part 24 packs agano_jet (4, 1) from 0 and hikouki_jet (1, 4) from 4
// in the same way. effect/bakkaabe (3, 4, 256 × 256) is shared with areas 35 and 43 under
// different enemy kinds.
static constexpr ImageStep area28_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/stage28/agano"),
    img_tiles(IT_ENEMY, 27, 0, "enemy/stage28/hikouki", 1, 2, 56, 24),
    img_tiles(IT_ENEMY, 28, 0, "enemy/stage28/agano_zangai", 2, 1, 256, 128),
    img_tiles(IT_ENEMY, 29, 0, "effect/bakkaabe", 3, 4, 256, 256),
    img_whole(IT_ENEMY, 30, 0, "enemy/stage28/bos29"),
    img_tiles(IT_PART, 24, 0, "enemy/stage28/agano_jet", 4, 1, 48, 64),
    img_tiles(IT_PART, 24, 4, "enemy/stage28/hikouki_jet", 1, 4, 96, 16),
    img_whole(IT_PART, 26, 0, "enemy/stage28/hatch"),
    img_tiles(IT_PART, 27, 0, "enemy/stage28/bos29_jet", 1, 4, 64, 16),
    img_tiles(IT_PART, 27, 4, "enemy/stage28/bos29_jet", 1, 4, 64, 16),
    img_tiles(IT_BULLET, 16, 0, "bullet/standard3/b3_3", 4, 3, 112, 64),
    img_none(IT_ENEMY, 25),  // beam turret: unseen
    img_none(IT_ENEMY, 26),  // ground gun: unseen
    img_none(IT_PART, 25),   // beam turret's gun: unseen
};

// Bullet kinds 17 and 18 list the same b16 sheet at 37 × 37, the only odd size in this list. week
// (2, 2) here is 96 × 64. The week sheets of areas 22, 35 and 42 are square: 128, 64 and 96.
static constexpr ImageStep area29_images[] = {
    img_tiles(IT_ENEMY, 24, 0, "enemy/stage29/hikouki", 1, 2, 256, 96),
    img_whole(IT_PART, 24, 0, "enemy/stage29/engine"),
    img_tiles(IT_PART, 24, 1, "enemy/stage29/jet", 1, 4, 256, 64),
    img_whole(IT_PART, 25, 0, "enemy/stage29/bossbody"),
    img_whole(IT_PART, 26, 0, "enemy/stage29/bosspats01"),
    img_whole(IT_PART, 27, 0, "enemy/stage29/bosspats02"),
    img_whole(IT_PART, 28, 0, "enemy/stage29/bosspats03"),
    img_whole(IT_PART, 29, 0, "enemy/stage29/bossjet"),
    img_tiles(IT_PART, 30, 0, "enemy/stage29/boss_hou1", 1, 2, 128, 64),
    img_tiles(IT_PART, 31, 0, "enemy/stage29/boss_hou2", 1, 2, 64, 32),
    img_tiles(IT_PART, 32, 0, "enemy/stage29/week", 2, 2, 96, 64),
    img_tiles(IT_BULLET, 16, 0, "bullet/standard3/b11_3", 4, 3, 128, 96),
    img_tiles(IT_BULLET, 17, 0, "bullet/standard3/b16", 4, 3, 37, 37),
    img_tiles(IT_BULLET, 18, 0, "bullet/standard3/b16", 4, 3, 37, 37),
    img_none(IT_ENEMY, 25),  // flying fortress: its parts draw it
};

// Part kind 25 takes its tiles from a bullet folder sheet, b11_3. It uses the same counts and
// sizes (4, 3, 128, 96) that area 29 gives bullet kind 16, so one sheet can back a part in one
// area and a bullet in another. The other three picture rows repeat area 29's hikouki, engine and
// jet rows unchanged.
static constexpr ImageStep area30_images[] = {
    img_tiles(IT_ENEMY, 24, 0, "enemy/stage29/hikouki", 1, 2, 256, 96),
    img_whole(IT_PART, 24, 0, "enemy/stage29/engine"),
    img_tiles(IT_PART, 24, 1, "enemy/stage29/jet", 1, 4, 256, 64),
    img_tiles(IT_PART, 25, 0, "bullet/standard3/b11_3", 4, 3, 128, 96),
    img_none(IT_ENEMY, 25),  // arrow spawner
};

// The kinds of the press works (areas 31 and 33 run the same routines) that
// draw nothing.
static constexpr ImageStep press_works_unseen[] = {
    img_none(IT_ENEMY, 24),  // conveyor belts: their segments (part 24) draw them
    img_none(IT_ENEMY, 25),
    img_none(IT_ENEMY, 26),
    img_none(IT_ENEMY, 27),
    img_none(IT_ENEMY, 30),  // flame nozzle: unseen
    img_none(IT_ENEMY, 31),  // arrow spawner
};

// Only area 31's pictured kinds are here; area31_images below is built from this array together
// with press_works_unseen. belt (1, 8) fills part 24 from slot 0 and belt2 (8, 1) starts at 8. It
// uses the same counts turned around, with 64 × 16 becoming 16 × 64. Area 33 repeats every row
// with stage33 paths instead of stage31.
static constexpr ImageStep area31_pictures[] = {
    img_whole(IT_ENEMY, 28, 0, "enemy/stage31/press_bou"),
    img_whole(IT_ENEMY, 28, 1, "enemy/stage31/press"),
    img_tiles(IT_ENEMY, 29, 0, "enemy/stage31/hidden", 4, 1, 32, 96),
    img_tiles(IT_PART, 24, 0, "enemy/stage31/belt", 1, 8, 64, 16),
    img_tiles(IT_PART, 24, 8, "enemy/stage31/belt2", 8, 1, 16, 64),
    img_tiles(IT_PART, 25, 0, "enemy/stage31/dodai", 3, 1, 96, 64),
    img_whole(IT_PART, 26, 0, "enemy/stage31/hiddenpart"),
};
// joined_image_steps combines this area's pictures with the shared press_works_unseen rows, so any
// change to press_works_unseen reaches both area 31 and area 33. The result is constexpr auto, so
// its type comes from joined_image_steps. It is passed to checked_image_list the same way as the
// plain arrays.
static constexpr auto area31_images = joined_image_steps(area31_pictures, press_works_unseen);

// Bullet kinds 16 and 17 share one b16 sheet with identical counts and sizes. IT_EFFECT kind 30 is
// the only effect row here, a bladeeff sheet (2, 1) at 240 × 240. boss_parts5 (1, 2) at 480 × 80
// is the widest size in the list.
static constexpr ImageStep area32_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/stage32/asiba"),
    img_whole(IT_ENEMY, 25, 0, "enemy/stage32/boss"),
    img_tiles(IT_PART, 24, 0, "enemy/stage32/boss_parts0", 2, 1, 16, 96),
    img_tiles(IT_PART, 25, 0, "enemy/stage32/boss_parts1", 2, 1, 128, 224),
    img_tiles(IT_PART, 26, 0, "enemy/stage32/boss_parts2", 2, 1, 64, 128),
    img_tiles(IT_PART, 27, 0, "enemy/stage32/boss_parts3", 1, 2, 64, 64),
    img_whole(IT_PART, 28, 0, "enemy/stage32/boss_parts4"),
    img_tiles(IT_PART, 29, 0, "enemy/stage32/boss_parts5", 1, 2, 480, 80),
    img_whole(IT_PART, 30, 0, "enemy/stage32/boss_parts6"),
    img_tiles(IT_BULLET, 16, 0, "bullet/stage32/b16", 4, 3, 64, 64),
    img_tiles(IT_BULLET, 17, 0, "bullet/stage32/b16", 4, 3, 64, 64),
    img_tiles(IT_EFFECT, 30, 0, "enemy/stage32/bladeeff", 2, 1, 240, 240),
};

// Mirrors area31_pictures row for row, with stage33 in each path. Enemy kinds 28 and 29 and parts
// 24 to 26 keep the same numbers. None of them overlaps the enemy kinds 24 to 27, 30 and 31 in
// press_works_unseen, so both press works areas can share that array.
static constexpr ImageStep area33_pictures[] = {
    img_whole(IT_ENEMY, 28, 0, "enemy/stage33/press_bou"),
    img_whole(IT_ENEMY, 28, 1, "enemy/stage33/press"),
    img_tiles(IT_ENEMY, 29, 0, "enemy/stage33/hidden", 4, 1, 32, 96),
    img_tiles(IT_PART, 24, 0, "enemy/stage33/belt", 1, 8, 64, 16),
    img_tiles(IT_PART, 24, 8, "enemy/stage33/belt2", 8, 1, 16, 64),
    img_tiles(IT_PART, 25, 0, "enemy/stage33/dodai", 3, 1, 96, 64),
    img_whole(IT_PART, 26, 0, "enemy/stage33/hiddenpart"),
};
// Built the same way as area31_images, from area33_pictures and press_works_unseen. Both joins
// depend on the shared array, so the two areas stay in step whenever it changes.
static constexpr auto area33_images = joined_image_steps(area33_pictures, press_works_unseen);

// asiba2, asiba and asiba3 all fill enemy kind 27, at slots 0 and 1 and from 2. The other three
// enemy kinds of this area have only img_none rows. Kinds 24 and 25 carry the same note but remain
// two separate kinds.
static constexpr ImageStep area34_images[] = {
    img_whole(IT_ENEMY, 27, 0, "enemy/stage34/asiba2"),
    img_whole(IT_ENEMY, 27, 1, "enemy/stage34/asiba"),
    img_tiles(IT_ENEMY, 27, 2, "enemy/stage34/asiba3", 2, 1, 64, 224),
    img_none(IT_ENEMY, 24),  // drone and carrier spawner
    img_none(IT_ENEMY, 25),  // drone and carrier spawner
    img_none(IT_ENEMY, 26),  // arrow spawner
};

// Part 24 stacks three tiled sheets. bosspart_00 (2, 3) starts at 0, bosspart_01 (1, 2) starts at
// 2 × 3 = 6, and asijet starts at 6 + 1 × 2 = 8. Bullet 16 puts laser01maz (2, 2) at 0 but starts
// laser01hit at 8 rather than 4. Bullet kinds 18 and 19 both use the b4 sheet, and kind 17 borrows
// b10 from bullet/standard1.
static constexpr ImageStep area35_images[] = {
    img_tiles(IT_ENEMY, 24, 0, "enemy/stage35/boss", 1, 2, 384, 256),
    img_tiles(IT_ENEMY, 25, 0, "enemy/stage35/jimen", 2, 2, 96, 96),
    img_tiles(IT_ENEMY, 26, 0, "effect/bakkaabe", 3, 4, 256, 256),
    img_whole(IT_ENEMY, 27, 0, "enemy/stage35/bill"),
    img_tiles(IT_PART, 24, 0, "enemy/stage35/bosspart_00", 2, 3, 640, 128),
    img_tiles(IT_PART, 24, 6, "enemy/stage35/bosspart_01", 1, 2, 192, 128),
    img_tiles(IT_PART, 24, 8, "enemy/stage35/asijet", 2, 2, 96, 96),
    img_tiles(IT_PART, 26, 0, "enemy/stage35/week", 2, 2, 64, 64),
    img_whole(IT_PART, 27, 0, "enemy/stage35/boss_part_02"),
    img_tiles(IT_PART, 28, 0, "enemy/stage35/boss_part_03", 1, 2, 128, 64),
    img_tiles(IT_PART, 29, 0, "enemy/stage35/boss_part_04", 1, 2, 128, 64),
    img_whole(IT_PART, 30, 0, "enemy/stage35/boss_part_05"),
    img_tiles(IT_BULLET, 16, 0, "bullet/standard3/laser01maz", 2, 2, 96, 96),
    img_tiles(IT_BULLET, 16, 8, "bullet/standard3/laser01hit", 2, 2, 192, 96),
    img_tiles(IT_BULLET, 17, 0, "bullet/standard1/b10", 4, 3, 32, 32),
    img_tiles(IT_BULLET, 18, 0, "bullet/stage35/b4", 4, 3, 64, 64),
    img_tiles(IT_BULLET, 19, 0, "bullet/stage35/b4", 4, 3, 64, 64),
    img_tiles(IT_EFFECT, 30, 0, "enemy/stage35/houkai", 3, 2, 32, 32),
    img_tiles(IT_EFFECT, 31, 0, "enemy/stage35/biteff2", 3, 2, 64, 32),
    img_tiles(IT_EFFECT, 32, 0, "enemy/stage35/bak28_2", 3, 2, 24, 24),
    img_none(IT_PART, 25),  // boss's armour: an unseen hit shape
};

// Repeats area 24's bokan, bokan2, lift and lift-controller rows with the same kinds and slots.
// Part 25, which area 24 marks img_none, gets the asi sheet here. A hokori effect (3, 2) at 128 ×
// 128 is added as well.
static constexpr ImageStep area36_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/stage01/bokan"),
    img_whole(IT_ENEMY, 25, 0, "enemy/stage01/bokan2"),
    img_whole(IT_PART, 24, 0, "enemy/stage01/lift"),
    img_whole(IT_PART, 25, 0, "enemy/stage01/asi"),
    img_tiles(IT_EFFECT, 30, 0, "enemy/stage01/hokori", 3, 2, 128, 128),
    img_none(IT_ENEMY, 26),  // lift controller: unseen
};

// Enemy 24 mixes single and tiled sheets: bokan at 0, bokan_oku at 2 and the effect/bak20 tiles
// from 8. Part 26 has boss_parts0 as a whole sheet at slot 15, img_cut rows at 0 to 2 that name no
// file, and boss_parts3 (2, 4) from 3. Read as left, top, width and height, the cuts (0, 0, 128,
// 48), (0, 48, 128, 48) and (128, 0, 48, 96) do not overlap and span 176 × 96 together.
static constexpr ImageStep area37_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/stage25/bokan"),
    img_whole(IT_ENEMY, 24, 2, "enemy/stage37/bokan_oku"),
    img_tiles(IT_ENEMY, 24, 8, "effect/bak20", 3, 2, 48, 48),
    img_tiles(IT_ENEMY, 25, 0, "enemy/stage37/boss", 3, 2, 160, 256),
    img_tiles(IT_ENEMY, 26, 0, "enemy/stage37/bit", 4, 2, 48, 48),
    img_whole(IT_ENEMY, 27, 0, "enemy/center"),
    img_whole(IT_ENEMY, 29, 0, "enemy/stage37/teki29"),
    img_tiles(IT_ENEMY, 31, 0, "enemy/standard4/teki00", 4, 1, 64, 80),
    img_tiles(IT_ENEMY, 32, 0, "enemy/stage37/a7jiki", 5, 1, 128, 128),
    img_tiles(IT_ENEMY, 33, 0, "enemy/stage37/shot1", 3, 4, 64, 64),
    img_whole(IT_ENEMY, 34, 0, "enemy/stage37/teki_oku"),
    img_tiles(IT_PART, 24, 0, "enemy/stage25/bokan_jet", 1, 4, 192, 96),
    img_tiles(IT_PART, 24, 4, "enemy/stage37/bokan_oku_jet", 1, 4, 96, 48),
    img_whole(IT_PART, 25, 0, "enemy/stage25/bokan1damage"),
    img_whole(IT_PART, 25, 2, "enemy/stage37/bokan_oku_damage"),
    img_whole(IT_PART, 25, 4, "enemy/stage37/bokan_traler"),
    img_whole(IT_PART, 25, 5, "enemy/stage37/bokan_traler_dam"),
    img_whole(IT_PART, 25, 6, "enemy/stage37/bokan_traler_hav"),
    img_tiles(IT_PART, 25, 8, "enemy/stage37/wheel", 1, 6, 128, 32),
    img_whole(IT_PART, 26, 15, "enemy/stage37/boss_parts0"),
    img_cut(IT_PART, 26, 0, 0, 0, 128, 48),
    img_cut(IT_PART, 26, 1, 0, 48, 128, 48),
    img_cut(IT_PART, 26, 2, 128, 0, 48, 96),
    img_tiles(IT_PART, 26, 3, "enemy/stage37/boss_parts3", 2, 4, 192, 96),
    img_tiles(IT_PART, 27, 0, "enemy/stage37/boss_parts2", 1, 4, 224, 64),
    img_tiles(IT_PART, 28, 0, "enemy/stage37/boss_parts1", 2, 3, 160, 256),
    img_whole(IT_PART, 29, 0, "enemy/stage37/boss_parts4"),
    img_whole(IT_PART, 30, 0, "enemy/stage37/boss_parts5"),
    img_tiles(IT_PART, 31, 0, "enemy/stage37/beam2", 1, 8, 640, 40),
    img_tiles(IT_PART, 31, 8, "enemy/stage37/beam", 1, 8, 640, 80),
    img_whole(IT_PART, 32, 0, "enemy/stage37/teki27_parts1"),
    img_tiles(IT_PART, 32, 2, "enemy/stage25/bokan_jet", 1, 4, 192, 96),
    img_whole(IT_PART, 32, 6, "enemy/stage37/teki27_damage"),
    img_whole(IT_PART, 33, 0, "enemy/stage37/a7jikiparts"),
    img_tiles(IT_PART, 34, 0, "enemy/stage37/a7jiki_jet", 2, 2, 128, 64),
    img_tiles(IT_PART, 34, 4, "enemy/stage37/a7jiki_jet2", 1, 4, 512, 64),
    img_tiles(IT_PART, 34, 8, "enemy/stage37/teki_oku_ver", 2, 1, 48, 24),
    img_tiles(IT_PART, 34, 12, "enemy/stage37/a7jiki_jet3", 2, 2, 256, 64),
    img_none(IT_ENEMY, 28),  // beam emitter: its beam (part 31) draws it
    img_none(IT_ENEMY, 30),  // attack timetable
};

// Enemy kind 26 collects the mikata sheets at slots 0, 2 and 4, stage26's tora at 6 and the
// weapon/mainShot tiles (4, 2) from 7. Area 42 lists the same mainShot sheet, with the same counts
// and sizes, under part 27 from slot 1. Part 26 puts hou0, hou1 and hou2 in consecutive slots 0 to
// 2.
static constexpr ImageStep area38_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/center"),
    img_whole(IT_ENEMY, 25, 0, "enemy/stage38/teki1"),
    img_whole(IT_ENEMY, 25, 2, "enemy/stage38/teki2"),
    img_whole(IT_ENEMY, 26, 0, "enemy/stage38/mikata1"),
    img_whole(IT_ENEMY, 26, 2, "enemy/stage38/mikata2"),
    img_whole(IT_ENEMY, 26, 4, "enemy/stage38/mikata3"),
    img_whole(IT_ENEMY, 26, 6, "enemy/stage26/tora"),
    img_tiles(IT_ENEMY, 26, 7, "weapon/mainShot", 4, 2, 96, 96),
    img_tiles(IT_ENEMY, 27, 0, "enemy/stage38/teki_shot", 3, 4, 32, 32),
    img_tiles(IT_ENEMY, 28, 0, "enemy/stage38/mikata_shot", 3, 4, 32, 32),
    img_tiles(IT_ENEMY, 29, 0, "enemy/stage38/bak0", 3, 4, 200, 200),
    img_tiles(IT_ENEMY, 30, 0, "enemy/stage38/hougeki", 4, 4, 32, 32),
    img_tiles(IT_ENEMY, 31, 0, "enemy/stage38/bak3", 3, 4, 48, 48),
    img_tiles(IT_ENEMY, 32, 0, "enemy/stage38/kabe", 1, 2, 320, 288),
    img_tiles(IT_ENEMY, 33, 0, "enemy/standard4/teki08", 4, 1, 64, 80),
    img_tiles(IT_PART, 24, 0, "enemy/stage38/jet", 1, 6, 256, 32),
    img_whole(IT_PART, 25, 0, "enemy/stage38/bomb"),
    img_whole(IT_PART, 26, 0, "enemy/stage38/hou0"),
    img_whole(IT_PART, 26, 1, "enemy/stage38/hou1"),
    img_whole(IT_PART, 26, 2, "enemy/stage38/hou2"),
    img_tiles(IT_PART, 27, 0, "enemy/stage38/mikata_jet", 2, 2, 96, 32),
};

// Enemy 24 holds boss at 0 and bossdead at 1. Part 24 follows area 37's pattern of a whole sheet
// at 15 plus three cuts. Read as left, top, width and height, (0, 0, 320, 128) and (0, 128, 320,
// 128) stack into 320 × 256, and (320, 0, 96, 256) sits beside them, 416 × 256 in all. Area 42
// repeats these three cuts exactly. Bullet kinds 17 and 19 both use the bak sheet (3, 3), and
// bullet 20's b20 sheet reappears in area 42.
static constexpr ImageStep area39_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/stage39/boss"),
    img_whole(IT_ENEMY, 24, 1, "enemy/stage39/bossdead"),
    img_whole(IT_PART, 24, 15, "enemy/stage39/bossparts0"),
    img_cut(IT_PART, 24, 0, 0, 0, 320, 128),
    img_cut(IT_PART, 24, 1, 0, 128, 320, 128),
    img_cut(IT_PART, 24, 2, 320, 0, 96, 256),
    img_tiles(IT_PART, 25, 0, "enemy/stage39/bossparts0_1", 1, 2, 192, 64),
    img_tiles(IT_PART, 26, 0, "enemy/stage39/bossparts1", 1, 2, 384, 160),
    img_whole(IT_PART, 27, 0, "enemy/stage39/bossparts2"),
    img_whole(IT_PART, 28, 0, "enemy/stage39/bossparts3"),
    img_whole(IT_PART, 29, 0, "enemy/stage39/bossparts4"),
    img_whole(IT_PART, 30, 0, "enemy/stage39/weak"),
    img_tiles(IT_PART, 31, 0, "enemy/stage39/week", 2, 2, 96, 96),
    img_tiles(IT_BULLET, 16, 0, "bullet/stage39/b16", 4, 3, 64, 64),
    img_tiles(IT_BULLET, 17, 0, "bullet/stage39/bak", 3, 3, 128, 128),
    img_tiles(IT_BULLET, 18, 0, "bullet/stage39/b18", 4, 3, 64, 64),
    img_tiles(IT_BULLET, 19, 0, "bullet/stage39/bak", 3, 3, 128, 128),
    img_tiles(IT_BULLET, 20, 0, "bullet/stage39/b20", 4, 3, 192, 128),
    img_none(IT_ENEMY, 25),  // breakable floor block: the map's tiles draw it
};

// Part 26 holds bossparts_03 (2, 4) from slot 0 and its _dam version from slot 8, just past 2 × 4.
// Seven rows here borrow stage11 sheets: enemy 28 and parts 24, 25, 26 (twice), 27 and 29. Enemy
// 30 and part 31 use stage40's own boss sheets.
static constexpr ImageStep area40_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/stage40/elv"),
    img_tiles(IT_ENEMY, 25, 0, "enemy/standard4/teki09", 4, 1, 48, 48),
    img_whole(IT_ENEMY, 26, 0, "enemy/standard4/gate"),
    img_tiles(IT_ENEMY, 27, 0, "enemy/stage40/teki27", 2, 2, 64, 64),
    img_tiles(IT_ENEMY, 28, 0, "enemy/stage11/boss", 3, 2, 128, 160),
    img_whole(IT_ENEMY, 29, 0, "enemy/stage40/chikei"),
    img_whole(IT_ENEMY, 30, 0, "enemy/stage40/boss"),
    img_tiles(IT_PART, 24, 0, "enemy/stage11/bossparts_01", 4, 3, 128, 128),
    img_whole(IT_PART, 25, 0, "enemy/stage11/bossparts_02"),
    img_tiles(IT_PART, 26, 0, "enemy/stage11/bossparts_03", 2, 4, 448, 128),
    img_tiles(IT_PART, 26, 8, "enemy/stage11/bossparts_03_dam", 2, 4, 448, 128),
    img_tiles(IT_PART, 27, 0, "enemy/stage11/bossparts_04", 4, 1, 64, 160),
    img_tiles(IT_PART, 29, 0, "enemy/stage11/kata", 4, 1, 64, 96),
    img_tiles(IT_PART, 30, 0, "enemy/standard1/part10_00", 1, 8, 192, 32),
    img_whole(IT_PART, 31, 0, "enemy/stage40/bosspart"),
    img_none(IT_ENEMY, 31),  // enemy timetable
    img_none(IT_PART, 28),   // small follower: the boss never attaches it
};

// Only enemy kind 24 has a picture, the elv sheet at slot 0, the same kind and slot that area 40
// gives its own elv. The three other kinds are img_none rows.
static constexpr ImageStep area41_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/stage41/elv"),
    img_none(IT_ENEMY, 25),  // drone spawner
    img_none(IT_ENEMY, 26),  // walker spawner
    img_none(IT_ENEMY, 27),  // heavy walker spawner
};

// This is the longest list here. Enemy 31 shows the slot spacing plainly: mapb2_42 (4, 2) starts
// at 0, then machi0, machi1, machi2 and cloud take 8, 9, 10 and 11. Part 34 does the same, with
// single sheets at 0 to 2, bossparts_04_04 (2, 2) from 3 and three more from 3 + 4 = 7. In part
// 26, jet (6, 1) starts at 2 but fistjet starts at 9, not 8, so slot numbers need not be packed.
// Effect kinds 30 to 32 all use the kemuri sheet.
static constexpr ImageStep area42_images[] = {
    img_tiles(IT_ENEMY, 26, 0, "enemy/stage42/teki26", 4, 1, 48, 48),
    img_whole(IT_ENEMY, 27, 0, "jiki/booster"),
    img_whole(IT_ENEMY, 28, 0, "enemy/standard4/gate"),
    img_whole(IT_ENEMY, 29, 0, "enemy/center"),
    img_tiles(IT_ENEMY, 30, 0, "enemy/stage42/chikei0", 2, 1, 64, 192),
    img_tiles(IT_ENEMY, 30, 2, "enemy/stage42/chikei1", 1, 2, 832, 128),
    img_tiles(IT_ENEMY, 31, 0, "enemy/stage42/mapb2_42", 4, 2, 256, 192),
    img_whole(IT_ENEMY, 31, 8, "enemy/stage42/machi0"),
    img_whole(IT_ENEMY, 31, 9, "enemy/stage42/machi1"),
    img_whole(IT_ENEMY, 31, 10, "enemy/stage42/machi2"),
    img_whole(IT_ENEMY, 31, 11, "map/stage37/cloud"),
    img_tiles(IT_ENEMY, 33, 0, "enemy/stage42/bit", 2, 2, 32, 32),
    img_whole(IT_ENEMY, 34, 0, "enemy/stage42/lift"),
    img_tiles(IT_ENEMY, 34, 1, "enemy/stage42/liftopen", 2, 1, 192, 64),
    img_whole(IT_PART, 24, 15, "enemy/stage42/bossparts_02"),
    img_cut(IT_PART, 24, 0, 0, 0, 320, 128),
    img_cut(IT_PART, 24, 1, 0, 128, 320, 128),
    img_cut(IT_PART, 24, 2, 320, 0, 96, 256),
    img_tiles(IT_PART, 25, 0, "enemy/stage42/bossparts_01", 1, 2, 320, 128),
    img_whole(IT_PART, 26, 0, "enemy/stage42/boss"),
    img_whole(IT_PART, 26, 1, "enemy/stage42/kosi"),
    img_tiles(IT_PART, 26, 2, "enemy/stage42/jet", 6, 1, 96, 224),
    img_tiles(IT_PART, 26, 9, "enemy/stage42/fistjet", 1, 4, 256, 64),
    img_tiles(IT_PART, 26, 13, "enemy/stage42/booster_jet42", 1, 2, 96, 32),
    img_whole(IT_PART, 27, 0, "enemy/stage42/bossparts_03"),
    img_tiles(IT_PART, 27, 1, "weapon/mainShot", 4, 2, 96, 96),
    img_tiles(IT_PART, 28, 0, "enemy/stage42/week", 2, 2, 96, 96),
    img_whole(IT_PART, 28, 4, "enemy/stage42/core"),
    img_whole(IT_PART, 28, 5, "enemy/stage42/covoer"),
    img_whole(IT_PART, 29, 0, "enemy/stage42/laser"),
    img_whole(IT_PART, 30, 0, "enemy/stage42/kata"),
    img_whole(IT_PART, 30, 1, "enemy/stage42/daibaku"),
    img_whole(IT_PART, 30, 2, "enemy/stage42/whiteOut"),
    img_whole(IT_PART, 31, 0, "enemy/stage42/bossparts_04"),
    img_tiles(IT_PART, 31, 1, "enemy/stage42/bossparts_05", 1, 2, 384, 256),
    img_whole(IT_PART, 31, 3, "enemy/stage42/bossparts_04_beam"),
    img_tiles(IT_PART, 32, 0, "enemy/stage42/part26_00", 1, 3, 32, 16),
    img_tiles(IT_PART, 32, 3, "enemy/stage42/part26_01", 1, 2, 32, 16),
    img_tiles(IT_PART, 32, 5, "enemy/stage42/part26_02", 2, 1, 64, 16),
    img_whole(IT_PART, 33, 0, "enemy/stage42/fist"),
    img_tiles(IT_PART, 33, 1, "enemy/stage42/gatling", 1, 4, 128, 64),
    img_whole(IT_PART, 33, 5, "enemy/stage42/cluster"),
    img_whole(IT_PART, 33, 6, "enemy/stage42/shotgun"),
    img_whole(IT_PART, 34, 0, "enemy/stage42/bossparts_04_01"),
    img_whole(IT_PART, 34, 1, "enemy/stage42/bossparts_04_02"),
    img_whole(IT_PART, 34, 2, "enemy/stage42/bossparts_04_03"),
    img_tiles(IT_PART, 34, 3, "enemy/stage42/bossparts_04_04", 2, 2, 48, 32),
    img_whole(IT_PART, 34, 7, "enemy/stage42/bossparts_04_01_02"),
    img_whole(IT_PART, 34, 8, "enemy/stage42/bossparts_04_02_02"),
    img_whole(IT_PART, 34, 9, "enemy/stage42/bossparts_04_03_02"),
    img_tiles(IT_BULLET, 16, 0, "bullet/stage42/bak", 3, 3, 128, 128),
    img_tiles(IT_BULLET, 17, 0, "bullet/standard4/b4", 4, 3, 74, 74),
    img_tiles(IT_BULLET, 18, 0, "bullet/stage42/b17", 4, 3, 96, 96),
    img_tiles(IT_BULLET, 19, 0, "bullet/stage42/b18", 4, 3, 64, 64),
    img_tiles(IT_BULLET, 20, 0, "bullet/stage39/b20", 4, 3, 192, 128),
    img_tiles(IT_BULLET, 21, 0, "bullet/stage42/b21", 2, 2, 96, 96),
    img_tiles(IT_BULLET, 22, 0, "bullet/stage17/b16", 4, 3, 74, 74),
    img_tiles(IT_EFFECT, 30, 0, "enemy/stage42/kemuri", 2, 3, 128, 128),
    img_tiles(IT_EFFECT, 31, 0, "enemy/stage42/kemuri", 2, 3, 128, 128),
    img_tiles(IT_EFFECT, 32, 0, "enemy/stage42/kemuri", 2, 3, 128, 128),
    img_none(IT_ENEMY, 24),  // final boss, walking: its parts draw it
    img_none(IT_ENEMY, 25),  // final boss, flying: its parts draw it
    img_none(IT_ENEMY, 32),  // closing flash holder: its parts draw the blast
};

// Part 25 spaces bak0, bak1 and bak2 (2, 1) at slots 0, 2 and 4. Parts 26 and 27 share the bak_0
// sheet, and parts 30 and 31 share bakkemuri. bill (1, 4) at 704 × 320 is the widest size in the
// list. The three houkai effect sheets keep the same counts (4, 2) and shrink from 64 to 48 to 24.
static constexpr ImageStep area43_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/stage43/boss"),
    img_whole(IT_ENEMY, 24, 1, "enemy/stage43/kinokogumo"),
    img_whole(IT_ENEMY, 24, 2, "enemy/stage43/city"),
    img_whole(IT_ENEMY, 25, 0, "enemy/stage43/jiki"),
    img_tiles(IT_ENEMY, 28, 0, "effect/bakkaabe", 3, 4, 256, 256),
    img_tiles(IT_ENEMY, 29, 0, "effect/bakkaabe2", 3, 4, 128, 128),
    img_whole(IT_ENEMY, 31, 0, "enemy/stage43/kem"),
    img_whole(IT_ENEMY, 31, 1, "enemy/stage43/kem2"),
    img_tiles(IT_ENEMY, 32, 0, "enemy/stage43/burn", 2, 2, 64, 64),
    img_tiles(IT_PART, 24, 0, "enemy/stage43/jikiJet", 2, 2, 192, 128),
    img_tiles(IT_PART, 25, 0, "enemy/stage43/bak0", 2, 1, 320, 400),
    img_tiles(IT_PART, 25, 2, "enemy/stage43/bak1", 2, 1, 320, 400),
    img_tiles(IT_PART, 25, 4, "enemy/stage43/bak2", 2, 1, 320, 400),
    img_tiles(IT_PART, 26, 0, "enemy/stage43/bak_0", 4, 2, 352, 352),
    img_tiles(IT_PART, 27, 0, "enemy/stage43/bak_0", 4, 2, 352, 352),
    img_whole(IT_PART, 28, 0, "enemy/stage43/white"),
    img_tiles(IT_PART, 29, 0, "enemy/stage43/bill", 1, 4, 704, 320),
    img_whole(IT_PART, 30, 0, "enemy/stage43/bakkemuri"),
    img_whole(IT_PART, 31, 0, "enemy/stage43/bakkemuri"),
    img_tiles(IT_PART, 32, 0, "enemy/stage43/noise", 2, 2, 160, 80),
    img_tiles(IT_EFFECT, 30, 0, "enemy/stage43/houkai0", 4, 2, 64, 64),
    img_tiles(IT_EFFECT, 31, 0, "enemy/stage43/houkai1", 4, 2, 48, 48),
    img_tiles(IT_EFFECT, 32, 0, "enemy/stage43/houkai2", 4, 2, 24, 24),
    img_none(IT_ENEMY, 26),  // blast cloud holder: its parts draw it
    img_none(IT_ENEMY, 27),  // flash and city holder: its parts draw it
    img_none(IT_ENEMY, 30),  // screen noise grid: its tiles (part 32) draw it
};

// Returns the image list for one area from 22 to 43 by indexing a table built at compile time. Any
// other area number gets ImageList{nullptr, 0} instead.
ImageList area_image_list_second(int32_t area)
{
    // The table is in area order, so entry i belongs to area 22 + i, and its 22 entries cover 22
    // to 43. Any list that is added or moved must keep that order. Because the table is static
    // constexpr, every checked_image_list call runs in a constant expression. An array used as its
    // template argument must have static storage, as every area array here does. AREA_GROUP is the
    // same for every entry.
    static constexpr ImageList lists[] = {
        checked_image_list<AREA_GROUP, area22_images>(),
        checked_image_list<AREA_GROUP, area23_images>(),
        checked_image_list<AREA_GROUP, area24_images>(),
        checked_image_list<AREA_GROUP, area25_images>(),
        checked_image_list<AREA_GROUP, area26_images>(),
        checked_image_list<AREA_GROUP, area27_images>(),
        checked_image_list<AREA_GROUP, area28_images>(),
        checked_image_list<AREA_GROUP, area29_images>(),
        checked_image_list<AREA_GROUP, area30_images>(),
        checked_image_list<AREA_GROUP, area31_images>(),
        checked_image_list<AREA_GROUP, area32_images>(),
        checked_image_list<AREA_GROUP, area33_images>(),
        checked_image_list<AREA_GROUP, area34_images>(),
        checked_image_list<AREA_GROUP, area35_images>(),
        checked_image_list<AREA_GROUP, area36_images>(),
        checked_image_list<AREA_GROUP, area37_images>(),
        checked_image_list<AREA_GROUP, area38_images>(),
        checked_image_list<AREA_GROUP, area39_images>(),
        checked_image_list<AREA_GROUP, area40_images>(),
        checked_image_list<AREA_GROUP, area41_images>(),
        checked_image_list<AREA_GROUP, area42_images>(),
        checked_image_list<AREA_GROUP, area43_images>(),
    };
    // The range test runs before indexing, so lists is never read outside its 22 entries. For
    // example, area 21, area 44 or any negative number returns the null, zero-count list.
    if (area < 22 || area > 43) return ImageList{nullptr, 0};
    // Subtracting 22 maps area 22 to lists[0] and area 43 to lists[21]. For example, area 31 reads
    // lists[9], the joined press works list.
    return lists[area - 22];
}
