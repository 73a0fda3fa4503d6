#pragma once
// The clan and event windows on the placer that their scene code leaves bare: the arenas' sign-up
// windows (the colosseum's and the clan war's, the survival battle's and the faction war's leave
// window), the end of the season, and the windows standing in for the clan window (no clan, an NPC
// clan, the royal force's and the assassins' recruiting).
namespace platform {
class GameObject;
}  // namespace platform

namespace clan_event_windows {

// Lays out those windows among the children of `gate`, the game windows' canvas.
void LayOut(platform::GameObject& gate);

}  // namespace clan_event_windows
