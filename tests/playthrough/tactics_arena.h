// The areas whose way on is barred by a gate until the arena's counted
// enemies are gone.
#pragma once

// True once a gate seen closed in the area has begun to open; call it on
// every frame of the area (it forgets the gates of the previous area when
// forget_arena_gates is called on entering).
bool arena_gate_opened();
void forget_arena_gates();
