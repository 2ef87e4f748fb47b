// The image lists of areas 1 to 21: rows 24-34 of the object and part tables,
// bullet rows 16-25 and ambient effect rows 30-32. Names without a folder sit
// in the area's own enemy/stageNN/ (bullet rows: bullet/stageNN/) folder. A
// list ends with the img_none rows of the area's kinds that draw nothing.
#include "front/image_steps.h"

// Area 1 also loads area 2's track sheet and wheel, into enemy and part row 26. The 3 x 2 track
// tiles fill entries 0..5. Enemy 27 is img_none, so the build refuses any other row for it in this
// list.
static constexpr ImageStep area01_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/stage01/bokan"),
    img_whole(IT_ENEMY, 25, 0, "enemy/stage01/bokan2"),
    img_tiles(IT_ENEMY, 26, 0, "enemy/stage02/track", 3, 2, 288, 128),
    img_whole(IT_PART, 24, 0, "enemy/stage01/lift"),
    img_whole(IT_PART, 25, 0, "enemy/stage01/asi"),
    img_whole(IT_PART, 26, 0, "enemy/stage02/wheel"),
    img_tiles(IT_EFFECT, 30, 0, "enemy/stage01/hokori", 3, 2, 128, 128),
    img_none(IT_ENEMY, 27),  // lift controller: unseen
};

// The track's 3 x 2 tiles fill enemy 26 entries 0..5 from the same sheet area 1 uses. This list
// has no img_none rows.
static constexpr ImageStep area02_images[] = {
    img_tiles(IT_ENEMY, 26, 0, "enemy/stage02/track", 3, 2, 288, 128),
    img_whole(IT_ENEMY, 27, 0, "enemy/stage02/kabe"),
    img_whole(IT_PART, 24, 0, "enemy/stage02/wheel"),
};

// No step loads anything for this area. The img_none rows still make the build refuse a picture
// row for enemy 24 or 25 in this list.
static constexpr ImageStep area03_images[] = {
    img_none(IT_ENEMY, 24),  // enemy dispenser, from the side
    img_none(IT_ENEMY, 25),  // enemy dispenser, from above or below
};

// Enemies 27 to 29 take sheets from the standard1 folder into area rows, so the area release
// deletes them. Part 24's 2 x 1 tiles take entries 0 and 1.
static constexpr ImageStep area04_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/stage04/elv"),
    img_whole(IT_ENEMY, 25, 0, "enemy/stage04/boss"),
    img_tiles(IT_ENEMY, 27, 0, "enemy/standard1/teki07", 4, 1, 48, 48),
    img_tiles(IT_ENEMY, 28, 0, "enemy/standard1/teki10", 2, 2, 64, 64),
    img_tiles(IT_ENEMY, 29, 0, "enemy/standard1/teki00", 4, 1, 64, 80),
    img_tiles(IT_PART, 24, 0, "enemy/stage04/boss_parts0", 2, 1, 16, 96),
    img_whole(IT_PART, 25, 0, "enemy/stage04/boss_parts1"),
    img_tiles(IT_PART, 26, 0, "enemy/stage04/boss_parts2", 2, 1, 96, 96),
    img_whole(IT_PART, 27, 0, "enemy/stage04/boss_parts3"),
    img_none(IT_ENEMY, 26),  // rider spawner
};

// Enemy 27's 1 x 2 tiles take entries 0 and 1. The steam effect's 6 x 1 tiles fill entries 0..5 of
// effect row 30's twelve.
static constexpr ImageStep area05_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/stage05/elv"),
    img_tiles(IT_ENEMY, 25, 0, "enemy/stage05/hou2way", 2, 1, 64, 64),
    img_tiles(IT_ENEMY, 27, 0, "enemy/stage05/tenjo", 1, 2, 160, 64),
    img_whole(IT_ENEMY, 30, 0, "enemy/stage05/tenjo_zangai"),
    img_whole(IT_PART, 24, 0, "enemy/stage05/hou2wayPart"),
    img_tiles(IT_EFFECT, 30, 0, "enemy/stage05/steam", 6, 1, 28, 28),
    img_none(IT_ENEMY, 26),  // hidden missile launcher: unseen
    img_none(IT_ENEMY, 28),  // enemy dispenser
    img_none(IT_ENEMY, 29),  // enemy dispenser
};

// Enemy 24 takes two 2 x 2 sheets, the second from entry 4, so they fill 0..3 and 4..7 without
// overlap. Starting the second at entry 3 would make the build refuse the list. Enemy 27 fills
// entries 0 and 2 only. Enemy 32 takes an effect sheet as an enemy kind's frames.
static constexpr ImageStep area06_images[] = {
    img_tiles(IT_ENEMY, 24, 0, "enemy/stage07/bridge", 2, 2, 96, 96),
    img_tiles(IT_ENEMY, 24, 4, "enemy/stage07/bridge2", 2, 2, 96, 96),
    img_whole(IT_ENEMY, 25, 0, "enemy/center"),
    img_tiles(IT_ENEMY, 26, 0, "enemy/stage06/boss", 2, 2, 128, 160),
    img_whole(IT_ENEMY, 27, 0, "enemy/stage06/mikata1"),
    img_whole(IT_ENEMY, 27, 2, "enemy/stage06/mikata2"),
    img_tiles(IT_ENEMY, 28, 0, "enemy/stage06/shot1", 3, 4, 32, 32),
    img_tiles(IT_ENEMY, 29, 0, "enemy/stage06/bak_0", 4, 2, 96, 96),
    img_tiles(IT_ENEMY, 30, 0, "enemy/stage06/bak_1", 4, 2, 48, 48),
    img_tiles(IT_ENEMY, 31, 0, "enemy/stage06/bak_2", 4, 2, 32, 32),
    img_tiles(IT_ENEMY, 32, 0, "effect/bak20", 3, 2, 48, 48),
    img_tiles(IT_PART, 24, 0, "enemy/stage06/laser", 1, 6, 1024, 64),
    img_tiles(IT_PART, 25, 0, "enemy/stage06/jet", 2, 2, 128, 96),
    img_tiles(IT_PART, 26, 0, "enemy/stage06/week", 2, 2, 32, 16),
    img_whole(IT_PART, 27, 0, "enemy/stage06/week2"),
    img_tiles(IT_PART, 31, 0, "enemy/stage07/bridge_part0", 2, 1, 96, 128),
    img_tiles(IT_PART, 32, 0, "enemy/stage07/bridge_part1", 2, 1, 32, 64),
    img_tiles(IT_PART, 33, 0, "enemy/stage06/mikata_jet", 2, 2, 64, 32),
    img_tiles(IT_EFFECT, 30, 0, "enemy/stage07/houkai", 3, 2, 32, 32),
    img_none(IT_ENEMY, 33),  // timed drone spawner
};

// Part 24 loads a sheet whole into entry 15, then cuts three rectangles of it into entries 3..5.
// The cuts read entry 15 when they run, so the whole step must stay above them. Bullet 16's 4 x 3
// tiles fill all 12 frames of a bullet row.
static constexpr ImageStep area07_images[] = {
    img_tiles(IT_ENEMY, 24, 0, "enemy/stage07/bridge", 2, 2, 96, 96),
    img_tiles(IT_ENEMY, 24, 4, "enemy/stage07/bridge2", 2, 2, 96, 96),
    img_whole(IT_PART, 24, 15, "enemy/stage07/bossparts_02"),
    img_cut(IT_PART, 24, 3, 0, 0, 640, 192),
    img_cut(IT_PART, 24, 4, 0, 192, 640, 192),
    img_cut(IT_PART, 24, 5, 640, 0, 128, 384),
    img_tiles(IT_PART, 25, 0, "enemy/stage07/bossparts_01", 1, 2, 448, 128),
    img_whole(IT_PART, 26, 0, "enemy/stage07/boss"),
    img_whole(IT_PART, 27, 0, "enemy/stage07/bossparts_03"),
    img_tiles(IT_PART, 28, 0, "enemy/stage07/week", 2, 2, 96, 96),
    img_whole(IT_PART, 29, 0, "enemy/stage07/laser"),
    img_tiles(IT_PART, 30, 0, "enemy/stage07/kata", 2, 2, 160, 128),
    img_tiles(IT_PART, 31, 0, "enemy/stage07/bridge_part0", 2, 1, 96, 128),
    img_tiles(IT_PART, 32, 0, "enemy/stage07/bridge_part1", 2, 1, 32, 64),
    img_tiles(IT_BULLET, 16, 0, "bullet/stage07/b16", 4, 3, 48, 48),
    img_tiles(IT_EFFECT, 30, 0, "enemy/stage07/houkai", 3, 2, 32, 32),
    img_none(IT_ENEMY, 25),  // walking boss: its parts draw it
};

// Enemy 27 mixes whole images at entries 0..2 with 2 x 1 tiles at entries 3 and 4, and loads the
// same file into entries 0 and 2. Enemy 30's 3 x 4 sheet fills entries 0..11. Parts 24..27 take
// the same rows as area 4's boss parts.
static constexpr ImageStep area08_images[] = {
    img_tiles(IT_ENEMY, 24, 0, "enemy/stage07/bridge", 2, 2, 96, 96),
    img_tiles(IT_ENEMY, 24, 4, "enemy/stage07/bridge2", 2, 2, 96, 96),
    img_whole(IT_ENEMY, 25, 0, "enemy/stage04/boss"),
    img_whole(IT_ENEMY, 27, 0, "enemy/stage08/asiba"),
    img_whole(IT_ENEMY, 27, 1, "enemy/stage08/asiba2"),
    img_whole(IT_ENEMY, 27, 2, "enemy/stage08/asiba"),
    img_tiles(IT_ENEMY, 27, 3, "enemy/stage08/asiba3", 2, 1, 64, 224),
    img_whole(IT_ENEMY, 28, 0, "enemy/center"),
    img_whole(IT_ENEMY, 29, 0, "enemy/stage08/gake0"),
    img_whole(IT_ENEMY, 29, 1, "enemy/stage08/gake1"),
    img_tiles(IT_ENEMY, 30, 0, "effect/bakkaabe", 3, 4, 256, 256),
    img_whole(IT_ENEMY, 31, 0, "enemy/stage06/mikata2"),
    img_whole(IT_ENEMY, 32, 0, "enemy/stage08/bomb"),
    img_whole(IT_ENEMY, 32, 1, "enemy/stage08/bomb2"),
    img_tiles(IT_ENEMY, 33, 0, "enemy/stage08/bomb_bak", 4, 2, 96, 96),
    img_tiles(IT_PART, 24, 0, "enemy/stage04/boss_parts0", 2, 1, 16, 96),
    img_whole(IT_PART, 25, 0, "enemy/stage04/boss_parts1"),
    img_tiles(IT_PART, 26, 0, "enemy/stage04/boss_parts2", 2, 1, 96, 96),
    img_whole(IT_PART, 27, 0, "enemy/stage04/boss_parts3"),
    img_tiles(IT_PART, 31, 0, "enemy/stage07/bridge_part0", 2, 1, 96, 128),
    img_tiles(IT_PART, 32, 0, "enemy/stage07/bridge_part1", 2, 1, 32, 64),
    img_tiles(IT_PART, 33, 0, "enemy/stage06/mikata_jet", 2, 2, 64, 32),
    img_whole(IT_PART, 34, 0, "enemy/stage08/gakehidan0"),
    img_whole(IT_PART, 34, 1, "enemy/stage08/gakehidan1"),
    img_tiles(IT_EFFECT, 30, 0, "enemy/stage07/houkai", 3, 2, 32, 32),
    img_none(IT_ENEMY, 26),  // hidden missile-carrier dispenser
};

// Parts 24 and 25 load the same 2 x 3 sheet, six entries each. Bullet 17's 8 x 1 fire tiles fill
// entries 0..7 of its twelve. Bullet 18 is img_none, so no other row may give it a picture.
static constexpr ImageStep area09_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/stage04/elv"),
    img_whole(IT_ENEMY, 25, 0, "enemy/stage09/spider"),
    img_whole(IT_ENEMY, 25, 1, "enemy/stage09/spider_death"),
    img_tiles(IT_PART, 24, 0, "enemy/stage09/spider_reg", 2, 3, 256, 64),
    img_tiles(IT_PART, 25, 0, "enemy/stage09/spider_reg", 2, 3, 256, 64),
    img_whole(IT_PART, 26, 0, "enemy/stage09/spider_head"),
    img_whole(IT_PART, 27, 0, "enemy/stage09/hou"),
    img_tiles(IT_PART, 28, 0, "enemy/stage09/hatch", 4, 1, 32, 32),
    img_tiles(IT_BULLET, 16, 0, "bullet/stage09/b16", 4, 3, 64, 64),
    img_tiles(IT_BULLET, 17, 0, "bullet/stage09/fire", 8, 1, 64, 128),
    img_tiles(IT_BULLET, 19, 0, "bullet/standard1/b_real_small", 4, 3, 80, 48),
    img_none(IT_BULLET, 18),  // flame emitter: unseen
};

// Enemies 27 and 28 take the same standard1 sheets into the same rows as area 4.
static constexpr ImageStep area10_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/stage05/lift"),
    img_whole(IT_ENEMY, 25, 0, "enemy/stage05/elv"),
    img_tiles(IT_ENEMY, 27, 0, "enemy/standard1/teki07", 4, 1, 48, 48),
    img_tiles(IT_ENEMY, 28, 0, "enemy/standard1/teki10", 2, 2, 64, 64),
    img_none(IT_ENEMY, 26),  // lift spawner
};

// Part 26 takes two 2 x 4 sheets at entries 0 and 8, which together fill all 16 entries of the
// row. No other step may then touch that row without a clash.
static constexpr ImageStep area11_images[] = {
    img_tiles(IT_ENEMY, 24, 0, "enemy/stage11/boss", 3, 2, 128, 160),
    img_tiles(IT_PART, 24, 0, "enemy/stage11/bossparts_01", 4, 3, 128, 128),
    img_whole(IT_PART, 25, 0, "enemy/stage11/bossparts_02"),
    img_tiles(IT_PART, 26, 0, "enemy/stage11/bossparts_03", 2, 4, 448, 128),
    img_tiles(IT_PART, 26, 8, "enemy/stage11/bossparts_03_dam", 2, 4, 448, 128),
    img_tiles(IT_PART, 27, 0, "enemy/stage11/bossparts_04", 4, 1, 64, 160),
    img_tiles(IT_PART, 29, 0, "enemy/stage11/kata", 4, 1, 64, 96),
    img_none(IT_PART, 28),  // small follower: the boss never attaches it
};

// Area 1's rows without the track and wheel. The controller's img_none sits at enemy 26 here,
// where area 1 loads the track.
static constexpr ImageStep area12_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/stage01/bokan"),
    img_whole(IT_ENEMY, 25, 0, "enemy/stage01/bokan2"),
    img_whole(IT_PART, 24, 0, "enemy/stage01/lift"),
    img_whole(IT_PART, 25, 0, "enemy/stage01/asi"),
    img_tiles(IT_EFFECT, 30, 0, "enemy/stage01/hokori", 3, 2, 128, 128),
    img_none(IT_ENEMY, 26),  // lift controller: unseen
};

// Area 12's list without the dust effect row.
static constexpr ImageStep area13_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/stage01/bokan"),
    img_whole(IT_ENEMY, 25, 0, "enemy/stage01/bokan2"),
    img_whole(IT_PART, 24, 0, "enemy/stage01/lift"),
    img_whole(IT_PART, 25, 0, "enemy/stage01/asi"),
    img_none(IT_ENEMY, 26),  // lift controller: unseen
};

// Four files become frames 0..3 of the single kind enemy 24. This list has no img_none rows.
static constexpr ImageStep area14_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/stage14/bill"),
    img_whole(IT_ENEMY, 24, 1, "enemy/stage14/bill_s"),
    img_whole(IT_ENEMY, 24, 2, "enemy/stage14/bill_b"),
    img_whole(IT_ENEMY, 24, 3, "enemy/stage14/bill_s_b"),
};

// Part 24's 4 x 2 sheet fills entries 0..7. The 1 x 2 wire tiles fill part 28 entries 0 and 1.
static constexpr ImageStep area15_images[] = {
    img_tiles(IT_ENEMY, 24, 0, "enemy/stage15/boss", 3, 2, 128, 160),
    img_tiles(IT_PART, 24, 0, "enemy/stage15/parts_00", 4, 2, 128, 128),
    img_whole(IT_PART, 25, 0, "enemy/stage15/parts_01"),
    img_tiles(IT_PART, 26, 0, "enemy/stage15/parts_02", 1, 2, 128, 32),
    img_tiles(IT_PART, 27, 0, "enemy/stage15/parts_03", 2, 2, 288, 128),
    img_tiles(IT_PART, 28, 0, "enemy/stage15/wire", 1, 2, 192, 32),
};

// Like area 3, only img_none rows, here for three dispenser kinds.
static constexpr ImageStep area16_images[] = {
    img_none(IT_ENEMY, 24),  // enemy dispenser
    img_none(IT_ENEMY, 25),  // enemy dispenser
    img_none(IT_ENEMY, 26),  // two-stage enemy dispenser
};

// Parts 24 and 25 each load a sheet into entry 15 and cut it into alternate entries: 0, 2, 4 for
// part 24 and 1, 3, 5 for part 25. Each cut reads its own row's entry 15, so the two sheets do not
// mix. Bullets 17 and 18 load the same sheet, twelve tiles each.
static constexpr ImageStep area17_images[] = {
    img_tiles(IT_ENEMY, 24, 0, "enemy/stage17/boss", 1, 2, 352, 288),
    img_whole(IT_PART, 24, 15, "enemy/stage17/bossparts_01"),
    img_cut(IT_PART, 24, 0, 0, 0, 256, 64),
    img_cut(IT_PART, 24, 2, 0, 64, 256, 64),
    img_cut(IT_PART, 24, 4, 0, 128, 256, 96),
    img_whole(IT_PART, 25, 15, "enemy/stage17/bossparts_02"),
    img_cut(IT_PART, 25, 1, 0, 0, 384, 96),
    img_cut(IT_PART, 25, 3, 0, 96, 384, 96),
    img_cut(IT_PART, 25, 5, 0, 192, 384, 128),
    img_whole(IT_PART, 26, 0, "enemy/stage17/bossparts_03"),
    img_whole(IT_PART, 27, 0, "enemy/stage17/bossparts_04"),
    img_whole(IT_PART, 28, 0, "enemy/stage17/bossparts_05"),
    img_tiles(IT_PART, 29, 0, "enemy/stage17/bridge", 1, 4, 192, 64),
    img_tiles(IT_BULLET, 16, 0, "bullet/stage17/b16", 4, 3, 74, 74),
    img_tiles(IT_BULLET, 17, 0, "bullet/stage17/b17", 4, 3, 74, 74),
    img_tiles(IT_BULLET, 18, 0, "bullet/stage17/b17", 4, 3, 74, 74),
    img_none(IT_ENEMY, 25),  // bridge: its halves (part 29) draw it
};

// Enemy 25 takes two 1 x 2 sheets, into entries 0..1 and 2..3. Most rows come from area 19's
// folder.
static constexpr ImageStep area18_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/stage18/asiba"),
    img_tiles(IT_ENEMY, 25, 0, "enemy/stage19/train", 1, 2, 192, 64),
    img_tiles(IT_ENEMY, 25, 2, "enemy/stage19/train4", 1, 2, 64, 64),
    img_whole(IT_ENEMY, 26, 0, "enemy/stage19/boss"),
    img_whole(IT_PART, 24, 0, "enemy/stage19/train_wheel"),
    img_whole(IT_PART, 25, 0, "enemy/stage19/bossparts_01"),
    img_whole(IT_PART, 26, 0, "enemy/stage19/bossparts_02"),
    img_whole(IT_PART, 27, 0, "enemy/stage18/kusari"),
    img_tiles(IT_EFFECT, 30, 0, "enemy/stage18/kusarihahen", 2, 2, 16, 16),
};

// Enemy 24 packs four files into entries 0..1, 2..3, 4 and 5..6. Part 27 follows area 7's pattern:
// the sheet goes whole into entry 15, then cuts go into entries 3..5.
static constexpr ImageStep area19_images[] = {
    img_tiles(IT_ENEMY, 24, 0, "enemy/stage19/train", 1, 2, 192, 64),
    img_tiles(IT_ENEMY, 24, 2, "enemy/stage19/train2", 2, 1, 192, 192),
    img_whole(IT_ENEMY, 24, 4, "enemy/stage19/train3"),
    img_tiles(IT_ENEMY, 24, 5, "enemy/stage19/train4", 1, 2, 64, 64),
    img_whole(IT_ENEMY, 25, 0, "enemy/stage19/boss"),
    img_whole(IT_ENEMY, 26, 0, "enemy/stage19/boss2"),
    img_whole(IT_ENEMY, 27, 0, "enemy/stage19/hahen"),
    img_whole(IT_ENEMY, 28, 0, "enemy/stage19/bossparts_02"),
    img_whole(IT_PART, 24, 0, "enemy/stage19/train_wheel"),
    img_whole(IT_PART, 25, 0, "enemy/stage19/bossparts_01"),
    img_whole(IT_PART, 26, 0, "enemy/stage19/bossparts_02"),
    img_whole(IT_PART, 27, 15, "enemy/stage19/boss2parts_00"),
    img_cut(IT_PART, 27, 3, 0, 0, 256, 64),
    img_cut(IT_PART, 27, 4, 0, 64, 256, 64),
    img_cut(IT_PART, 27, 5, 256, 0, 64, 128),
    img_tiles(IT_PART, 28, 0, "enemy/stage19/boss2parts_01", 1, 2, 128, 64),
    img_whole(IT_PART, 29, 0, "enemy/stage19/boss2parts_02"),
    img_whole(IT_PART, 30, 0, "enemy/stage19/boss2parts_03"),
};

// Enemy 26 takes a sheet from the standard2 folder into an area row, so the area release deletes
// it.
static constexpr ImageStep area20_images[] = {
    img_whole(IT_ENEMY, 24, 0, "enemy/stage18/asiba"),
    img_whole(IT_ENEMY, 26, 0, "enemy/standard2/senser"),
    img_whole(IT_ENEMY, 27, 0, "enemy/stage19/train3"),
    img_whole(IT_PART, 24, 0, "enemy/stage19/train_wheel"),
    img_none(IT_ENEMY, 25),  // shuttle platform spawner
};

// Bullet rows 16..18 each take 4 x 3 tiles, all twelve frames of a bullet row, at three tile
// sizes.
static constexpr ImageStep area21_images[] = {
    img_tiles(IT_ENEMY, 24, 0, "enemy/stage21/boss", 3, 2, 192, 224),
    img_tiles(IT_PART, 24, 0, "enemy/stage21/bossparts_01", 4, 2, 192, 192),
    img_whole(IT_PART, 25, 0, "enemy/stage21/bossparts_02"),
    img_tiles(IT_PART, 26, 0, "enemy/stage21/bossparts_03", 2, 4, 320, 160),
    img_tiles(IT_PART, 27, 0, "enemy/stage21/bossparts_04", 1, 2, 192, 64),
    img_tiles(IT_PART, 28, 0, "enemy/stage21/bossparts_05", 2, 2, 128, 96),
    img_tiles(IT_BULLET, 16, 0, "bullet/stage21/b16", 4, 3, 74, 74),
    img_tiles(IT_BULLET, 17, 0, "bullet/stage21/b17", 4, 3, 96, 96),
    img_tiles(IT_BULLET, 18, 0, "bullet/stage21/b18", 4, 3, 64, 64),
};

// Area N's list sits at index N-1, so the table's order must follow the area numbers.
ImageList area_image_list_first(int32_t area)
{
    // Each entry is evaluated when the build compiles this table. A list with two rows filling one
    // entry, a kind with img_none and another row, or a row outside the area's rows stops the
    // build and names the row's line. The area's rows are objects and parts from 24, bullets from
    // 16, and effects from 30.
    static constexpr ImageList lists[] = {
        checked_image_list<AREA_GROUP, area01_images>(),
        checked_image_list<AREA_GROUP, area02_images>(),
        checked_image_list<AREA_GROUP, area03_images>(),
        checked_image_list<AREA_GROUP, area04_images>(),
        checked_image_list<AREA_GROUP, area05_images>(),
        checked_image_list<AREA_GROUP, area06_images>(),
        checked_image_list<AREA_GROUP, area07_images>(),
        checked_image_list<AREA_GROUP, area08_images>(),
        checked_image_list<AREA_GROUP, area09_images>(),
        checked_image_list<AREA_GROUP, area10_images>(),
        checked_image_list<AREA_GROUP, area11_images>(),
        checked_image_list<AREA_GROUP, area12_images>(),
        checked_image_list<AREA_GROUP, area13_images>(),
        checked_image_list<AREA_GROUP, area14_images>(),
        checked_image_list<AREA_GROUP, area15_images>(),
        checked_image_list<AREA_GROUP, area16_images>(),
        checked_image_list<AREA_GROUP, area17_images>(),
        checked_image_list<AREA_GROUP, area18_images>(),
        checked_image_list<AREA_GROUP, area19_images>(),
        checked_image_list<AREA_GROUP, area20_images>(),
        checked_image_list<AREA_GROUP, area21_images>(),
    };
    // Area 0, a negative area or an area above 21 gives an empty list, which load_image_list runs
    // as zero steps.
    if (area < 1 || area > 21) return ImageList{nullptr, 0};
    // Example: area 7 reads lists[6].
    return lists[area - 1];
}
