// Shorthands for writing the image lists as tables, and the build's checks of
// the lists that hold the kinds' pictures. Each step keeps the line it is
// written on, for the checks' messages.
#pragma once

#include <array>
#include <iterator>

#include "front/images.h"

constexpr ImageStep img_tiles(uint8_t table, int16_t row, int16_t entry, const char* path,
                              int16_t columns, int16_t rows, int16_t w, int16_t h,
                              int32_t line = __builtin_LINE())
{
    return ImageStep{IMAGE_TILES, table, row, entry, path, columns, rows, 0, 0, w, h, line};
}

constexpr ImageStep img_whole(uint8_t table, int16_t row, int16_t entry, const char* path,
                              int32_t line = __builtin_LINE())
{
    return ImageStep{IMAGE_WHOLE, table, row, entry, path, 0, 0, 0, 0, 0, 0, line};
}

constexpr ImageStep img_replace(uint8_t table, int16_t row, int16_t entry, const char* path,
                                int32_t line = __builtin_LINE())
{
    return ImageStep{IMAGE_REPLACE, table, row, entry, path, 0, 0, 0, 0, 0, 0, line};
}

// A rectangle of the sheet held in entry 15 of the same row.
constexpr ImageStep img_cut(uint8_t table, int16_t row, int16_t entry, int16_t x, int16_t y,
                            int16_t w, int16_t h, int32_t line = __builtin_LINE())
{
    return ImageStep{IMAGE_CUT, table, row, entry, nullptr, 0, 0, x, y, w, h, line};
}

// One frame of a kind that has pictures is left empty on purpose.
constexpr ImageStep img_blank(uint8_t table, int16_t row, int16_t entry,
                              int32_t line = __builtin_LINE())
{
    return ImageStep{IMAGE_BLANK, table, row, entry, nullptr, 0, 0, 0, 0, 0, 0, line};
}

// The kind draws no picture of its own where this list is loaded (a spawner,
// a controller, a body its parts draw, a hit shape): its record holds image
// handle 0 or no frame. Loads nothing; it tells the checks the kind has no
// pictures on purpose.
constexpr ImageStep img_none(uint8_t table, int16_t kind, int32_t line = __builtin_LINE())
{
    return ImageStep{IMAGE_NONE, table, kind, 0, nullptr, 0, 0, 0, 0, 0, 0, line};
}

template <int32_t N>
constexpr ImageList image_list(const ImageStep (&steps)[N])
{
    return ImageList{steps, N};
}

// Two runs of steps as one list, for lists that share a run of rows.
template <size_t N, size_t M>
constexpr std::array<ImageStep, N + M> joined_image_steps(const ImageStep (&first)[N],
                                                          const ImageStep (&then)[M])
{
    std::array<ImageStep, N + M> steps{};
    for (size_t i = 0; i < N; i++) steps[i] = first[i];
    for (size_t i = 0; i < M; i++) steps[N + i] = then[i];
    return steps;
}

// The area lists, split over two files by area.
ImageList area_image_list_first(int32_t area);    // areas 1..21
ImageList area_image_list_second(int32_t area);   // areas 22..43

// ---------------------------------------------------------------- checks
//
// The lists of the kinds' pictures (the common group with the effect kinds,
// the rows every standard set loads, the four sets and the areas) are built
// with checked_image_list, which refuses where the list is written:
//   - two rows that fill the same (table, kind, frame) entry, the later one
//     replacing the earlier picture (a set's list is checked together with
//     the rows every set loads before it);
//   - an img_none row for a kind that another row gives a picture, or a
//     second img_none row for it;
//   - a row outside the rows of its group (a set's object and part kinds
//     0-23, an area's 24-34, ...): the other group's list would replace it,
//     or outlive it.
// The build then fails in one of the refusals below, whose template arguments
// name the row (and the earlier one) by table, kind and line.
// That every kind of the dispatch tables, and every effect and missile kind,
// has a row (a picture or img_none) where it runs is checked by the test
// tests/front/picture_rows_test.cpp.

enum ImageGroup { COMMON_GROUP, SET_GROUP, AREA_GROUP };

// The rows a group's lists fill: those its release clears. The common group
// keeps the rest.
constexpr bool group_holds_row(ImageGroup group, int32_t table, int32_t row)
{
    bool set_row = false, area_row = false;
    switch (table) {
    case IT_ENEMY:
    case IT_PART:
        set_row = row < IMAGE_AREA_ROW_FIRST;
        area_row = !set_row;
        break;
    case IT_BULLET:
        set_row = row < BULLET_AREA_ROW_FIRST;
        area_row = !set_row;
        break;
    case IT_EFFECT:
        set_row = row >= EFFECT_SET_ROW_FIRST && row < EFFECT_SET_ROW_END;
        area_row = row >= EFFECT_AREA_ROW_FIRST;
        break;
    case IT_SHOT: set_row = row == SHOT_SET_BLAST_ROW || row == SHOT_SET_BLAST_ROW2; break;
    case IT_MISSILE:
    case IT_EXTRA: set_row = true; break;
    default: break;
    }
    return group == SET_GROUP ? set_row : group == AREA_GROUP ? area_row : !set_row && !area_row;
}

// Whether two steps fill a common entry, or one of them is img_none for the
// kind the other is about.
constexpr bool image_steps_clash(const ImageStep& a, const ImageStep& b)
{
    if (a.table != b.table || a.row != b.row) return false;
    if (a.op == IMAGE_NONE || b.op == IMAGE_NONE) return true;
    return a.entry < b.entry + image_step_entries(b) && b.entry < a.entry + image_step_entries(a);
}

// The first faulty step of the steps `before` then `steps` (as they are
// loaded), with the earlier step it clashes with (-1 when it lies outside its
// group's rows); step -1 when there is none.
struct ImageRowFault {
    int32_t step, earlier;
};

template <typename Before, typename Steps>
constexpr const ImageStep& joined_step(const Before& before, const Steps& steps, int32_t i)
{
    int32_t n = (int32_t)std::size(before);
    return i < n ? before[i] : steps[i - n];
}

template <typename Before, typename Steps>
constexpr ImageRowFault first_image_row_fault(ImageGroup group, const Before& before,
                                              const Steps& steps)
{
    int32_t count = (int32_t)(std::size(before) + std::size(steps));
    for (int32_t i = 0; i < count; i++) {
        const ImageStep& s = joined_step(before, steps, i);
        if (!group_holds_row(group, s.table, s.row)) return {i, -1};
        for (int32_t j = 0; j < i; j++)
            if (image_steps_clash(joined_step(before, steps, j), s)) return {i, j};
    }
    return {-1, -1};
}

// The refusals: each is instantiated only for a faulty row, and the build
// fails in it, its template arguments naming the row.
template <ImageTable Table, int Kind, int Entry, int RowLine, int EarlierRowLine>
consteval bool image_row_fills_an_entry_an_earlier_row_fills()
{
    static_assert(RowLine < 0, "two image rows fill the same (table, kind, frame)");
    return false;
}

template <ImageTable Table, int Kind, int RowLine, int EarlierRowLine>
consteval bool image_row_and_img_none_for_the_same_kind()
{
    static_assert(RowLine < 0, "a kind has an img_none row and another row in the same list");
    return false;
}

template <ImageGroup Group, ImageTable Table, int Kind, int RowLine>
consteval bool image_row_outside_its_groups_rows()
{
    static_assert(RowLine < 0, "an image row fills a row its group's release does not clear");
    return false;
}

inline constexpr std::array<ImageStep, 0> NO_IMAGE_STEPS{};

template <ImageGroup Group, const auto& Steps, const auto& Before>
consteval bool image_rows_are_sound()
{
    constexpr ImageRowFault fault = first_image_row_fault(Group, Before, Steps);
    if constexpr (fault.step >= 0) {
        constexpr ImageStep row = joined_step(Before, Steps, fault.step);
        constexpr ImageTable table = (ImageTable)row.table;
        if constexpr (fault.earlier < 0) {
            return image_row_outside_its_groups_rows<Group, table, row.row, row.line>();
        } else {
            constexpr ImageStep earlier = joined_step(Before, Steps, fault.earlier);
            if constexpr (row.op == IMAGE_NONE || earlier.op == IMAGE_NONE) {
                return image_row_and_img_none_for_the_same_kind<table, row.row, row.line,
                                                                earlier.line>();
            } else {
                constexpr int entry = row.entry > earlier.entry ? row.entry : earlier.entry;
                return image_row_fills_an_entry_an_earlier_row_fills<table, row.row, entry,
                                                                     row.line, earlier.line>();
            }
        }
    }
    return true;
}

// A list of the group's rows, checked; Before is what is loaded with it
// first (the rows every standard set loads, for a set's list).
template <ImageGroup Group, const auto& Steps, const auto& Before = NO_IMAGE_STEPS>
consteval ImageList checked_image_list()
{
    static_assert(image_rows_are_sound<Group, Steps, Before>());
    return ImageList{std::data(Steps), (int32_t)std::size(Steps)};
}
