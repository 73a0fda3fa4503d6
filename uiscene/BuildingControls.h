#pragma once
// The building window's own controls: the bar of the tabs the building offers, and the general
// tab's figures with its repair, destroy, protect and end-protection buttons and an upgrade button
// a part, each shown as the tab's state says. The server decides every action again.
class BuildingView;

namespace building_controls {

// Adds the controls to the window, making its tab host first, before it wakes.
void Add(BuildingView& view);

}  // namespace building_controls
