// The input as a test starts from: no key, mouse button or pad button held.
#pragma once

// The default key, pad and pad-direction bindings, and every hold count
// (keys, pad buttons, the three mouse buttons) at 0.
void reset_input();
