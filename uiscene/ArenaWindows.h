#pragma once
// The arenas' sign-up windows on the placer: the colosseum's and the clan war's, the survival
// battle's and the faction war's leave window, each with its close button.
namespace platform {
class GameObject;
}  // namespace platform

namespace arena_windows {

// Lays out the arena windows among the children of `gate`, the game windows' canvas.
void LayOut(platform::GameObject& gate);

}  // namespace arena_windows
