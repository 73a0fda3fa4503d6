#include "tools/e2e/BatchCraftSteps.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "characters/AuthorativePlayerMovement.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterInventory.h"
#include "core/utils/Numeric.h"
#include "data/records/ItemPrices.h"
#include "events/ports/ILocalPlayer.h"
#include "hud/main/HUDView.h"
#include "items/actions/ItemCommands.h"
#include "items/ui/CraftView.h"
#include "platform/engine/Debug.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "social/notices/NotificationView.h"
#include "tools/e2e/BatchStepSupport.h"
#include "ui/BaseView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIManager.h"
#include "ui/ports/IHUDView.h"
#include "world/generation/RuntimeAreaController.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;

namespace Corvane::Testing {
namespace {

bool InFireCraft() {
  const ILocalPlayer* me = UIManager::LocalPlayer();
  return me && me->IsStandingOn(BM::RuntimeAreaType::FireCraft);
}

// The HUD's craft button while it shows.
platform::Button* ShownCraftButton() {
  HUDView* hud = StepSupport::Hud();
  TabButtonUI* craft = hud ? hud->craftButton.get() : nullptr;
  if (!craft || !craft->gameObject().activeInHierarchy()) return nullptr;
  return craft->uiButton.get();
}

// What the window holds, for a failure's text.
std::string WindowText(CraftView& window) {
  IngredientUI* slot = window.equipmentCraftView.get();
  IngredientUI* cells = window.ingredientCraftView.get();
  return " (the window in state " + std::to_string(static_cast<int>(window.craftState)) + ", " +
         std::to_string(slot ? slot->GetEquipmentCount() : 0) + " item(s) in its slot, " +
         std::to_string(cells ? cells->GetEquipmentCount() : 0) + " ingredient(s) in its cells" +
         (window.isClick ? ", a craft in flight)" : ")");
}

bool BagFull(const PlayerBehavior& player) { return player.InventoryCount() >= player.GetFinalInventorySlot(); }

}  // namespace

std::string SellableBagItem(const PlayerBehavior& player, std::string_view keep) {
  const auto* bag = player.GetComponent<ICharacterInventory>();
  std::string fallback;
  for (const auto& item : bag ? bag->GetEquipments() : std::vector<std::shared_ptr<BM::Equipment>>{}) {
    const auto card = item ? item->GetCard() : nullptr;
    if (!card || !card->canSell || item->isLock || item->id.str() == keep ||
        BM::ItemPrices::GetSellCost(*item).value <= 0)
      continue;
    // What the vault takes or the craft window crafts is wanted by a later step: sold last.
    if (!card->craftable && item->CanSendToWallet(card.get()) != BM::ErrorCode::Success) return item->id.str();
    if (fallback.empty()) fallback = item->id.str();
  }
  return fallback;
}

BatchFireCraft::BatchFireCraft(WalkTo walk, Stand stand) : walk_(std::move(walk)), stand_(std::move(stand)) {}

CraftView* BatchFireCraft::Window() {
  UIManager* ui = UIManager::instance();
  return ui ? ui->FindView<CraftView>() : nullptr;
}

void BatchFireCraft::Enter(Phase phase) {
  phase_ = phase;
  time_ = 0;
}

bool BatchFireCraft::SellForRoom(PlayerBehavior& player, const char* how) {
  const std::string next = sales_ < kMaxSales ? SellableBagItem(player, itemId_) : std::string();
  if (next.empty()) return false;
  ++sales_;
  soldId_ = next;
  pressed_ = false;
  platform::Debug::Log("[E2E] Selling " + soldId_ + how + " to make room in the bag for the craft");
  ItemCommands::RequestSellItem(player, soldId_, player.GetApiToken());
  Enter(Phase::Room);
  return true;
}

BatchFireCraft::Result BatchFireCraft::Fail(std::string why) {
  failure_ = std::move(why);
  if (CraftView* window = Window(); window && window->IsOpen()) window->Close();
  Enter(Phase::Done);
  return Result::Failed;
}

std::string BatchFireCraft::Begin(const std::string& itemId, const std::string& ingredientId) {
  itemId_ = itemId;
  ingredientId_ = ingredientId;
  craftedId_.clear();
  failure_.clear();
  soldId_.clear();
  sales_ = 0;
  pressed_ = false;
  confirms_ = 0;
  lastNotice_.clear();
  const std::optional<platform::Vector2> at = StepSupport::OwnPosition();
  const WorldManager* world = WorldManager::Existing();
  if (!at || !world) return "the player stands nowhere this client knows";
  CraftView* window = Window();
  if (!window) return "this client has no craft window";
  // A craft window left open shows its last result: it is closed, and the HUD's button opens it anew.
  if (window->IsOpen()) window->Close();
  // The fire craft of the land the player stands in nearest to its village (the first of equals):
  // every player of a run crafts at the same one, and so starts the next run within sight of the
  // others.
  const platform::Vector2Int cell{static_cast<int32_t>(std::lround(at->x)), static_cast<int32_t>(std::lround(at->y))};
  const RuntimeLandData* land = world->GetLandData(cell);
  const platform::Vector2 village =
      land ? platform::Vector2(static_cast<float>(land->LandCenter().x), static_cast<float>(land->LandCenter().y))
           : *at;
  const RuntimeAreaController* nearest = nullptr;
  for (const auto& area : land ? land->RuntimeAreas() : RuntimeLandData::AreaList{})
    if (area && area->Active() && area->Type() == BM::RuntimeAreaType::FireCraft &&
        (!nearest || (area->Position() - village).sqrMagnitude() < (nearest->Position() - village).sqrMagnitude()))
      nearest = area.get();
  if (!nearest) return "no fire craft in the land the player stands in, at " + StepSupport::PositionText(*at);
  areaId_ = nearest->Id().str();
  startAt_ = *at;
  backTime_ = 0;
  areaAt_ = nearest->Position();
  // Well inside, so that the server, which judges the area by its own position, agrees.
  areaWithin_ = std::max(0.5f, std::min(nearest->Radius().x, nearest->Radius().y) * 0.4f);
  // The window crafts nothing into a full bag: one other item is sold first.
  if (PlayerBehavior* player = StepSupport::OwnPlayer(); player && BagFull(*player)) {
    if (!SellForRoom(*player, ""))
      return "the bag is full and holds nothing else that can be sold: the craft window crafts nothing";
    return {};
  }
  platform::Debug::Log("[E2E] Walking into fire craft " + areaId_ + " at " + StepSupport::PositionText(areaAt_) +
                       " to craft " + itemId_);
  Enter(Phase::Walk);
  return {};
}

bool BatchFireCraft::WalkBack(float dt) {
  backTime_ += dt;
  if (walk_(startAt_, 1.0f) || backTime_ > walkSeconds) {
    stand_();
    return true;
  }
  return false;
}

std::string BatchFireCraft::PathText() const {
  return "at " + areaId_ + ", through the HUD's craft button and the craft window";
}

BatchFireCraft::Result BatchFireCraft::Update(float dt) {
  time_ += dt;
  CraftView* window = Window();
  switch (phase_) {
    case Phase::Idle:
    case Phase::Done: return Result::Failed;
    case Phase::Room: {
      PlayerBehavior* player = StepSupport::OwnPlayer();
      if (player && !player->GetEquipment(soldId_)) {
        // Loot is not held to the bag's size: one sale is not always enough.
        if (BagFull(*player)) {
          if (!SellForRoom(*player, " as well"))
            return Fail("the bag is still full after " + std::to_string(sales_) + " sale(s), the last of " + soldId_);
          return Result::Pending;
        }
        platform::Debug::Log("[E2E] Walking into fire craft " + areaId_ + " at " + StepSupport::PositionText(areaAt_) +
                             " to craft " + itemId_);
        Enter(Phase::Walk);
      } else if (time_ > answerSeconds) {
        return Fail("the bag is full and the server did not buy " + soldId_ + " back within " +
                    std::to_string(static_cast<int>(answerSeconds)) + " s to make room");
      }
      return Result::Pending;
    }
    case Phase::Walk: {
      const bool there = walk_(areaAt_, areaWithin_);
      if (there && InFireCraft()) {
        stand_();
        Enter(Phase::Button);
      } else if (time_ > walkSeconds) {
        const std::optional<platform::Vector2> at = StepSupport::OwnPosition();
        return Fail("fire craft " + areaId_ + " at " + StepSupport::PositionText(areaAt_) + " was not reached within " +
                    std::to_string(static_cast<int>(walkSeconds)) + " s (at " +
                    (at ? StepSupport::PositionText(*at) : "?") +
                    (there ? ", where the client judges no fire craft)" : ")"));
      }
      return Result::Pending;
    }
    case Phase::Button:
      if (platform::Button* button = ShownCraftButton(); button && StepSupport::TapButton(button)) {
        platform::Debug::Log("[E2E] Tapped the HUD's craft button in " + areaId_);
        Enter(Phase::Window);
      } else if (time_ > tapSeconds) {
        HUDView* hud = StepSupport::Hud();
        const TabButtonUI* craft = hud ? hud->craftButton.get() : nullptr;
        return Fail("in fire craft " + areaId_ + ", the HUD showed no craft button within " +
                    std::to_string(static_cast<int>(tapSeconds)) + " s" +
                    (!hud                                ? " (no HUD)"
                     : !craft                            ? " (the HUD has none)"
                     : !craft->gameObject().activeSelf() ? " (hidden)"
                     : !craft->gameObject().activeInHierarchy()
                         ? " (its panel is hidden)"
                         : " (it takes no tap: " + StepSupport::LastMiss() + ")"));
      }
      return Result::Pending;
    case Phase::Window: {
      if (!window || !window->IsOpen() || window->craftState != CraftView::CraftState::EnterView) {
        if (time_ > tapSeconds)
          return Fail(
              std::string("the HUD's craft button opened no craft window") +
              (!window            ? " (none in the scene)"
               : window->IsOpen() ? WindowText(*window)
               : !window->CanLoadInCurrentSession()
                   ? " (it waits for a ready player)"
                   : " (it stays closed, in view state " + std::to_string(static_cast<int>(window->GetState())) + ")"));
        return Result::Pending;
      }
      // The bag's double taps: the item into the window's slot, the ingredient into a cell.
      PlayerBehavior* player = StepSupport::OwnPlayer();
      const auto item = player ? player->GetEquipment(itemId_) : nullptr;
      const auto ingredient = player ? player->GetEquipment(ingredientId_) : nullptr;
      if (!item || !ingredient) return Fail("the character holds " + (item ? ingredientId_ : itemId_) + " no more");
      window->DoubleClick(item, 0);
      window->DoubleClick(ingredient, 0);
      const bool slotted = window->equipmentCraftView && window->equipmentCraftView->HaveEquipment(itemId_);
      const bool celled = window->ingredientCraftView && window->ingredientCraftView->HaveEquipment(ingredientId_);
      if (!slotted || !celled)
        return Fail(std::string("the craft window took ") +
                    (slotted ? "the item but not ingredient " + ingredientId_ : "not item " + itemId_) +
                    " from its bag");
      Enter(Phase::CraftButton);
      return Result::Pending;
    }
    case Phase::CraftButton: {
      if (!window || !window->IsOpen()) return Fail("the craft window closed before its craft button was tapped");
      // (An item detail left open over the window is closed first by the tap, as a person closes it.)
      if (StepSupport::TapButton(window->buttonCraft.get())) {
        pressed_ = true;
        Enter(Phase::Confirm);
      } else if (time_ > tapSeconds) {
        return Fail("the craft window's craft button takes no tap (" + StepSupport::LastMiss() + ")");
      }
      return Result::Pending;
    }
    case Phase::Confirm: {
      if (!window || !window->IsOpen()) return Fail("the craft window closed before the craft was sent");
      // On loopback the answer may come within the frame of the confirm.
      if (window->isClick || window->craftState == CraftView::CraftState::Crafting ||
          window->craftState == CraftView::CraftState::PostCraft) {
        platform::Debug::Log("[E2E] The craft window sent the craft of " + itemId_ + " with " + ingredientId_);
        Enter(Phase::Answer);
        return Result::Pending;
      }
      // Each notice the press raised is confirmed; a notice that does not lead to the craft says why.
      if (NotificationView* notice = StepSupport::OpenNotice()) {
        platform::Button* ok = notice->okButton();
        // The bag filled again on the way (loot picked up, a satchel lost in a fall): as a player
        // would, another item is sold and the craft tried anew from the HUD's button.
        if (PlayerBehavior* player = StepSupport::OwnPlayer(); player && BagFull(*player) && ok) {
          platform::Debug::Log("[E2E] The craft window's notice " + StepSupport::NoticeText(*notice) + ": " +
                               std::to_string(player->InventoryCount()) + " item(s) in a bag of " +
                               std::to_string(player->GetFinalInventorySlot()));
          if (!StepSupport::TapButton(ok))
            return Fail("the craft window's notice " + StepSupport::NoticeText(*notice) + " takes no OK (" +
                        StepSupport::LastMiss() + ")");
          Enter(Phase::CloseForRoom);
          return Result::Pending;
        }
        if (confirms_ >= 3 || !ok || !ok->gameObject().activeInHierarchy())
          return Fail("the craft window sent no craft: its notice " + StepSupport::NoticeText(*notice));
        lastNotice_ = StepSupport::NoticeText(*notice);
        ++confirms_;
        time_ = 0;
        if (!StepSupport::TapButton(ok))
          return Fail("the craft window's notice " + lastNotice_ + " takes no OK (" + StepSupport::LastMiss() + ")");
      } else if (time_ > tapSeconds) {
        return Fail(lastNotice_.empty()
                        ? "the craft window's craft button neither sent the craft nor asked anything"
                        : "the craft window sent no craft after its notice " + lastNotice_ + WindowText(*window));
      }
      return Result::Pending;
    }
    case Phase::CloseForRoom: {
      // The full bag's notice was put away: the window closed with its close button (the OK may
      // have put it away already), then one more item sold.
      if (window && window->IsOpen()) {
        if (StepSupport::TapButton(StepSupport::ButtonNamed(&window->gameObject(), "Close")) || time_ <= 1)
          return Result::Pending;
        // Its close button takes no tap over the full bag yet: put away as before, and said.
        platform::Debug::LogWarning(
            "[E2E] The craft window's close button took no tap over the full bag" +
            (StepSupport::LastMiss().empty() ? std::string() : " (" + StepSupport::LastMiss() + ")"));
        window->Close();
      }
      {
        PlayerBehavior* player = StepSupport::OwnPlayer();
        if (!player) return Fail("the player object went while the bag was full");
        if (!SellForRoom(*player, " again"))
          return Fail("the craft window finds the bag full (" + std::to_string(player->InventoryCount()) + " of " +
                      std::to_string(player->GetFinalInventorySlot()) + ") after " + std::to_string(sales_) +
                      " sale(s), and nothing else in it can be sold");
        return Result::Pending;
      }
    }
    case Phase::Answer: {
      if (!window || !window->IsOpen()) return Fail("the craft window closed before the server answered");
      const bool answered = !window->isClick && window->craftState != CraftView::CraftState::Crafting;
      if (!answered) {
        if (time_ > answerSeconds)
          return Fail("the server did not answer the craft of " + itemId_ + " within " +
                      std::to_string(static_cast<int>(answerSeconds)) + " s");
        return Result::Pending;
      }
      if (window->craftState != CraftView::CraftState::PostCraft)
        return Fail("the server named " + window->equipmentIDSuccess + " crafted, which never arrived here");
      const Result result = window->equipmentIDSuccess.empty() ? Result::FailReply : Result::Crafted;
      craftedId_ = window->equipmentIDSuccess;
      window->Close();
      Enter(Phase::Done);
      return result;
    }
  }
  return Result::Failed;
}

}  // namespace Corvane::Testing
