// The movers' resolvers against the map and the solid objects, and the point
// and box tests against the solid objects.
#include "core/angles.h"
#include "core/collision.h"
#include "core/collision_geometry.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"

// ---------------------------------------------------------------- map resolver

struct ColumnResult {
    // With state 1 the column's y is either a surface the body was snapped onto or, for a grounded
    // body blocked from below, its old y; resolve_map_collision treats both as standing.
    int32_t state;   // 1 standing (or blocked), -1 ceiling, 0 free
    double y;
    int16_t angle;
};

// Vertical step of one probe column (world x px, previous x old_px).
static ColumnResult resolve_column(double px, double old_px, double y, double old_y,
                                   bool airborne, bool pass_one_way, double *factor,
                                   bool upside_down, int32_t a, int32_t b)
{
    // An off-map column, an unreachable row or a scan that meets no matching surface leaves the
    // column free with y unchanged.
    ColumnResult res = {0, y, 0};
    int32_t c;
    if (!tile_index(px, &c) || c < 0 || c >= map_width_tiles) return res;

    // Rows to scan, in order: toward the surface the body moves onto first.
    int32_t first, last, step;
    if (!upside_down) {
        // Falling or grounded, three rows are scanned downward from the row 16 px above the feet;
        // rising, four rows are scanned upward from two rows below the row 16 px under the head to
        // one row above it.
        if (old_y <= y || !airborne) {
            int32_t r;
            if (!tile_index(y + b - 16, &r)) return res;
            first = r, last = r + 2, step = 1;
        } else {
            int32_t r;
            if (!tile_index(y - a + 16, &r)) return res;
            first = r + 2, last = r - 1, step = -1;
        }
    } else {
        // Upside down, head and feet swap roles: a grounded or upward-moving body scans up from
        // the head, a downward-moving one scans down from the feet.
        if (old_y >= y || !airborne) {
            int32_t r;
            if (!tile_index(y - a + 16, &r)) return res;
            first = r, last = r - 2, step = -1;
        } else {
            int32_t r;
            if (!tile_index(y + b - 16, &r)) return res;
            first = r - 2, last = r + 1, step = 1;
        }
    }

    // Rows outside the map are skipped but still count toward last, so the loop always ends at
    // last.
    for (int32_t r = first;; r += step) {
        if (r >= 0 && r < map_height_tiles) {
            int32_t v = map_collision[r][c];
            // Object tiles collide as their shape; one-way platforms (above 32) are ignored when
            // pass_one_way is set.
            if (v >= 1000) v -= 1000;
            int32_t s = geometric_shape(v);
            if (s != 0 && !(pass_one_way && s > 32)) {
                const ShapeEdges &e = edges_of(s);
                // f and ce are reference y values, not surface heights: f puts the feet on the
                // floor line at px, ce puts the head on the ceiling line. For a full block in row
                // 3 (floor at 96) and b = 20, f is 76.
                double f = surface_floor(e, c, r, px) - b;
                double f_old = surface_floor(e, c, r, old_px) - b;
                double ce = surface_ceiling(e, c, r, px) + a;
                double ce_old = surface_ceiling(e, c, r, old_px) + a;
                if (!upside_down) {
                    // A grounded body is decided by the first tile with geometry in the scan:
                    // within 16 px of its floor line it snaps there, following slopes and small
                    // steps; 16 px or more below it the column is blocked at old_y; 16 px or more
                    // above it the column stays free.
                    if (!airborne) {
                        if (f - y < 16 && y - f < 16) {
                            res.y = f;
                            // factor is shared by both columns, so it is scaled once for each
                            // column that lands on a slope.
                            apply_slope_factor(e.tl, e.tr, factor, &res.angle);
                            res.state = 1;
                        } else if (y > f) {
                            res.y = old_y;
                            res.state = 1;
                        }
                        return res;
                    }
                    // Falling, the body lands only if it is now at or below the floor line and was
                    // at most 5 px below it a frame ago: with f = 100, old_y = 98 and y = 103 it
                    // lands at 100, but with old_y = 110 the next row is tried. Rising, only
                    // shapes below 32 can stop the head, with the same 5 px tolerance.
                    if (old_y <= y) {
                        if (f <= y && old_y <= f_old + 5) {
                            res.y = f;
                            apply_slope_factor(e.tl, e.tr, factor, &res.angle);
                            res.state = 1;
                            return res;
                        }
                    } else if (s < 32 && y <= ce && old_y >= ce_old - 5) {
                        res.y = ce;
                        res.state = -1;
                        return res;
                    }
                } else {
                    if (!airborne) {
                        if (ce - y < 16 && y - ce < 16) {
                            res.y = ce;
                            apply_slope_factor(e.bl, e.br, factor, &res.angle);
                            res.state = 1;
                        } else if (y < ce) {
                            res.y = old_y;
                            res.state = 1;
                        }
                        return res;
                    }
                    // Mirrored: moving up onto a ceiling line counts as landing and takes the
                    // lower surface's slope, while moving down into a floor line bumps the head.
                    if (old_y >= y) {
                        if (s < 32 && y <= ce && old_y >= ce_old - 5) {
                            res.y = ce;
                            apply_slope_factor(e.bl, e.br, factor, &res.angle);
                            res.state = 1;
                            return res;
                        }
                    } else if (f <= y && old_y <= f_old + 5) {
                        res.y = f;
                        res.state = -1;
                        return res;
                    }
                }
            }
        }
        // Airborne, a tile whose surface was not crossed does not end the scan.
        if (r == last) break;
    }
    return res;
}

int32_t resolve_map_collision(double *x, double *y, bool airborne, bool pass_one_way,
                              double *ground_factor, int16_t *angle, int32_t *wall,
                              bool upside_down, int32_t w, int32_t a, int32_t b,
                              double old_x, double old_y)
{
    *wall = 0;
    // The horizontal step runs first and only ever undoes x, so the column tests below see the
    // corrected x.
    if (*x != old_x) {
        // The probe sits on the leading edge: x + w moving right, x - w moving left.
        double r = *x > old_x ? w : -w;
        double px = *x + r;
        double probes[3];
        // Airborne upright, the top probe drops 16 px below the head; grounded upright, the lowest
        // probe sits 16 px above the feet, so slopes and steps below that are left to the column
        // snap instead of stopping the body.
        if (airborne != upside_down) {
            // airborne upright, or grounded upside down
            probes[0] = *y - a + 16, probes[1] = *y, probes[2] = *y + b;
        } else {
            probes[0] = *y - a, probes[1] = *y, probes[2] = *y + b - 16;
        }
        bool blocked = false;
        for (double py : probes) {
            // Airborne, slopes whose high edge faces the motion also block; grounded, only full
            // blocks do.
            blocked = airborne ? tile_blocks_horizontal(*x - old_x, px, py)
                               : is_full_block_at(px, py);
            if (blocked) break;
        }
        // A block returns the body to its old x rather than against the wall.
        if (blocked) {
            *wall = *x > old_x ? -1 : 1;
            *x = old_x;
        }
    }

    ColumnResult c0 = resolve_column(*x - w, old_x - w, *y, old_y, airborne, pass_one_way,
                                     ground_factor, upside_down, a, b);
    // With w = 0 only one column is tested; c1 stays free, so the combination below takes c0, and
    // its angle 0 still enters the blended slope angle.
    ColumnResult c1 = {0, *y, 0};
    if (w != 0)
        c1 = resolve_column(*x + w, old_x + w, *y, old_y, airborne, pass_one_way,
                            ground_factor, upside_down, a, b);

    *angle = wrap_angle(c0.angle + angle_diff(c1.angle, c0.angle) / 2);

    if (c1.state == 0) {
        *y = c0.y;
        return c0.state;
    }
    if (c0.state == 0) {
        *y = c1.y;
        return c1.state;
    }
    // With both columns hitting, standing beats a ceiling, two standing columns take the higher
    // position (100 and 96 give 96), and two ceilings take the lower one.
    if (c0.state == 1) {
        *y = c1.state == 1 && c1.y < c0.y ? c1.y : c0.y;
        return 1;
    }
    if (c1.state == -1) {
        *y = c0.y > c1.y ? c0.y : c1.y;
        return -1;
    }
    *y = c1.y;
    return 1;
}

// ---------------------------------------------------------------- solid objects

// A solid-object entry's edges for a body of (w, a, b), now and a frame ago.
struct SolidEdges {
    // The object the edges were computed from.
    ObjectRecord *p;
    // lx..rx is the span of reference x where the body overlaps the object horizontally; stand is
    // the reference y that puts the feet on the object's top, head the one that puts the head
    // against its bottom.
    double lx, rx, stand, head;
    // The same edges from known_x and known_y.
    double old_lx, old_rx, old_stand, old_head;
};

// False for an entry outside the list or count, a slot outside the pool, or an object that is not
// an active solid with a nonzero half width; out is then untouched.
static bool solid_entry(int32_t entry, int32_t w, int32_t a, int32_t b, SolidEdges *out)
{
    if (entry < 0 || entry >= SOLID_OBJECT_LIST_SIZE || entry >= solid_object_count)
        return false;
    int32_t slot = solid_object_list[entry];
    if (slot < 0 || slot >= OBJECT_POOL_SIZE) return false;
    ObjectRecord *p = &object_pool[slot];
    if (p->obj_class != CLASS_SOLID || p->state != STATE_ACTIVE || p->map_half_w == 0)
        return false;
    out->p = p;
    out->lx = p->x - p->map_half_w - w;
    out->rx = p->x + p->map_half_w + w;
    out->stand = p->y - p->map_up - b;
    out->head = p->y + p->map_down + a;
    out->old_lx = p->known_x - p->map_half_w - w;
    out->old_rx = p->known_x + p->map_half_w + w;
    out->old_stand = p->known_y - p->map_up - b;
    out->old_head = p->known_y + p->map_down + a;
    return true;
}

// The list entry of an object slot, or -1.
static int32_t solid_entry_of_slot(int32_t slot)
{
    // Linear search; the first entry holding the slot wins.
    for (int32_t e = 0; e < solid_object_count && e < SOLID_OBJECT_LIST_SIZE; e++)
        if (solid_object_list[e] == slot) return e;
    return -1;
}

int32_t resolve_solid_object_collision(double *x, double *y, bool airborne, int32_t *wall,
                                       int32_t *squeezed, int32_t *platform,
                                       int32_t *carried, int32_t w, int32_t a, int32_t b,
                                       double old_x, double old_y)
{
    *wall = 0;
    *squeezed = 0;
    *carried = 0;
    // The proposed y before any platform carry, used to compare the body's own vertical move with
    // a rising object's.
    double entry_y = *y;
    int32_t result = 0;
    double prev_y = old_y;

    // Riding a platform: start from where it carried the body. A platform
    // that is no longer a usable solid object carries nothing.
    SolidEdges ride;
    // A slot no longer in the list gives entry -1, which solid_entry rejects, so the ride is
    // skipped.
    if (!airborne && *platform >= 0 &&
        solid_entry(solid_entry_of_slot(*platform), w, a, b, &ride)) {
        // The body's previous and new y become the platform's old and new standing heights, so it
        // follows the platform's vertical step before the tests.
        prev_y = ride.old_stand;
        *y = ride.stand;
    }
    if (solid_object_count <= 0) {
        *platform = -1;
        return 0;
    }

    bool landed = false;
    // Objects are handled in list order; each sees x, y, wall and airborne as earlier objects left
    // them.
    for (int32_t e = 0; e < solid_object_count && e < SOLID_OBJECT_LIST_SIZE; e++) {
        SolidEdges s;
        if (!solid_entry(e, w, a, b, &s)) continue;
        ObjectRecord *p = s.p;
        // An object counts when the old or the new position overlaps it on both axes; the old y
        // test is strict, the new one inclusive.
        bool overlaps_x = (old_x >= s.old_lx && old_x <= s.old_rx) || (*x >= s.lx && *x <= s.rx);
        bool overlaps_y = (prev_y > s.old_stand && prev_y < s.old_head) ||
                          (*y >= s.stand && *y <= s.head);
        if (!overlaps_x || !overlaps_y) continue;

        enum { ABOVE, SIDE, BELOW } from;
        // BELOW means the body was under the object's bottom a frame ago and has now reached it;
        // an airborne body still holding a platform never gets SIDE.
        if (s.old_head <= old_y && *y <= s.head)
            from = BELOW;
        else if ((s.old_stand < prev_y || *y < s.stand) && (*platform < 0 || !airborne))
            from = SIDE;
        else
            from = ABOVE;
        *platform = -1;

        // Side pushes happen only while the feet were or are at least a pixel below the object's
        // top, so a body resting on the top is not pushed sideways.
        if (from == SIDE && ((prev_y > s.old_stand + 1 && prev_y <= s.old_head) ||
                             (*y >= s.stand + 1 && *y <= s.head))) {
            // A body crossing the left edge is set on it plus the object's leftward velocity, so a
            // moving object shoves it; being stopped from both sides in one call marks it
            // squeezed.
            if (old_x <= s.old_lx && *x >= s.lx) {
                *x = s.lx + (p->vx < 0 ? p->vx : 0);
                if (*wall == 1) *squeezed = 1;
                *wall = -1;
            } else if (old_x > s.old_rx && *x <= s.rx) {
                *x = s.rx + (p->vx > 0 ? p->vx : 0);
                if (*wall == -1) *squeezed = 1;
                *wall = 1;
            } else if (*x >= s.lx && *x <= s.rx) {
                // Already inside without crossing an edge: within 5 px of an edge it is moved onto
                // that edge; deeper, it is squeezed once frame_counter exceeds 2.
                if (*x < s.lx + 5) *x = s.lx;
                else if (*x > s.rx - 5) *x = s.rx;
                else if (frame_counter > 2) *squeezed = 1;
            }
        }

        bool stand_on = false;
        // Rising airborne bodies and head bumps take the first branch; falling and grounded bodies
        // the second.
        if ((*y <= prev_y && airborne) || from == BELOW) {
            // A rising object catches a rising body only if it moves up at least as fast: object
            // vy -4 against the body's own move of -2 lands it, vy -1 does not.
            if (from == ABOVE && p->vy < 0 && p->vy <= entry_y - old_y) {
                stand_on = true;
            } else if (from == BELOW) {
                // An object moving down adds its vy to the push, so the head stays below it.
                double lift = p->vy > 0 ? p->vy : 0;
                if (*y <= s.head + lift) {
                    *y = s.head + lift;
                    if (result == 1) *squeezed = 1;
                    result = -1;
                }
            }
        } else if (from == ABOVE && *y >= s.stand) {
            stand_on = true;
        }
        if (stand_on) {
            // Without a wall stop the body is carried by the object's vx; if that takes it past
            // the object's span, the object is skipped and the body does not land on it.
            if (*wall == 0) {
                *x += p->vx;
                *carried = 1;
                if (p->vx != 0 && (*x < s.lx || *x > s.rx)) continue;
            }
            *y = s.stand + p->vy;
            if (result == -1) *squeezed = 1;
            result = 1;
            // Later objects in the loop then treat the body as grounded.
            airborne = false;
            *platform = p->slot;
            landed = true;
        }
    }
    // platform ends as the slot of the last object landed on, or -1.
    if (!landed) *platform = -1;
    return result;
}

int32_t collide_point_with_solid_objects(double x, double y, double old_x, double old_y,
                                         int32_t *entry)
{
    for (int32_t e = 0; e < solid_object_count && e < SOLID_OBJECT_LIST_SIZE; e++) {
        SolidEdges s;
        // Zero sizes give the object's own box.
        if (!solid_entry(e, 0, 0, 0, &s)) continue;
        // The object is skipped when the point lies beyond the same edge both now and a frame ago.
        if ((x <= s.lx && old_x <= s.old_lx) || (x >= s.rx && old_x >= s.old_rx) ||
            (y <= s.stand && old_y <= s.old_stand) || (y >= s.head && old_y >= s.old_head))
            continue;
        int32_t code;
        // Both positions strictly inside give HIT_STUCK; otherwise the old position decides:
        // outside horizontally gives HIT_SIDE, outside vertically gives 0, and an old position
        // inside with the new one on an edge is passed over.
        if (x > s.lx && x < s.rx && y > s.stand && y < s.head && old_x > s.old_lx &&
            old_x < s.old_rx && old_y > s.old_stand && old_y < s.old_head)
            code = HIT_STUCK;
        else if (old_x <= s.old_lx || old_x >= s.old_rx)
            code = HIT_SIDE;
        else if (old_y <= s.old_stand || old_y >= s.old_head)
            code = 0;
        else
            continue;
        // The first matching entry in list order is reported.
        if (entry) *entry = e;
        return code;
    }
    return HIT_NONE;
}

int32_t collide_box_with_solid_object(int32_t entry, double *x, double *y, int32_t w,
                                      int32_t a, int32_t b, int16_t *side, double *push_vx,
                                      double *push_vy, double old_x, double old_y)
{
    *side = 0;
    *push_vx = 0;
    *push_vy = 0;
    SolidEdges s;
    if (!solid_entry(entry, w, a, b, &s)) return HIT_NONE;
    ObjectRecord *p = s.p;
    if ((*x <= s.lx && old_x <= s.old_lx) || (*x >= s.rx && old_x > s.old_rx) ||
        (*y <= s.stand && old_y <= s.old_stand) || (*y >= s.head && old_y > s.old_head))
        return HIT_NONE;
    if (*x > s.lx && *x < s.rx && *y > s.stand && *y < s.head && old_x > s.old_lx &&
        old_x < s.old_rx && old_y > s.old_stand && old_y < s.old_head)
        return HIT_STUCK;

    // Each axis offers the edge on the side the body came from, with the object's velocity as a
    // push only when the object moves toward the body and the body is not moving away.
    int16_t x_side = 0, y_side = 0;
    double cand_x = 0, cand_y = 0, pvx = 0, pvy = 0;
    if (old_x <= s.old_lx) {
        cand_x = s.lx, x_side = SIDE_FROM_LEFT;
        if (*x >= old_x && p->vx < 0) pvx = p->vx;
    } else if (old_x >= s.old_rx) {
        cand_x = s.rx, x_side = SIDE_FROM_RIGHT;
        if (*x <= old_x && p->vx > 0) pvx = p->vx;
    }
    // A zero-width box gets only a side code: a horizontal hit returns HIT_SIDE, a vertical one 0,
    // without moving x or y or setting a push.
    if (w == 0 && x_side) {
        *side = x_side;
        return HIT_SIDE;
    }
    if (old_y <= s.old_stand) {
        cand_y = s.stand, y_side = SIDE_FROM_ABOVE;
        if (*y >= old_y && p->vy < 0) pvy = p->vy;
    } else if (old_y >= s.old_head) {
        cand_y = s.head, y_side = SIDE_FROM_BELOW;
        if (*y <= old_y && p->vy > 0) pvy = p->vy;
    }
    if (w == 0) {
        if (!y_side) return HIT_NONE;
        *side = y_side;
        return 0;
    }
    if (!x_side && !y_side) return HIT_NONE;
    // The axis with the smaller penetration wins, ties going to y: 3 px past the top against 5 px
    // past the left edge snaps y to stand.
    bool take_y = !x_side || (y_side && (*y - cand_y < 0 ? cand_y - *y : *y - cand_y) <=
                                            (*x - cand_x < 0 ? cand_x - *x : *x - cand_x));
    if (take_y) {
        *y = cand_y;
        *side = y_side;
        *push_vy = pvy;
        return 0;
    }
    *x = cand_x;
    *side = x_side;
    *push_vx = pvx;
    return HIT_SIDE;
}

int32_t collide_box_with_solid_objects(int32_t w, int32_t a, int32_t b, int16_t *side,
                                       double old_x, double old_y, double *x, double *y)
{
    int32_t last = HIT_NONE;
    int16_t last_side = 0;
    *side = 0;
    for (int32_t e = 0; e < solid_object_count && e < SOLID_OBJECT_LIST_SIZE; e++) {
        int16_t s;
        double pvx, pvy;
        // x and y are corrected in place, so later entries test the already moved box.
        int32_t code = collide_box_with_solid_object(e, x, y, w, a, b, &s, &pvx, &pvy, old_x,
                                                     old_y);
        // Only HIT_STUCK exceeds 1024; being stuck in any object ends the scan as squeezed.
        if (code > 1024) return HIT_SQUEEZED;
        // Misses are skipped; for a hit the entry's push is added to the position here.
        if (code < 0) continue;
        *x += pvx;
        *y += pvy;
        // Hits from opposite sides in consecutive hit entries mean the box is trapped between
        // them.
        if ((last_side == SIDE_FROM_RIGHT && s == SIDE_FROM_LEFT) ||
            (last_side == SIDE_FROM_LEFT && s == SIDE_FROM_RIGHT) ||
            (last_side == SIDE_FROM_BELOW && s == SIDE_FROM_ABOVE) ||
            (last_side == SIDE_FROM_ABOVE && s == SIDE_FROM_BELOW))
            return HIT_SQUEEZED;
        last_side = s;
        *side = s;
        last = code;
    }
    // The code of the last hit entry, with side holding its side, or HIT_NONE with side 0.
    return last;
}
