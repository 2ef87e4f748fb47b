// Area 38: the routines that the battle's files share.
#pragma once

struct ObjectRecord;

// A distant trooper of either side (enemy kind 25, allied kind 26 below the
// aircraft's variants).
void run_area38_trooper(ObjectRecord* record, bool enemy);
