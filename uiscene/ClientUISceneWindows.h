#pragma once
#include <cstdint>
#include <vector>

#include <string>

#include "core/utils/StatType.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
// The parts of the game windows that hold only what their element host lists: each builds, under
// the window, every part the window finds by role as it initialises (ClientUISceneWindows.cpp).
namespace platform {
class Canvas;
class GameObject;
}  // namespace platform
class AccountIdentityView;
class AnnouncementView;
class RateUsView;
class AutomationShortcutView;
class FactionClanView;
class FAQView;
class GiftcodeView;
class HelpView;
class BaseCharacterInfoView;
class CaptchaView;
class ChangeNameView;
class ChangePassView;
class CharacterInfoView;
class CharacterView;
class CraftView;
class DailyQuestUI;
class EndSeasonView;
class HelpViewPopup;
class ItemView;
class HistoryRewardView;
class IngredientView;
class InventoryView;
class LoadingTournamentView;
class MarketPlaceView;
class MobBossGuideView;
class NpcClanView;
class OTPView;
class PinView;
class PreviewCharacterUi;
class SeasonInfoView;
class ShipLandView;
class SocialView;
class StatUI;
class SurvivalBattleHUDView;
class TeleportBackToCenterLandView;
class TeleportUndeadView;
class TeleportView;
class TooltipView;
class TutorialView;
class UnlockJailView;
class WalletView;
class WikiPageView;
class WorldMapView;
class ShopUI;
namespace KDR::DataModels::BaseModels {
enum class ShopId : int32_t;
}
namespace window_layout {
struct Table;
}

namespace client_ui_scene_windows {

// The preview's camera, which films its lab into a picture of its own, and that picture over the
// whole of `holder` (the mannequin's place in the window).
void PreviewPicture(PreviewCharacterUi& preview, platform::GameObject& holder);

void BuildParts(AccountIdentityView& view);
void BuildParts(AnnouncementView& view);
void BuildParts(RateUsView& view);
void BuildParts(AutomationShortcutView& view);
// The join and leave buttons of a faction NPC's window (the assassins', the royal force's).
void BuildParts(FactionClanView& view);
void BuildParts(CaptchaView& view);
// The registration's naming window (not closable) waits for a name; the rename window may be left.
void BuildParts(ChangeNameView& view, bool closable);
void BuildParts(ChangePassView& view);
// The counts, the role and the jail time of a character's profile (the own and another player's);
// answers the quest score's row.
platform::GameObject& BuildStatParts(BaseCharacterInfoView& view, platform::GameObject* parent = nullptr);
void BuildParts(CharacterInfoView& view);
// One stat row under `holder`: its icon, value and help mark over a faint backing that takes the
// tap, so that the tooltip finds the row itself under a press anywhere on it.
StatUI* BuildStatRow(platform::GameObject& holder, KDR::DataModels::BaseModels::StatType type, const std::string& name);
// The worn items' slot table, in two columns at the screen's edges.
void BuildParts(CharacterView& view);
void BuildParts(CraftView& view);
// A quest row: its name, progress and state marks, and its claim, go-to and reroll buttons.
void BuildParts(DailyQuestUI& row);
// The rows of a quest list under each other from the list's top, each its parts across it: icon,
// name and progress on the left, the claim or go-to button (and the reroll) on the right.
void LayOutQuestRows(const std::vector<platform::Ref<DailyQuestUI>>& rows);
// The questions and answers: a list of rows, each a question that unfolds its answer when tapped.
void BuildParts(FAQView& view);
void BuildParts(GiftcodeView& view);
void BuildParts(HelpView& view);
void BuildParts(EndSeasonView& view);
void BuildParts(HelpViewPopup& view);
void BuildParts(HistoryRewardView& view);
// The item detail window: the item's card, its action buttons and the head piece's hide button.
void BuildParts(ItemView& view);
// The bag strip's rows of cells, and the ingredient bag's panel, grid and detail.
void BuildParts(InventoryView& view);
void BuildParts(LoadingTournamentView& view);
void BuildParts(IngredientView& view);
void BuildParts(MarketPlaceView& view);
void BuildParts(MobBossGuideView& view);
void BuildParts(NpcClanView& view);
void BuildParts(OTPView& view);
void BuildParts(PinView& view);
void BuildParts(SeasonInfoView& view);
void BuildParts(ShipLandView& view);
void BuildParts(SocialView& view);
void BuildParts(SurvivalBattleHUDView& view);
void BuildParts(TeleportBackToCenterLandView& view);
void BuildParts(TeleportUndeadView& view);
void BuildParts(TeleportView& view);
void BuildParts(TooltipView& view);
void BuildParts(TutorialView& view);
void BuildParts(UnlockJailView& view);
void BuildParts(WalletView& view);
// The wiki's and the encyclopedia's page: its picture, name and text.
void BuildParts(WikiPageView& view);
void BuildParts(WorldMapView& view);
// A list of one shop's boxes under `parent`, named "ShopUI": its loading cover, its content (the
// boxes in the scroll view "Content/Scroll") and the cell its boxes are copied from; and the table
// of one box and its size, which a grid of such boxes stands them by.
ShopUI* BuildShopList(platform::GameObject& parent, KDR::DataModels::BaseModels::ShopId shopId);
const window_layout::Table& ShopBoxTable();
platform::Vector2 ShopBoxSize();

// Marks the windows of the two canvases that stand apart from the plain windows (the HUD and its
// overlays under them; the code prompts, the notices and the tooltip over them) and puts every
// window in its place (ui/ViewOrder.h).
void ArrangeWindowTiers(platform::Canvas& gate, platform::Canvas& login);

}  // namespace client_ui_scene_windows
