/*
 * Fills one stable slot as empty, egg or pet and answers its lock, preview and hatch clicks.
 * OnLoadDataUI stores the item and its building, and the later clicks work from that stored pair,
 * so it has to run before them. A lock click only sends a request; the lock picture and the cached
 * state change when RefreshLockState is called. The code at the end lets a slot be cloned with its
 * refs pointing at the clone's own widgets.
 */
#include "clans/ui/PetStableUIHolder.h"

#include <utility>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "clans/protocol/ClanStorageCommands.h"
#include "clans/rules/ClanPetStableHelper.h"
#include "clans/ui/HatchPetView.h"
#include "data/model/ItemPack.h"
#include "data/ports/IClientClanManager.h"
#include "data/records/Card.h"
#include "data/records/Clan.h"
#include "data/static/DataHolder.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Instantiate.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "ui/UIElementHost.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/assets/UIResourceDatabase.h"
#include "ui/ports/IRewardPopUpWindow.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

void ShowObject(platform::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
template <class C>
void ShowWidget(C* widget, bool shown) {
  if (widget) widget->gameObject().SetActive(shown);
}

std::string StableDialog(int32_t id) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->GetDialog(id) : std::string();
}

// Rebind puts the animation back to its start and the zero-length update applies that pose at
// once. Switching off comes last, so a stopped text rests in its starting pose and not halfway
// through a movement.
void RestartAnimator(platform::Animator* animator, bool on) {
  if (!animator) return;
  if (on) animator->SetEnabled(true);
  animator->Rebind();
  animator->Update(0);
  if (!on) animator->SetEnabled(false);
}

}  // namespace

void PetStableUIHolder::OnLoadDataUI(OnEquipment onClickButtonUI, OnEquipment onClickFeed, PlayerBehavior* building,
                                     EquipmentPtr equipment, bool canHatch, const std::string& ownerCharacterName) {
  equipmentCache = std::move(equipment);
  buildingCache = building;
  // Runs before the empty-slot branch, so a slot that has lost its egg also loses the owner's
  // name.
  RefreshOwnerName(equipmentCache, ownerCharacterName);
  if (TabButtonUI* button = buttonUI.get())
    if (platform::Button* b = button->uiButton.get())
      b->onClick.AddListener([this, onClickButtonUI] {
        if (onClickButtonUI) onClickButtonUI(equipmentCache);
      });
  if (TabButtonUI* feed = feedButtonUI.get())
    if (platform::Button* b = feed->uiButton.get()) {
      // Loading the slot again replaces the feed handler, so one click feeds once.
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener([this, onClickFeed] {
        if (onClickFeed) onClickFeed(equipmentCache);
      });
    }
  const Equipment* item = equipmentCache.get();
  // An empty slot hides each item control and animates the title, which then carries the hint to
  // add an egg.
  if (!item) {
    ShowObject(addEgg.get(), true);
    ShowWidget(icon.get(), false);
    ShowWidget(lockButtonUI.get(), false);
    ShowWidget(previewButtonUI.get(), false);
    ShowWidget(feedButtonUI.get(), false);
    SetTapToHatchActive(false);
    if (platform::Image* background = backgroundRarity.get()) background->SetColor(kEmptySlotColor);
    if (platform::Text* t = title.get()) t->SetText(StableDialog(kEmptyTitleDialog));
    PlayAnimChooseEgg(true);
    return;
  }
  UIExtension::DisplayEquipmentUI(*item, nullptr, backgroundRarity.get());
  if (platform::Image* image = icon.get()) {
    // Without a UI manager the icon is still shown, with whatever sprite it had.
    if (UIManager* ui = UIManager::instance()) image->SetSprite(ui->GetItemIcon(item->itemId, item->rareType));
    ShowWidget(image, true);
  }
  ShowObject(addEgg.get(), false);
  PlayAnimChooseEgg(false);
  if (ClanPetStableHelper::IsPet(item)) {
    ShowWidget(lockButtonUI.get(), true);
    SetLockSprite(item->state == BM::EquipmentState::Lock);
    ShowWidget(previewButtonUI.get(), false);
    ShowWidget(feedButtonUI.get(), false);
    SetTapToHatchActive(false);
    if (platform::Text* t = title.get()) t->SetText(StableDialog(kPetTitleDialog));
  } else if (ClanPetStableHelper::IsEgg(item)) {
    ShowWidget(lockButtonUI.get(), false);
    ShowWidget(previewButtonUI.get(), true);
    // Feeding and hatching exclude each other: canHatch hides the feed button and starts the
    // tap-to-hatch text, and without it the reverse holds.
    ShowWidget(feedButtonUI.get(), !canHatch);
    SetTapToHatchActive(canHatch);
    if (platform::Text* t = title.get()) t->SetText(StableDialog(kEggTitleDialog));
  }
}

void PetStableUIHolder::CachingUIElementType() {
  if (ownerNameReferencesCached) return;
  // Set before the lookup, so the search happens once even if no host is found. The name refs then
  // stay empty and later calls skip them.
  ownerNameReferencesCached = true;
  UIElementHost* host = gameObject().GetComponent<UIElementHost>();
  if (!host) return;
  ownerName = host->FindText(UIElementType::Name);
  ownerNameObject = host->FindSceneObject(UIElementType::Name);
  // A plain text: a name is never read as markup.
}

void PetStableUIHolder::RefreshOwnerName(const EquipmentPtr& equipment, const std::string& ownerCharacterName) {
  CachingUIElementType();
  // A name made only of spaces, tabs or line breaks counts as blank and hides the name object, as
  // does any item that is not an egg.
  const bool blank = ownerCharacterName.find_first_not_of(" \t\r\n") == std::string::npos;
  const bool shown = ClanPetStableHelper::IsEgg(equipment.get()) && !blank;
  if (platform::Text* text = ownerName.get()) text->SetText(shown ? ownerCharacterName : std::string());
  ShowObject(ownerNameObject.get(), shown);
}

// The text is shown before its animator restarts and hidden after it stops, so the animator is
// reset while the object is still active. The animator is looked up on first use and kept.
void PetStableUIHolder::SetTapToHatchActive(bool isActive) {
  platform::Text* text = tapToHatch.get();
  if (!text) return;
  if (!tapToHatchAnimator) tapToHatchAnimator = text->gameObject().GetComponent<platform::Animator>();
  if (isActive) ShowWidget(text, true);
  RestartAnimator(tapToHatchAnimator.get(), isActive);
  if (!isActive) ShowWidget(text, false);
}

// Unlike the tap-to-hatch text, the title stays visible in both cases; only its animation starts
// or stops.
void PetStableUIHolder::PlayAnimChooseEgg(bool isActive) {
  platform::Text* text = title.get();
  if (!text) return;
  if (!titleAnimator) titleAnimator = text->gameObject().GetComponent<platform::Animator>();
  RestartAnimator(titleAnimator.get(), isActive);
}

bool PetStableUIHolder::IsDisplayingEquipment(const std::string& equipmentId) const {
  return equipmentCache && equipmentCache->id.str() == equipmentId;
}

// Writes the new state into the shared item record, so the next lock click asks for the opposite.
// Inventory is the unlocked state. Reading the record here relies on IsPet being false for null.
void PetStableUIHolder::RefreshLockState(bool isLock) {
  if (!ClanPetStableHelper::IsPet(equipmentCache.get())) return;
  equipmentCache->state = isLock ? BM::EquipmentState::Lock : BM::EquipmentState::Inventory;
  SetLockSprite(isLock);
}

// Entry 0 of the icon list is the locked picture and entry 1 the unlocked one; with fewer than two
// entries the current sprite stays.
void PetStableUIHolder::SetLockSprite(bool locked) {
  TabButtonUI* lock = lockButtonUI.get();
  platform::Image* image = lock ? lock->uiImage.get() : nullptr;
  const UIResourceDatabase* db = UIRes::DB();
  if (!image || !db || db->lockIcon.size() < 2) return;
  image->SetSprite(db->lockIcon[locked ? 0 : 1]);
}

void PetStableUIHolder::OnClickLockEquipment() {
  PlayerBehavior* building = buildingCache.get();
  platform::NetworkIdentity* identity = platform::NetworkClient::localPlayer();
  PlayerBehavior* local = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
  if (!equipmentCache || !building || !local) return;
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  const auto clan = clans ? clans->clanData() : nullptr;
  ISession* session = platform::Service<ISession>::Get();
  // A missing clan record is treated like a missing right: the player gets the notice and no
  // request is sent.
  if (!clan || !clan->CanLockItemOnStorage(local->GetUserName())) {
    if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(kNoLockRightDialog);
    return;
  }
  // The request carries the wanted state, not a toggle: a locked pet sends false, any other state
  // sends true.
  const bool lock = equipmentCache->state != BM::EquipmentState::Lock;
  ClanStorageCommands::RequestLockItemOnStorage(*local, building->GetUserName(), equipmentCache->id.str(), lock,
                                                session ? session->GetApiToken() : 0);
}

// Lists the pets an egg may give, taken from its card's craft outputs, in the reward pop-up.
void PetStableUIHolder::OnClickPreviewEquipment() {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (!ClanPetStableHelper::IsEgg(equipmentCache.get()) || !ui) return;
  const auto card = BM::DataHolder::Instance().GetData<BM::Card>(equipmentCache->itemId);
  if (!card) return;
  std::vector<std::shared_ptr<BM::RandomPack>> packs;
  for (int32_t id : card->craftOutputIds) {
    // Ids without card data are left out, so three outputs with one unknown give two packs. Each
    // pack is exactly one card with the egg's own rarity.
    if (!BM::DataHolder::Instance().GetData<BM::Card>(id)) continue;
    auto pack = std::make_shared<BM::RandomPack>();
    pack->itemClass = BM::ItemClass::Card;
    pack->itemId = id;
    pack->minNumber = 1;
    pack->maxNumber = 1;
    pack->rareType = equipmentCache->rareType;
    packs.push_back(std::move(pack));
  }
  if (packs.empty()) return;
  IRewardPopUpWindow* rewards = ui->FindViewWith<IRewardPopUpWindow>();
  IRewardPopUp* popUp = rewards ? rewards->GetRandomRewardPopUpUI() : nullptr;
  if (!popUp) return;
  popUp->DisplayRandomPack(packs, true);
  // The packs are handed over before the window is loaded; a reward window that is not a BaseView
  // is not loaded from here.
  if (auto* view = dynamic_cast<BaseView*>(rewards)) view->Load();
}

void PetStableUIHolder::OnClickHatchPet() {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  // The window is found through its port, but LoadDataForwarView is called on the concrete class,
  // hence the cast. Any other implementation ends the click here.
  auto* hatch = ui ? dynamic_cast<HatchPetView*>(ui->FindViewWith<IHatchPetWindow>()) : nullptr;
  if (!hatch) return;
  hatch->Load();
  hatch->LoadDataForwarView(buildingCache.get(), equipmentCache);
}

// Clears the name and stops both animations, so a slot enabled again shows nothing stale from
// them. They come back only through a new OnLoadDataUI.
void PetStableUIHolder::OnDisable() {
  if (platform::Text* text = ownerName.get()) text->SetText(std::string());
  ShowObject(ownerNameObject.get(), false);
  SetTapToHatchActive(false);
  PlayAnimChooseEgg(false);
}

namespace {

// The stable tab makes its slots as copies of one template.
platform::Component* CopyPetStableUIHolder(const platform::Component& original, platform::GameObject& target,
                                           platform::CloneMap& map) {
  const auto& from = static_cast<const PetStableUIHolder&>(original);
  auto* copy = target.AddComponent<PetStableUIHolder>();
  // The item record is shared with the original, not duplicated. ownerNameReferencesCached is not
  // copied, so the clone looks up its own name widgets on first use.
  copy->equipmentCache = from.equipmentCache;
  copy->buildingCache = from.buildingCache;
  const platform::Ref<PetStableUIHolder> self(copy);
  const PetStableUIHolder* source = &from;
  // Widget refs wait until the whole tree is copied, since a widget's counterpart may not exist
  // yet at this point. The source is held by plain pointer and must still exist when this runs.
  map.AfterCopy([self, source](const platform::CloneMap& m) {
    PetStableUIHolder* c = self.get();
    if (!c) return;
    for (auto [to, of] :
         {std::pair{&c->buttonUI, &source->buttonUI}, std::pair{&c->lockButtonUI, &source->lockButtonUI},
          std::pair{&c->previewButtonUI, &source->previewButtonUI}, std::pair{&c->feedButtonUI, &source->feedButtonUI}})
      *to = m.CopyOrSelf(of->get());
    for (auto [to, of] : {std::pair{&c->title, &source->title}, std::pair{&c->tapToHatch, &source->tapToHatch},
                          std::pair{&c->ownerName, &source->ownerName}})
      *to = m.CopyOrSelf(of->get());
    for (auto [to, of] :
         {std::pair{&c->addEgg, &source->addEgg}, std::pair{&c->ownerNameObject, &source->ownerNameObject}})
      *to = m.CopyOrSelf(of->get());
    for (auto [to, of] :
         {std::pair{&c->icon, &source->icon}, std::pair{&c->backgroundRarity, &source->backgroundRarity}})
      *to = m.CopyOrSelf(of->get());
    for (auto [to, of] : {std::pair{&c->tapToHatchAnimator, &source->tapToHatchAnimator},
                          std::pair{&c->titleAnimator, &source->titleAnimator}})
      *to = m.CopyOrSelf(of->get());
  });
  return copy;
}

// Its initialiser registers the copy function at program start; the value itself is not read.
[[maybe_unused]] const bool kPetStableUIHolderCopies =
    platform::ComponentCopies::Register(typeid(PetStableUIHolder), &CopyPetStableUIHolder);

}  // namespace
