#pragma once
// The clan and event windows on the placer that their scene code leaves bare: the arenas' sign-up
// windows (the colosseum's and the clan war's, the survival battle's and the faction war's leave
// window), the end of the season, and the windows standing in for the clan window (no clan, an NPC
// clan, the royal force's and the assassins' recruiting).
class DailyQuestUI;
namespace platform {
class GameObject;
}  // namespace platform

namespace clan_event_windows {

// Lays out those windows among the children of `gate`, the game windows' canvas.
void LayOut(platform::GameObject& gate);

// Binds a quest row's go-to button to the row's gameplay go-to until the row loads a quest of its
// own (which binds it again).
void BindQuestGoTo(DailyQuestUI& row);

}  // namespace clan_event_windows
