#pragma once
// The HUD's parts beyond its button column (ClientUISceneHudParts.cpp): the drop-down menu and its
// entries, the readouts along the top, the chat line, the skill row, the event and arena widgets,
// the walk banners, and the panels and elements the HUD system arranges by the stored layouts; and
// the settings window's layout editor over those elements. ClientUIScene::AddHudWindow and
// AddSettingWindow build them.
#include <cstdint>
#include <string>

class HUDView;
class SettingHudLayoutPanel;
class TabButtonUI;
namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace hud_parts {

// The room the HUD keeps along the screen's edges, in reference units, for what must stand clear of
// its controls: the top bar, the stat and event column on the left (wider in landscape), the two
// button columns on the right.
inline constexpr float kTopBarHeight = 120;
inline constexpr float kTopBarHeightTurned = 100;
inline constexpr float kLeftColumnWidth = 300;
inline constexpr float kLeftColumnWidthTurned = 614;
inline constexpr float kRightColumnWidth = 2 * 140 + 10;
// In landscape the bottom holds two rows of buttons with their captions: the chat line (its width
// from the left), a free stretch and the skill row (its width from the right) over the function row.
inline constexpr float kBottomRowHeight = 140 + 40;
inline constexpr float kChatLineWidth = 520;
inline constexpr float kSkillRowWidth = 6 * 140 + 5 * 10;

// Shows dialog `dialog` in `text`, in the player's language now and after each change of it.
void ShowDialog(platform::Text& text, int32_t dialog);
// A HUD button's picture (`picture` of the HUD's sheet) and its caption, dialog `caption`, on a
// dark strip over the picture's foot; a plain plate where the sheet has no such picture.
void DressHudButton(TabButtonUI& button, const std::string& picture, int32_t caption);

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
