#pragma once
// The HUD's parts beyond its button column (ClientUISceneHudParts.cpp): the drop-down menu and its
// entries, the readouts along the top, the chat line, the skill row, the event and arena widgets,
// the walk banners, and the panels and elements the HUD system arranges by the stored layouts; and
// the settings window's layout editor over those elements. ClientUIScene::AddHudWindow and
// AddSettingWindow build them.
class HUDView;
class SettingHudLayoutPanel;
namespace platform {
class GameObject;
}  // namespace platform

namespace hud_parts {

// The menu button in `column` and the menu it opens and closes; each entry opens its window.
void AddMenu(HUDView& hud, platform::GameObject& column);
// The avatar, the currency counters, the ping and region clock, the protection timer, the quit
// countdown and the chat line.
void AddReadouts(HUDView& hud);
// The artifact skill, the potion shortcut, the end of protection and the three equipment sets.
void AddSkillRow(HUDView& hud);
// The event, boss and arena widgets, with the keys and chests, in one column.
void AddEventWidgets(HUDView& hud);
// The auto-play banner and the quest walk's banner, each with its stop button.
void AddWalkBanners(HUDView& hud);
// The HUD's panels, one per anchor, holding an element on each widget the layouts arrange; the
// function and skill groups hold their buttons. Runs once the widgets are in place.
void AddLayoutPanels(HUDView& hud);
// The layout editor's panel slots, one an anchor, and an element slot for each element its
// layouts list.
void AddLayoutEditorSlots(SettingHudLayoutPanel& editor);

}  // namespace hud_parts
