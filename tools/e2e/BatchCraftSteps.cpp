#include "tools/e2e/BatchCraftSteps.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <tuple>
#include <utility>

#include "characters/AuthorativePlayerMovement.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterEquipments.h"
#include "characters/ports/ICharacterInventory.h"
#include "core/utils/Numeric.h"
#include "data/records/ItemPrices.h"
#include "data/records/WalletData.h"
#include "events/ports/ILocalPlayer.h"
#include "hud/main/HUDView.h"
#include "hud/windows/CharacterView.h"
#include "hud/windows/MyCharacterInfoView.h"
#include "items/ui/CraftView.h"
#include "items/ui/EquipmentConditions.h"
#include "items/ui/IngredientUI.h"
#include "items/ui/InventoryView.h"
#include "items/ui/ItemInfoButtonUI.h"
#include "items/ui/ItemUI.h"
#include "items/ui/ItemView.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "session/ClientManager.h"
#include "social/notices/NotificationView.h"
#include "tools/e2e/BatchStepSupport.h"
#include "ui/BaseView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIElementType.h"
#include "ui/UIManager.h"
#include "ui/ports/IHUDView.h"
#include "ui/widgets/BagUI.h"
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

// The cell of the window's bag list `tab` that shows the item; null where it lists none.
ItemUI* BagCell(const CraftView& window, int tab, const std::string& id) {
  const BagUI* bag = window.bagUI.get();
  const auto* list =
      bag ? dynamic_cast<IngredientUI*>(tab == BagUI::TAB_INVENTORY ? bag->inventoryUI.get() : bag->ingredientUI.get())
          : nullptr;
  return list ? list->GetItemUI(id) : nullptr;
}

// The cell of the bag along the screen's bottom that shows the item while it shows; null otherwise.
ItemUI* ShownBagCell(const std::string& id) {
  UIManager* ui = UIManager::instance();
  InventoryView* bag = ui ? ui->FindView<InventoryView>() : nullptr;
  if (!bag) return nullptr;
  for (ItemUI* cell : bag->GetVisibleItemUI())
    if (cell && !cell->Empty() && cell->Cache->id.str() == id && cell->gameObject().activeInHierarchy()) return cell;
  return nullptr;
}

MyCharacterInfoView* ShownCharacterWindow() {
  return dynamic_cast<MyCharacterInfoView*>(StepSupport::ShownWindow("MyCharacterInfoView"));
}

// The cell of the character window's worn table that shows the item; null where none does.
platform::GameObject* WornCell(const MyCharacterInfoView& window, const std::string& id) {
  const CharacterView* worn = window.characterView.get();
  for (std::size_t i = 0; worn && i < worn->SlotCount() && i < worn->itemUiTypes.size(); ++i)
    if (const auto item = worn->SlotItem(i); item && item->id.str() == id)
      if (platform::Component* cell = worn->itemUiTypes[i].ItemUI.get()) return &cell->gameObject();
  return nullptr;
}

// The stand-alone item detail while it shows that item; null otherwise.
ItemView* ShownDetail(const std::string& id) {
  auto* detail = dynamic_cast<ItemView*>(StepSupport::ShownWindow("ItemView"));
  return detail && detail->EquipmentId() == id ? detail : nullptr;
}

// Seconds a detail's button is given to answer its tap (a notice to confirm, a hold's check).
constexpr float kAnswerWait = 0.5f;

const char* ButtonText(ItemDetailTaps::Button button) {
  switch (button) {
    case ItemDetailTaps::Button::Sell: return "sell";
    case ItemDetailTaps::Button::Upgrade: return "upgrade";
    default: return "use";
  }
}

}  // namespace

void ItemDetailTaps::Start(std::string itemId, Button button, float seconds) {
  itemId_ = std::move(itemId);
  button_ = button;
  why_->clear();
  const PlayerBehavior* player = StepSupport::OwnPlayer();
  const auto* worn = player ? player->GetComponent<ICharacterEquipments>() : nullptr;
  worn_ = false;
  for (const auto& e : worn ? worn->GetEquippedItems() : std::vector<std::shared_ptr<BM::Equipment>>{})
    if (e && e->id.str() == itemId_) worn_ = true;
  const std::string id = itemId_;
  const bool fromWorn = worn_;
  const std::shared_ptr<std::string> why = why_;
  std::vector<StepSupport::TapSequence::Action> taps{StepSupport::BackToHud()};
  taps.push_back({fromWorn ? "the character window's worn cell of " + id : "the bag's cell of " + id,
                  [id, fromWorn, why, avatarAt = std::make_shared<float>(-1e9f)] {
                    if (ShownDetail(id)) return true;
                    if (!fromWorn) {
                      ItemUI* cell = ShownBagCell(id);
                      *why = cell ? std::string() : "the bag along the screen's bottom shows it in no cell";
                      if (cell) StepSupport::TapShown(&cell->gameObject());
                      return false;
                    }
                    MyCharacterInfoView* window = ShownCharacterWindow();
                    if (!window) {
                      HUDView* hud = StepSupport::Hud();
                      UIElementHost* host = hud ? hud->Host() : nullptr;
                      TabButtonUI* avatar = host ? host->FindButtonUI(UIElementType::Avatar) : nullptr;
                      *why = avatar ? "the HUD's avatar opened no character window" : "the HUD has no avatar button";
                      // Once a second: a window still opening over the avatar would be closed by another tap.
                      const float now = platform::Time::time();
                      if (avatar && now - *avatarAt >= 1 && StepSupport::TapButton(avatar->uiButton.get()))
                        *avatarAt = now;
                      return false;
                    }
                    platform::GameObject* cell = WornCell(*window, id);
                    *why = cell ? std::string() : "the character window's worn table shows it in no cell";
                    if (cell) StepSupport::TapShown(cell);
                    return false;
                  }});
  taps.push_back({std::string("the item detail's ") + ButtonText(button) + " button", [id, button, why] {
                    ItemView* detail = ShownDetail(id);
                    ItemInfoButtonUI* bar = detail ? detail->itemInfoButtonUI.get() : nullptr;
                    TabButtonUI* shown = !bar                        ? nullptr
                                         : button == Button::Sell    ? bar->buttonSell.get()
                                         : button == Button::Upgrade ? bar->buttonUpgrade.get()
                                                                     : bar->buttonUse.get();
                    *why = !detail                             ? "the item detail closed"
                           : !shown                            ? "the detail has no such button"
                           : !ItemInfoButtonUI::IsShown(shown) ? "the detail hides it for this item"
                                                               : std::string();
                    // Where a finger finds it: a window over it is not closed for it, the tap fails and says why.
                    return why->empty() && StepSupport::TapShown(&shown->uiButton->gameObject());
                  }});
  // A valuable item's sale asks to be confirmed, its OK does it; the upgrade button tells a tap
  // from a hold a moment after the release, while its detail is still open.
  taps.push_back({"the confirming notice's OK", [why, since = std::make_shared<float>(-1)] {
                    why->clear();
                    const float now = platform::Time::time();
                    if (*since < 0) *since = now;
                    return StepSupport::DismissNotice() || now - *since >= kAnswerWait;
                  }});
  taps.push_back(StepSupport::BackToHud());
  taps_.Start(std::move(taps), seconds);
}

ItemDetailTaps::State ItemDetailTaps::Update(float dt) { return taps_.Update(dt); }

std::string ItemDetailTaps::failure() const { return taps_.failure() + (why_->empty() ? std::string() : ": " + *why_); }

std::string ItemDetailTaps::PathText() const {
  return std::string("through its cell in ") + (worn_ ? "the character window's worn table" : "the bag") +
         " and the item detail's " + ButtonText(button_) + " button";
}

std::string PickBagSale(const std::vector<BagSaleItem>& items) {
  const BagSaleItem* best = nullptr;
  std::tuple<int, bool, int64_t> bestKey{};
  for (std::size_t i = 0; i < items.size(); ++i) {
    const BagSaleItem& item = items[i];
    if (!item.sellable) continue;
    unsigned others = 0;
    for (std::size_t j = 0; j < items.size(); ++j)
      if (j != i) others |= items[j].wants;
    const int lost = std::popcount(static_cast<unsigned>(item.wants) & ~others);
    const auto key = std::tuple(lost, item.wants != 0, item.value);
    if (!best || key < bestKey) {
      best = &item;
      bestKey = key;
    }
  }
  return best ? best->id : std::string();
}

std::string SellableBagItem(const PlayerBehavior& player, std::string_view keep) {
  using Want = BagSaleItem::Want;
  const ILocalPlayer* self = UIManager::LocalPlayer();
  const std::string crafter = self ? self->characterName() : std::string();
  const CraftCondition offered;
  // As the vault, market and craft steps pick their items.
  const auto wantsOf = [&](const BM::Equipment& e, const BM::Card& card, bool worn) {
    unsigned wants = 0;
    if (e.isLock) return wants;
    const bool mine = !crafter.empty() && e.madeBy.str() == crafter;
    if (mine) wants |= Want::kMade;
    if (!mine && e.CanSendToWallet(&card) == BM::ErrorCode::Success) {
      if (!card.craftable) wants |= Want::kVault;
      if (e.CanCreateMarketOrder() == BM::ErrorCode::Success) wants |= Want::kMarket;
    }
    if (card.craftable && e.equipmentType != BM::EquipmentType::Artifact &&
        e.equipmentType != BM::EquipmentType::SkinTitle && !e.IsCollection() && !EquipmentHelpers::IsDefault(e) &&
        offered.IsValid(&e) && !(worn && e.GetStat(BM::StatType::Damage) > 0))
      wants |= Want::kCraft;
    return wants;
  };
  std::vector<BagSaleItem> items;
  const auto* bag = player.GetComponent<ICharacterInventory>();
  for (const auto& item : bag ? bag->GetEquipments() : std::vector<std::shared_ptr<BM::Equipment>>{}) {
    const auto card = item ? item->GetCard() : nullptr;
    if (!card) continue;
    const std::string id = item->id.str();
    // The craft's own item stays, and is the character's own craft once made.
    if (id == keep) {
      items.push_back({id, 0, Want::kMade, false});
      continue;
    }
    const int64_t value = BM::ItemPrices::GetSellCost(*item).value;
    const bool sellable = card->canSell && !item->isLock && value > 0 && ShownBagCell(id);
    items.push_back({id, value, static_cast<uint8_t>(wantsOf(*item, *card, false)), sellable});
  }
  const auto* worn = player.GetComponent<ICharacterEquipments>();
  for (const auto& item : worn ? worn->GetEquippedItems() : std::vector<std::shared_ptr<BM::Equipment>>{})
    if (const auto card = item ? item->GetCard() : nullptr)
      items.push_back({item->id.str(), 0, static_cast<uint8_t>(wantsOf(*item, *card, true) & Want::kCraft), false});
  // The market step lists what the vault holds before it takes from the bag.
  const ClientManager* session = ClientManager::Instance();
  if (const auto vault = session ? session->myWalletData : nullptr)
    for (const auto& item : vault->nfts)
      if (item && item->CanCreateMarketOrder() == BM::ErrorCode::Success)
        items.push_back({item->id.str(), 0, Want::kMarket, false});
  return PickBagSale(items);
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
  sale_.Start(soldId_, ItemDetailTaps::Button::Sell, tapSeconds);
  Enter(Phase::Room);
  return true;
}

BatchFireCraft::Result BatchFireCraft::Fail(std::string why) {
  failure_ = std::move(why);
  // Put away with its Close where that takes a tap; a later step's way back to the HUD tries again.
  if (CraftView* window = Window(); window && window->IsOpen()) TapClose(*window);
  Enter(Phase::Done);
  return Result::Failed;
}

bool BatchFireCraft::TapClose(CraftView& window) {
  return StepSupport::TapButton(StepSupport::ButtonNamed(&window.gameObject(), "Close"));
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
  if (!Window()) return "this client has no craft window";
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
      // The sale is asked through the item's detail; the server's answer is waited for from its tap.
      if (sale_.Busy()) {
        if (sale_.Update(dt) == ItemDetailTaps::State::Failed)
          return Fail("the sale of " + soldId_ + " failed: " + sale_.failure());
        time_ = 0;
        return Result::Pending;
      }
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
      // A craft window left open shows its last result: it is closed with its Close, and the HUD's
      // button opens it anew.
      if (window && window->IsOpen()) {
        if (!TapClose(*window) && time_ > tapSeconds)
          return Fail("the craft window left open takes no tap on its Close (" + StepSupport::LastMiss() + ")");
        return Result::Pending;
      }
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
      if (!player || !player->GetEquipment(itemId_) || !player->GetEquipment(ingredientId_))
        return Fail("the character holds " + (player && player->GetEquipment(itemId_) ? ingredientId_ : itemId_) +
                    " no more");
      Enter(Phase::Bag);
      return Result::Pending;
    }
    case Phase::Bag: {
      if (!window || !window->IsOpen()) return Fail("the craft window closed before its bag was tapped");
      const bool slotted = window->equipmentCraftView && window->equipmentCraftView->HaveEquipment(itemId_);
      const bool celled = window->ingredientCraftView && window->ingredientCraftView->HaveEquipment(ingredientId_);
      if (slotted && celled) {
        Enter(Phase::CraftButton);
        return Result::Pending;
      }
      // A notice over the window (one the way here raised) is put away with its OK first.
      if (NotificationView* notice = StepSupport::OpenNotice()) {
        const std::string text = StepSupport::NoticeText(*notice);
        if (StepSupport::DismissNotice())
          platform::Debug::Log("[E2E] The notice " + text + " lay over the craft window: its OK tapped");
        return Result::Pending;
      }
      // The item first, from the bag's inventory tab, then the ingredient from its ingredient tab.
      BagUI* bag = window->bagUI.get();
      const int tab = slotted ? BagUI::TAB_INGREDIENT : BagUI::TAB_INVENTORY;
      const std::string& id = slotted ? ingredientId_ : itemId_;
      std::string miss;
      if (!bag)
        miss = "the window has no bag";
      else if (!StepSupport::TapTabShown(bag->tabsUI.get(), tab))
        miss = "its tab takes no tap (" + StepSupport::LastMiss() + ")";
      else if (ItemUI* cell = BagCell(*window, tab, id); !cell)
        miss = "the bag lists it in no cell";
      else if (!StepSupport::TapShown(&cell->gameObject(), 2))
        miss = "its cell takes no tap (" + StepSupport::LastMiss() + ")";
      if (time_ > tapSeconds)
        return Fail("the craft window's bag did not take " + id + " with a double tap within " +
                    std::to_string(static_cast<int>(tapSeconds)) + " s" + (miss.empty() ? "" : ": " + miss) +
                    WindowText(*window));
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
        if (TapClose(*window) || time_ <= tapSeconds) return Result::Pending;
        return Fail("the craft window's Close takes no tap over the full bag (" + StepSupport::LastMiss() + ")");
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
      answer_ = window->equipmentIDSuccess.empty() ? Result::FailReply : Result::Crafted;
      craftedId_ = window->equipmentIDSuccess;
      Enter(Phase::Close);
      return Result::Pending;
    }
    case Phase::Close: {
      // The answer is read: the window is put away with its Close, as a person does.
      if (!window || !window->IsOpen()) {
        Enter(Phase::Done);
        return answer_;
      }
      if (!TapClose(*window) && time_ > tapSeconds)
        return Fail("after the craft the craft window's Close takes no tap (" + StepSupport::LastMiss() + ")");
      return Result::Pending;
    }
  }
  return Result::Failed;
}

}  // namespace Corvane::Testing
