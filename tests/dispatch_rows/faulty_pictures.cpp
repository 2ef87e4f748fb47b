// Small image lists for the build checks of the picture rows: a standard
// set's list with the rows every set loads before it, and an area's list.
// Built as they stand they compile; with one of the FAULT_ macros defined one
// list holds a faulty row, and refused_rows.cmake expects the build to fail
// with a message naming that row by its line (and the earlier row it clashes
// with).
#include "front/image_steps.h"

static constexpr ImageStep every_set_steps[] = {
    img_whole(IT_ENEMY, 23, 0, "stand"),
    img_none(IT_ENEMY, 22),
};

static constexpr ImageStep set_steps[] = {
    img_tiles(IT_ENEMY, 0, 0, "walker_sheet", 4, 1, 64, 80),
    img_whole(IT_PART, 2, 15, "leg_sheet"),
    img_cut(IT_PART, 2, 0, 0, 0, 192, 96),
#ifdef FAULT_REPEATED_FRAME
    img_whole(IT_ENEMY, 0, 3, "walker_frame_3"),
#endif
#ifdef FAULT_OVER_EVERY_SET_ROW
    img_whole(IT_ENEMY, 23, 0, "another_stand"),
#endif
#ifdef FAULT_AREA_ROW_IN_SET_LIST
    img_whole(IT_ENEMY, 24, 0, "area_kind"),
#endif
};

static constexpr ImageStep area_steps[] = {
    img_whole(IT_ENEMY, 24, 0, "elevator"),
    img_none(IT_ENEMY, 25),
#ifdef FAULT_PICTURE_OF_A_KIND_THAT_DRAWS_NOTHING
    img_whole(IT_ENEMY, 25, 1, "dispenser"),
#endif
#ifdef FAULT_SET_ROW_IN_AREA_LIST
    img_tiles(IT_BULLET, 3, 0, "set_shot", 4, 3, 112, 64),
#endif
};

constexpr ImageList set_list = checked_image_list<SET_GROUP, set_steps, every_set_steps>();
constexpr ImageList area_list = checked_image_list<AREA_GROUP, area_steps>();
