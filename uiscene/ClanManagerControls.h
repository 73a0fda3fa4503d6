#pragma once
// The clan manager window's own controls: the bar of its three tabs (founding, search, the player's
// applications), each tab's panel shown while it is current, and the picked clan's detail with the
// apply and cancel buttons, each shown as the window's state says.
class ClanManagerView;

namespace clan_manager_controls {

// Adds the controls to a window whose panels are made (ClanWindowLayout::Fill), before it wakes.
void Add(ClanManagerView& view);

}  // namespace clan_manager_controls
