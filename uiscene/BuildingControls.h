#pragma once
// The building window's own controls: the bar of the tabs the building offers, and the general
// tab's figures with its repair, destroy, protect and end-protection buttons and an upgrade button
// a part, each shown as the tab's state says. The server decides every action again.
class BuildingListView;
class BuildingView;

namespace building_controls {

// Adds the controls to the window, making its tab host first, before it wakes.
void Add(BuildingView& view);

// The build menu on the placer: its heading and close, the clan's diamonds and buildings, and the
// offered buildings in a scrolling list, each with its picture, name, description, price and build
// button.
void AddList(BuildingListView& view);

}  // namespace building_controls
