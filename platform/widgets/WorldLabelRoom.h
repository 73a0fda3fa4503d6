#pragma once
// How the frame draws the labels on world objects (texts with no canvas above them) where figures
// stand together or the camera is zoomed out:
//   - a world object carrying LabelsKeepClear (a figure's health bar) stays where it is and
//     readable: the labels of other objects rise over it rather than cover it, and its own parts
//     and texts right under it stay with it;
//   - a label smaller than the least height of the current engine context (a share of the drawn
//     frame's shorter side, as the windows' texts scale with it) is drawn larger about its place,
//     so that neither a short screen nor the camera's zoom makes a name unreadable; in a camera's
//     picture that a raw image shows (a window's preview of a figure) a label grows, or shrinks,
//     no wider than the picture holds about its place, so that it is drawn whole.
#include "platform/engine/Component.h"

namespace platform {

class LabelsKeepClear : public Component {};

// A share of the frame's shorter side; 0 (the default) draws the labels at their own size.
void SetLeastWorldTextShare(float share);
float LeastWorldTextShare();

}  // namespace platform
