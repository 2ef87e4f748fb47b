// Shorthands for writing the image lists as tables.
#pragma once

#include "front/images.h"

constexpr ImageStep img_tiles(uint8_t table, int16_t row, int16_t entry, const char* path,
                              int16_t columns, int16_t rows, int16_t w, int16_t h)
{
    return ImageStep{IMAGE_TILES, table, row, entry, path, columns, rows, 0, 0, w, h};
}

constexpr ImageStep img_whole(uint8_t table, int16_t row, int16_t entry, const char* path)
{
    return ImageStep{IMAGE_WHOLE, table, row, entry, path, 0, 0, 0, 0, 0, 0};
}

constexpr ImageStep img_replace(uint8_t table, int16_t row, int16_t entry, const char* path)
{
    return ImageStep{IMAGE_REPLACE, table, row, entry, path, 0, 0, 0, 0, 0, 0};
}

// A rectangle of the sheet held in entry 15 of the same row.
constexpr ImageStep img_cut(uint8_t table, int16_t row, int16_t entry, int16_t x, int16_t y,
                            int16_t w, int16_t h)
{
    return ImageStep{IMAGE_CUT, table, row, entry, nullptr, 0, 0, x, y, w, h};
}

constexpr ImageStep img_blank(uint8_t table, int16_t row, int16_t entry)
{
    return ImageStep{IMAGE_BLANK, table, row, entry, nullptr, 0, 0, 0, 0, 0, 0};
}

template <int32_t N>
constexpr ImageList image_list(const ImageStep (&steps)[N])
{
    return ImageList{steps, N};
}

// The area lists, split over two files by area.
ImageList area_image_list_first(int32_t area);    // areas 1..21
ImageList area_image_list_second(int32_t area);   // areas 22..43
