/*
 * Shows the local player's owned items in tabs, reading them afresh from the player at each load
 * instead of patching what is on screen. OnInitialize wires the tab bars, grids and worn slots;
 * OnLoadDataUI then starts a coroutine that refreshes the current tab, waits a frame and loads the
 * body, the worn items and the animations in that order. Tab changes end in one grid or the title
 * list, and taps go through HandleEquipmentClick to the detail view. Sending to the vault checks
 * the item again before the request, and the callback for an added item reloads the window.
 */
#include "quests/profile/CollectionView.h"

#include <algorithm>
#include <utility>

#include "appearance/PetBehavior.h"
#include "appearance/PreviewCharacterUi.h"
#include "characters/CharacterBehavior.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterEquipments.h"
#include "core/utils/Numeric.h"
#include "data/records/Card.h"
#include "data/records/WalletData.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "hud/windows/CharacterView.h"
#include "items/ui/ItemCraftOutputUI.h"
#include "items/ui/ItemView.h"
#include "items/ui/ItemWidgetServices.h"
#include "items/ui/StatUI.h"
#include "market/ShopView.h"
#include "market/VaultCommands.h"
#include "platform/engine/Service.h"
#include "quests/profile/CollectionTabContent.h"
#include "quests/profile/TitleTabContent.h"
#include "session/ClientManager.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"
#include "ui/ports/IWalletWindow.h"

namespace {

using BM_EquipmentType = KDR::DataModels::BaseModels::EquipmentType;
using ErrorCode = KDR::DataModels::BaseModels::ErrorCode;
using ItemContainer = ILocalPlayer::ItemContainer;

// Sub-tab and general tab of the types SkinAttack (23) .. Emote (36).
constexpr int kFirstTabbedType = static_cast<int>(BM_EquipmentType::SkinAttack);
// Both tables are read with the same offset, type minus 23, so a new type needs an entry in each.
// Emote (36) gives 36 - 23 = 13, which is sub-tab 0 here and general tab 2 below. The -1 entries
// stand at the same offsets in both, so a type has either both tabs or neither.
constexpr std::array<int, 14> kSubTabByType = {0, 1, 2, -1, 4, 3, -1, -1, -1, 5, 0, 1, 6, 0};
constexpr std::array<int, 14> kGeneralTabByType = {0, 0, 0, -1, 0, 0, -1, -1, -1, 0, 1, 1, 0, 2};

// Types below SkinAttack give a negative offset and types above Emote one past the end. Both
// return -1 like an entry with no tab: type 22 gives -1 and type 37 gives 14, neither of which is
// used as an index.
int TabByType(const std::array<int, 14>& table, BM_EquipmentType type) {
  const int at = static_cast<int>(type) - kFirstTabbedType;
  return at >= 0 && at < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(at)] : -1;
}

// The types that ProgressOf counts as one set. SkinDeath belongs to it although PreviewSlotTypes
// gives it no slot.
bool InHorseGroup(BM_EquipmentType type) {
  return type == BM_EquipmentType::SkinAttack || type == BM_EquipmentType::SkinRun ||
         type == BM_EquipmentType::SkinIdle || type == BM_EquipmentType::SkinDeath;
}

// Null without a session service, and whatever the session returns otherwise, so callers check the
// result before use.
ILocalPlayer* Me() {
  ISession* session = platform::Service<ISession>::Get();
  return session ? session->myCharacter() : nullptr;
}

// Returns a vector of its own, empty when there is no local player, so callers can loop over it
// without a check. Entries may still be null as far as the callers are concerned, and the loops
// below test each one.
std::vector<CollectionView::EquipmentPtr> Items(ItemContainer container) {
  const ILocalPlayer* me = Me();
  return me ? me->GetContainerItems(container) : std::vector<CollectionView::EquipmentPtr>{};
}

}  // namespace

// ---- the tables

int CollectionView::GetCurrentTabIndexByEquipmentType(EquipmentType type) { return TabByType(kSubTabByType, type); }

int CollectionView::GetCurrentGeneralTabIndexByEquipmentType(EquipmentType type) {
  return TabByType(kGeneralTabByType, type);
}

// The lists are function statics, so the returned reference stays valid after the call. An unknown
// tab gets the empty list, which makes loops over it do nothing.
const std::vector<CollectionView::EquipmentType>& CollectionView::PreviewSlotTypes(int generalTab) {
  using T = EquipmentType;
  static const std::vector<T> horse = {T::SkinAttack, T::SkinRun,   T::SkinIdle, T::SkinClan,
                                       T::Avatar,     T::SkinTitle, T::SkinHorse};
  static const std::vector<T> pet = {T::SkinRunPet, T::SkinIdlePet};
  static const std::vector<T> emote = {T::Emote};
  static const std::vector<T> none;
  switch (generalTab) {
    case TAB_HORSE_COLLECTION: return horse;
    case TAB_PET_COLLECTION: return pet;
    case TAB_EMOTE_COLLECTION: return emote;
    default: return none;
  }
}

// A maximum of 0 marks a type that belongs to no set, and OnClickCollection tests for it before
// writing progress. With two valid emotes, Emote gives {2, 4}; SkinHorse is a set of one, so its
// flag becomes 0 or 1 of 1; SkinClan falls through to {0, 0}.
CollectionView::SetProgress CollectionView::ProgressOf(EquipmentType type, const SetCounts& counts) {
  if (InHorseGroup(type)) return {counts.horseSkins, 3};
  if (type == EquipmentType::SkinRunPet || type == EquipmentType::SkinIdlePet) return {counts.petSkins, 2};
  if (type == EquipmentType::Emote) return {counts.emotes, 4};
  if (type == EquipmentType::SkinHorse) return {counts.skinHorseValid ? 1 : 0, 1};
  return {};
}

// Also returns null when the tab exists but its bar was not assigned, so callers need one check
// for both cases.
TabsUI* CollectionView::SubTabsOf(int generalTab) const {
  switch (generalTab) {
    case TAB_HORSE_COLLECTION: return tabsUICollectionHorse.get();
    case TAB_PET_COLLECTION: return tabsUICollectionPet.get();
    case TAB_EMOTE_COLLECTION: return tabsUICollectionEmote.get();
    default: return nullptr;
  }
}

// ---- life cycle

void CollectionView::CachingUIElementType() {
  // Without a host the four references keep their earlier value. Their users test them for null,
  // so the window then works without these buttons.
  if (UIElementHost* host = uiElementHost.get()) {
    toWalletGO = host->FindSceneObject(UIElementType::Wallet);
    animAttackGO = host->FindSceneObject(UIElementType::AnimationAttack);
    animRunGO = host->FindSceneObject(UIElementType::AnimationRun);
    animIdleGO = host->FindSceneObject(UIElementType::AnimationIdle);
  }
}

// Runs as a coroutine: each co_yield below hands control back until that item view has been
// initialised, and the steps after it run later. The tab listeners and grid clicks are therefore
// in place before the first wait.
platform::Routine CollectionView::OnInitialize() {
  // The base view's initialisation is not run: this window keeps its own content shown.
  if (TabsUI* general = tabsUIGeneral.get()) {
    general->Initialize();
    general->OnTabChange.AddListener([this](int index) { OnTabsGeneralChange(index); });
  }
  if (TabsUI* horse = tabsUICollectionHorse.get()) {
    horse->Initialize();
    horse->OnTabChange.AddListener([this](int index) { OnTabCollectionHorseChange(index); });
  }
  if (TabsUI* pet = tabsUICollectionPet.get()) {
    pet->Initialize();
    pet->OnTabChange.AddListener([this](int index) { OnTabCollectionPetChange(index); });
  }
  // This bar gets no listener, because the emote tab has a single grid, which
  // LoadGeneralTabContent fills directly.
  if (TabsUI* emote = tabsUICollectionEmote.get()) emote->Initialize();
  // One handler serves the grids, the title list and the worn slots, so a tap is sorted by item in
  // HandleEquipmentClick and not by where it came from.
  const auto click = [this](const EquipmentPtr& e) { HandleEquipmentClick(e); };
  for (CollectionTabContent* grid :
       {tabHorseAttack.get(), tabHorseRun.get(), tabHorseIdle.get(), tabIconClan.get(), tabAvatarFrame.get(),
        tabSkinHorse.get(), tabPetRun.get(), tabPetIdle.get(), tabEmote.get()})
    if (grid) grid->OnInitialized(click, nullptr);
  if (TitleTabContent* titles = tabTitle.get()) titles->OnInitialized(click);
  if (CharacterView* worn = characterView.get()) co_yield InitItemView(worn, false);
  if (ItemView* detail = itemView.get()) co_yield InitItemView(detail, true);
  if (platform::Text* warning = textDefaultSkin.get()) warning->SetText("");
  if (PreviewCharacterUi* preview = previewCharacterUi.get()) preview->Initialize(LabType::CollectionLab);
  if (CharacterView* worn = characterView.get()) worn->SetOnSlotClick(click);
  if (ItemCraftOutputUI* output = itemCraftOutputUI.get()) output->Init();
}

// Hides the warning markers first, since they would otherwise show the result of the last visit
// until LoadingCO has played the animations. CloseDefaultView is undone by LoadDefaultView in
// OnClosed, so the two must stay paired.
void CollectionView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  for (const auto& marker : warningIcon)
    if (platform::CanvasGroup* group = marker.get()) group->SetAlpha(0);
  gameObject().SetActive(true);
  StartCoroutine(LoadingCO());
  CloseDefaultView();
}

platform::Routine CollectionView::LoadingCO() {
  if (TabsUI* general = tabsUIGeneral.get()) general->RefreshCurrentTab();
  co_yield platform::NextFrame{};
  // The window can be closed during the frame just waited. Going on would load the body again
  // after OnClosed has cleared the preview.
  if (!IsOpen()) co_return;
  if (PreviewCharacterUi* preview = previewCharacterUi.get()) preview->LoadPlayerBody();
  LoadEquipment();
  // The horse sub-tab index doubles as the index of the preview button: attack, run and idle are
  // 0, 1 and 2 in both. ReLoadAnimation ignores an index beyond its button list.
  ReLoadAnimation(tabsUICollectionHorse ? tabsUICollectionHorse->Current() : 0);
}

// The preview, the worn slots and the detail view are shut down before the base class closes the
// window, and the default view returns last.
void CollectionView::OnClosed() {
  if (PreviewCharacterUi* preview = previewCharacterUi.get()) preview->Clear();
  if (CharacterView* worn = characterView.get()) worn->CloseAnimation();
  if (ItemView* detail = itemView.get()) detail->Close();
  BaseView::OnClosed();
  LoadDefaultView();
}

// ---- tabs and content

void CollectionView::OnTabsGeneralChange(int index) {
  LoadGeneralTabContent(index);
  ShowPreviewSlots(index);
  if (platform::GameObject* attack = animAttackGO.get()) attack->SetActive(index == TAB_HORSE_COLLECTION);
  const bool runIdle = index == TAB_HORSE_COLLECTION || index == TAB_PET_COLLECTION;
  if (platform::GameObject* run = animRunGO.get()) run->SetActive(runIdle);
  if (platform::GameObject* idle = animIdleGO.get()) idle->SetActive(runIdle);
}

void CollectionView::OnTabCollectionHorseChange(int index) {
  switch (index) {
    case TAB_HORSE_ATTACK: LoadDataToTabContent(EquipmentType::SkinAttack, tabHorseAttack.get()); break;
    case TAB_HORSE_RUN: LoadDataToTabContent(EquipmentType::SkinRun, tabHorseRun.get()); break;
    case TAB_HORSE_IDLE: LoadDataToTabContent(EquipmentType::SkinIdle, tabHorseIdle.get()); break;
    // Titles come from their own container and go to a list widget, so they bypass
    // LoadDataToTabContent.
    case TAB_TITLE: LoadTitles(); break;
    case TAB_ICON_CLAN: LoadDataToTabContent(EquipmentType::SkinClan, tabIconClan.get()); break;
    case TAB_AVATAR_FRAME: LoadDataToTabContent(EquipmentType::Avatar, tabAvatarFrame.get()); break;
    case TAB_SKIN_HORSE: LoadDataToTabContent(EquipmentType::SkinHorse, tabSkinHorse.get()); break;
    default: break;
  }
}

void CollectionView::OnTabCollectionPetChange(int index) {
  if (index == TAB_PET_RUN) LoadDataToTabContent(EquipmentType::SkinRunPet, tabPetRun.get());
  if (index == TAB_PET_IDLE) LoadDataToTabContent(EquipmentType::SkinIdlePet, tabPetIdle.get());
}

// The general tab alone does not say what to load, so the current index of its sub-tab bar is read
// as well. Without a bar it falls back to 0, the first sub-tab. The handlers are called directly,
// which refills the grid even when the index has not changed.
void CollectionView::LoadGeneralTabContent(int generalTab) {
  TabsUI* sub = SubTabsOf(generalTab);
  const int current = sub ? sub->Current() : 0;
  if (generalTab == TAB_HORSE_COLLECTION) OnTabCollectionHorseChange(current);
  if (generalTab == TAB_PET_COLLECTION) OnTabCollectionPetChange(current);
  if (generalTab == TAB_EMOTE_COLLECTION) LoadDataToTabContent(EquipmentType::Emote, tabEmote.get());
}

// Filters the whole collection container by type, skipping null entries. currentCollections is
// shared by all these grids and holds just the type loaded last. An empty result is still handed
// to the grid, so items that are gone do not stay on show.
void CollectionView::LoadDataToTabContent(EquipmentType type, CollectionTabContent* grid) {
  currentCollections.clear();
  EquipmentList list{};
  for (const EquipmentPtr& item : Items(ItemContainer::Collection))
    if (item && item->equipmentType == type) list.push_back(item);
  currentCollections = list;
  if (grid) grid->ReloadData(currentCollections);
}

// Kept in currentTitles, apart from currentCollections, so loading a grid does not disturb the
// title list.
void CollectionView::LoadTitles() {
  EquipmentList list{};
  for (const EquipmentPtr& title : Items(ItemContainer::Title))
    if (title) list.push_back(title);
  currentTitles = list;
  if (TitleTabContent* titles = tabTitle.get()) titles->ReloadData(currentTitles);
}

void CollectionView::ShowPreviewSlots(int generalTab) {
  CharacterView* worn = characterView.get();
  if (!worn) return;
  // Goes through the slots of all three tabs, because those of the tabs left behind must be
  // switched off as well as the new ones switched on.
  for (int tab : {TAB_HORSE_COLLECTION, TAB_PET_COLLECTION, TAB_EMOTE_COLLECTION})
    for (EquipmentType type : PreviewSlotTypes(tab)) worn->SetActiveItemUI(type, tab == generalTab);
}

// Does nothing while the window is closed, so callbacks may call it at any time. The animations
// come last because they are chosen from the worn items and played on the preview's body.
void CollectionView::Reload() {
  if (!IsOpen()) return;
  LoadGeneralTabContent(tabsUIGeneral ? tabsUIGeneral->Current() : TAB_HORSE_COLLECTION);
  LoadEquipment();
  if (PreviewCharacterUi* preview = previewCharacterUi.get()) preview->ReloadPlayerBody();
  ReLoadAnimation(tabsUICollectionHorse ? tabsUICollectionHorse->Current() : 0);
}

// The slots get their data before their animations are loaded, and the title in the preview is
// refreshed along with them.
void CollectionView::LoadEquipment() {
  if (CharacterView* worn = characterView.get()) {
    worn->LoadData(Worn());
    worn->LoadAnimation();
  }
  if (PreviewCharacterUi* preview = previewCharacterUi.get()) preview->LoadPlayerTitle();
}

std::vector<CollectionView::EquipmentPtr> CollectionView::Worn() const { return Items(ItemContainer::Equipped); }

// ---- animations

void CollectionView::ReLoadAnimation(int mode) {
  PlayIdle();
  PlayRun();
  PlayAttack();
  if (mode >= 0 && mode < static_cast<int>(buttonPlayAnimation.size()))
    if (platform::Button* button = buttonPlayAnimation[static_cast<std::size_t>(mode)].get()) button->Click();
}

// The character and the pet are checked separately and have a marker each, but share one text
// line. The pet is checked second, so its result is what the text shows when there is a pet.
void CollectionView::PlayIdle() {
  PlayCharacter(CharacterState::Idle, kMarkerIdle, EquipmentType::SkinIdle, AnimationHelper::HashIdle);
  PlayPet(CharacterState::Idle, kMarkerPetIdle, EquipmentType::SkinIdlePet);
}

void CollectionView::PlayRun() {
  PlayCharacter(CharacterState::Run, kMarkerRun, EquipmentType::SkinRun, AnimationHelper::HashRun);
  PlayPet(CharacterState::Run, kMarkerPetRun, EquipmentType::SkinRunPet);
}

void CollectionView::PlayAttack() {
  PlayCharacter(CharacterState::Attack, kMarkerAttack, EquipmentType::SkinAttack, AnimationHelper::HashAttack);
}

// The manager derives the animation from the worn items. Without an animator or a manager nothing
// is played and the marker keeps its state.
void CollectionView::PlayCharacter(CharacterState state, int marker, EquipmentType skinType, int32_t defaultHash) {
  PreviewCharacterUi* preview = previewCharacterUi.get();
  platform::Animator* animator = preview ? preview->Animator() : nullptr;
  UIManager* manager = uiManager.get();
  if (!animator || !manager) return;
  const int32_t hash = manager->GetAnimation(Worn(), state);
  UpdateWarning(marker, skinType, defaultHash, hash);
  animator->Play(hash);
}

void CollectionView::PlayPet(CharacterState state, int marker, EquipmentType skinType) {
  PreviewCharacterUi* preview = previewCharacterUi.get();
  PetBehavior* pet = preview ? preview->Pet() : nullptr;
  UIManager* manager = uiManager.get();
  if (!pet || !manager) return;
  EquipmentList worn{};
  // Copies the worn items into the list type that the pet lookup is called with.
  for (const EquipmentPtr& item : Worn()) worn.push_back(item);
  const int32_t hash = manager->GetAnimationPetCollection(worn, state);
  UpdateWarning(marker, skinType, AnimationHelper::HashPetDefault, hash);
  // The hash found above serves the warning only; the pet is told a state, not a hash. Any state
  // other than Run plays as Idle.
  pet->SetPetCollectionAnim(state == CharacterState::Run ? PetAnimationState::Run : PetAnimationState::Idle);
}

bool CollectionView::PreviewShowsSkin(EquipmentType type) const {
  const CharacterView* worn = characterView.get();
  return worn && worn->GetEquipmentSameType(type) != nullptr;
}

// A hash equal to the default means the worn items bring no animation of their own. If the idle
// hash equals HashIdle, marker 1 gets alpha 1 and the text is dialog 350 when an idle skin is
// worn, or 349 when none is. Any other hash hides the marker and empties the text. A marker index
// outside the list skips the icon but still updates the text.
void CollectionView::UpdateWarning(int marker, EquipmentType skinType, int32_t defaultHash, int32_t hash) {
  platform::CanvasGroup* group = marker >= 0 && marker < static_cast<int>(warningIcon.size())
                                     ? warningIcon[static_cast<std::size_t>(marker)].get()
                                     : nullptr;
  const bool noSkinAnimation = hash == defaultHash;
  if (group) group->SetAlpha(noSkinAnimation ? 1.0f : 0.0f);
  if (platform::Text* text = textDefaultSkin.get())
    text->SetText(noSkinAnimation
                      ? UIManager::GetDialog(PreviewShowsSkin(skinType) ? kSkinNoAnimationDialog : kNoSkinDialog)
                      : std::string());
}

// ---- item taps

void CollectionView::HandleEquipmentClick(const EquipmentPtr& equipment) {
  if (!equipment || equipment->id.empty()) return;
  if (equipment->IsCollection()) return OnClickCollection(equipment);
  if (equipment->equipmentType == EquipmentType::SkinTitle) OnClickCharacterTitle(equipment);
}

// The detail view is loaded first, because SetTextCollection then changes the look of that view's
// stat rows. Avatars belong to no set, so the text is cleared for them.
void CollectionView::OnClickCollection(const EquipmentPtr& equipment) {
  if (ItemView* detail = itemView.get()) detail->LoadData(equipment);
  if (equipment->equipmentType == EquipmentType::Avatar) {
    if (platform::Text* text = textCollection.get()) text->SetText("");
  } else if (const SetProgress set = ProgressOf(equipment->equipmentType, CollectionCounts()); set.maximum > 0) {
    SetTextCollection(set.count, set.maximum, equipment->equipmentType);
  }
  ShowCraftOutput(*equipment);
  SetSendToWalletButton(*equipment);
}

// Takes a plain function pointer, so the lambdas passed in must not capture anything. Rows whose
// reference is empty are skipped.
void CollectionView::SetStatLook(void (*look)(StatUI&)) {
  ItemView* detail = itemView.get();
  ItemInfoUI* info = detail ? detail->itemInfoUi.get() : nullptr;
  if (!info) return;
  for (const auto& stat : info->statUIs)
    if (StatUI* row = stat.get()) look(*row);
}

// Ties the text and the stat rows together: a full set, such as 3 of 3, gets the completion text
// and the default material, while 2 of 3 gets a label followed by "2/3" and grey rows.
void CollectionView::SetTextCollection(int32_t count, int32_t maximum, EquipmentType type) {
  platform::Text* text = textCollection.get();
  if (count == maximum) {
    if (text) text->SetText(UIManager::GetDialog(kSetCompleteDialog));
    SetStatLook([](StatUI& row) { row.SetDefaultMaterial(); });
  } else if (count < maximum) {
    const int32_t dialog = type == EquipmentType::Emote       ? kEmoteSetDialog
                           : type == EquipmentType::SkinHorse ? kHorseSkinDialog
                                                              : kSetProgressDialog;
    if (text) text->SetText(KDR::Numeric::FormatText("{0} {1}/{2}", UIManager::GetDialog(dialog), count, maximum));
    SetStatLook([](StatUI& row) { row.SetGreyMaterial(); });
  }
}

// Titles are not counted in a set, so the rows take the max-stat look at once and the set text is
// cleared.
void CollectionView::OnClickCharacterTitle(const EquipmentPtr& title) {
  if (ItemView* detail = itemView.get()) detail->LoadData(title);
  SetStatLook([](StatUI& row) { row.SetMaterialMaxStat(); });
  ShowCraftOutput(*title);
  if (platform::Text* text = textCollection.get()) text->SetText("");
}

// The index counts positions in the title container as it stands, null entries included, and not
// in currentTitles, which leaves them out. An index out of range or at a null entry does nothing.
void CollectionView::OnClickInventoryTitle(int32_t index) {
  const std::vector<EquipmentPtr> titles = Items(ItemContainer::Title);
  if (index < 0 || static_cast<std::size_t>(index) >= titles.size() || !titles[static_cast<std::size_t>(index)]) return;
  OnClickCharacterTitle(titles[static_cast<std::size_t>(index)]);
}

void CollectionView::ShowCraftOutput(const Equipment& equipment) {
  ItemCraftOutputUI* output = itemCraftOutputUI.get();
  if (!output) return;
  // The type test comes first, so the output widget is asked only about SkinHorse items. For the
  // rest, shown is false and an icon left by the previous item is hidden.
  const bool shown = equipment.equipmentType == EquipmentType::SkinHorse && output->DisplayCraftOutputIcon(equipment);
  output->SetActiveIcon(shown);
}

// The button needs three things: the item has a card, the card allows the move, and the item is in
// the collection container. The last is looked up by id because a tap on a worn slot can also lead
// here.
void CollectionView::SetSendToWalletButton(const Equipment& equipment) {
  platform::GameObject* button = toWalletGO.get();
  if (!button) return;
  const auto card = equipment.GetCard();
  const std::vector<EquipmentPtr> owned = Items(ItemContainer::Collection);
  const bool held =
      std::any_of(owned.begin(), owned.end(), [&](const EquipmentPtr& e) { return e && e->id == equipment.id; });
  button->SetActive(card && held && card->canPutToWallet);
}

// ---- the vault, the shops and the clan

void CollectionView::OnClickSendToWallet() {
  ItemWidgetServices::PlayUISound("Click");
  ILocalPlayer* me = Me();
  ItemView* detail = itemView.get();
  const EquipmentPtr shown = detail ? detail->EquipmentCache() : nullptr;
  if (!me || me->isDead() || !shown) return;
  // The detail view holds the item as it was when tapped, so the player's current item with that
  // id is fetched and the checks run on it. An item that has gone since ends the click here.
  const EquipmentPtr item = me->GetEquipment(shown->id.str());
  const auto card = item ? item->GetCard() : nullptr;
  if (!card) return;
  if (const ErrorCode eligible = item->CanSendToWallet(card.get()); eligible != ErrorCode::Success)
    return Notify(eligible);
  if (!VaultHasRoom()) return Notify(kVaultFullDialog, false);
  SendToVault(item->id.str());
  // The detail view closes without waiting for the answer, which arrives through
  // OnAddEquipmentToWalletCallback. It cannot be null here, since the shown item came from it.
  detail->Close();
}

void CollectionView::OnAddEquipmentToWalletCallback(const EquipmentPtr& equipment) {
  (void)equipment;
  // The notice appears even if the window was closed in the meantime; Reload then returns at once.
  Notify(kSentToVaultDialog, false);
  Reload();
}

CollectionView::SetCounts CollectionView::CollectionCounts() const {
  SetCounts counts;
  const PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  // The cast of a null container gives null too, so one test below covers a missing player, a
  // missing container and one without this interface. The counts then stay zero, and an emote
  // reads 0/4.
  const auto* worn =
      player ? dynamic_cast<const ICharacterEquipments*>(player->GetItemContainer(ItemContainerKind::Equipment))
             : nullptr;
  if (!worn) return counts;
  counts.horseSkins = static_cast<int32_t>(worn->CollectionsValid().size());
  counts.petSkins = static_cast<int32_t>(worn->CollectionsValidPet().size());
  counts.emotes = static_cast<int32_t>(worn->CollectionsValidEmote().size());
  counts.skinHorseValid = worn->SkinHorseValid() != nullptr;
  return counts;
}

// A missing session or missing wallet data counts as no room, so nothing is sent before that data
// is there.
bool CollectionView::VaultHasRoom() const {
  const ClientManager* session = ClientManager::Instance();
  return session && session->myWalletData && session->myWalletData->IsHaveInventorySlot();
}

void CollectionView::SendToVault(const std::string& equipmentId) {
  PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  const ISession* session = platform::Service<ISession>::Get();
  if (player && session) VaultCommands::RequestSendItemToWallet(*player, equipmentId, session->GetApiToken());
}

// The purchase request sits in the callback passed to Notify. The manager and the shop are looked
// up when it runs, not when the button is clicked.
void CollectionView::OnClickShop() {
  Notify(kBuyBoxDialog, false, [this] {
    if (UIManager* manager = uiManager.get())
      if (ShopView* shop = manager->FindView<ShopView>("ShopIAPView")) shop->RequestBuyBoxQMCoin(kCollectionBoxId);
  });
}

// Opens the vault only if it is not open already, and closes this window in either case.
void CollectionView::OnClickWallet() {
  if (UIManager* manager = uiManager.get()) {
    BaseView* vault = manager->FindBaseViewWith<IWalletWindow>();
    if (vault && !vault->IsOpen()) manager->OpenViewWith<IWalletWindow>();
  }
  Close();
}

// The pet shop is a tab of the clan window, so it is reached only by a player whose clan id passes
// IsUserClan; others get a notice.
void CollectionView::OnClickPetShop() {
  const ILocalPlayer* me = Me();
  if (me && CharacterBehavior::IsUserClan(me->clanId())) {
    if (UIManager* manager = uiManager.get()) manager->OnClickClan(kClanPetShopTab);
    return;
  }
  Notify(kNoPlayerClanDialog, false);
}

// ---- calls from the containers

void CollectionView::OnEquipmentChange(const EquipmentPtr& equipment) {
  if (!IsOpen()) return;
  Reload();
  // Reload sets the title before it reloads the body, so after a title change the title is loaded
  // once more on the new body.
  if (equipment && equipment->equipmentType == EquipmentType::SkinTitle)
    if (PreviewCharacterUi* preview = previewCharacterUi.get()) preview->LoadPlayerTitle();
}

// The animation button comes first, then the general tab, then its sub-tab, since the sub-tab bar
// belongs to the general tab. For the three types tested below the sub-tab index is also the
// button index: SkinRun gives 1, the run button.
void CollectionView::SwitchTab(const EquipmentPtr& equipment) {
  if (!equipment) return;
  const EquipmentType type = equipment->equipmentType;
  const int general = GetCurrentGeneralTabIndexByEquipmentType(type);
  const int sub = GetCurrentTabIndexByEquipmentType(type);
  if (type == EquipmentType::SkinAttack || type == EquipmentType::SkinRun || type == EquipmentType::SkinIdle)
    if (sub >= 0 && sub < static_cast<int>(buttonPlayAnimation.size()))
      if (platform::Button* button = buttonPlayAnimation[static_cast<std::size_t>(sub)].get()) button->Click();
  if (TabsUI* generalBar = tabsUIGeneral.get()) generalBar->OnTabButtonClicked(general);
  if (TabsUI* subBar = SubTabsOf(general)) subBar->OnTabButtonClicked(sub);
}
