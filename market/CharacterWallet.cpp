/*
 * Keeps a player's vault replicated from the server's wallet record to the client and rebuilds the
 * local session's record from it. On the server the hub's record is loaded when the object starts,
 * and later records are merged so that only differing items are written. On the client, dictionary
 * callbacks and value hooks rebuild the session's record first and then tell the open window.
 * OnStartClient replays the first items with these notifications suppressed and does one rebuild
 * at the end. The suppress and dirty flags, together with clientStarted_, decide whether a hook
 * acts at once or only leaves a mark.
 */
#include "market/CharacterWallet.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "data/ports/IDataHub.h"
#include "events/CharacterEvents.h"
#include "items/containers/ContainerViews.h"
#include "items/containers/PlayerItemParts.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/records/Fields.h"
#include "session/ClientManager.h"
#include "ui/ports/ICollectionWindow.h"
#include "ui/ports/IWalletWindow.h"

namespace BM = KDR::DataModels::BaseModels;

CharacterWallet::CharacterWallet() {
  // Registered for the component's life; during the replay the first state is fed through them.
  equipments.Callback = [this](ChangeOperation op, const std::string& key, const EquipmentPtr& item) {
    OnEquipmentChange(op, key, item);
  };
  ingredients.Callback = [this](ChangeOperation op, const std::string& key, const EquipmentPtr& item) {
    OnIngredientChange(op, key, item);
  };
}

platform::SpawnTemplate CharacterWallet::PlayerTemplate() {
  platform::SpawnTemplate base = PlayerItemParts::PlayerTemplate();
  // Taken out before `create` is overwritten; otherwise the new function would call itself. It is
  // captured by value because the template outlives this call.
  auto makeBase = base.create;
  base.create = [makeBase]() -> platform::GameObject* {
    platform::GameObject* player = makeBase ? makeBase() : nullptr;
    if (player) player->AddComponent<CharacterWallet>();
    return player;
  };
  return base;
}

// ---- server

CharacterWallet::Dictionary& CharacterWallet::DictionaryFor(const Equipment& equipment) {
  // The item's own type picks the dictionary, so an add and a later remove of one id meet only if
  // both carry the same type.
  return equipment.equipmentType == BM::EquipmentType::Ingredient ? ingredients : equipments;
}

void CharacterWallet::TakeRecordValues(const BM::WalletData& walletData) {
  userName = walletData.userName.str();
  address = walletData.address.str();
  token = walletData.token;
  slotIngredient = walletData.slotIngredient;
  slotInventory = walletData.SlotInventory();
}

// Stores copies, so later changes to the hub's record do not reach the replicated items unnoticed.
// An id already present keeps its old entry, which is why LoadWalletRecord resets first.
void CharacterWallet::LoadData(const BM::WalletData& walletData) {
  TakeRecordValues(walletData);
  for (const auto& item : walletData.nfts)
    if (item && !item->id.empty() && !equipments.ContainsKey(item->id.str()))
      equipments.Add(item->id.str(), std::make_shared<Equipment>(*item));
  for (const auto& item : walletData.ingredients)
    if (item && !item->id.empty() && !ingredients.ContainsKey(item->id.str()))
      ingredients.Add(item->id.str(), std::make_shared<Equipment>(*item));
}

void CharacterWallet::AddOrUpdateEquipment(const EquipmentPtr& equipment) {
  if (!equipment || equipment->id.empty()) return;
  DictionaryFor(*equipment).Set(equipment->id.str(), std::make_shared<Equipment>(*equipment));
}

// Only the id and the type of the argument matter here; its other fields need not equal the stored
// item.
void CharacterWallet::RemoveEquipment(const EquipmentPtr& equipment) {
  if (!equipment || equipment->id.empty()) return;
  DictionaryFor(*equipment).Remove(equipment->id.str());
}

void CharacterWallet::Reset() {
  suppressWalletUiUpdates = false;
  walletUiDirty = false;
  expectedEquipments_ = processedEquipments_ = expectedIngredients_ = processedIngredients_ = 0;
  initialSyncCompleted_ = false;
  // Clear is called only on a dictionary that holds something, so an empty vault issues no
  // needless change.
  if (!equipments.empty()) equipments.Clear();
  if (!ingredients.empty()) ingredients.Clear();
  token = 0;
  slotIngredient = 0;
  slotInventory = 0;
}

void CharacterWallet::LoadWalletRecord(const BM::WalletData& walletData) {
  // A load on its own keeps what it finds, so a second login would keep sold or doubled items.
  Reset();
  LoadData(walletData);
}

// Example: A, B and C are held and the list brings B unchanged, C altered and D new. B is skipped,
// C and D are set, and 2 matches against 3 held start the walk that removes A. With A and B held
// and A, B, C listed, 2 matches cover both held entries and the walk is skipped.
void CharacterWallet::SyncDictionary(Dictionary& dictionary, const platform::List<EquipmentPtr>& list) {
  // One look-up per record item; the walk for removed entries runs only when some entry held
  // before matched no record item (the hub never keeps one id twice), which an addition never needs.
  const int heldBefore = dictionary.Count();
  int matched = 0;
  for (const auto& item : list) {
    if (!item || item->id.empty()) continue;
    const std::string& key = item->id.str();
    const EquipmentPtr* held = dictionary.Find(key);
    // Counted before the comparison, since an altered item still accounts for its held entry.
    if (held) ++matched;
    // Compared by field values, because the record and the dictionary hold separate objects.
    // Skipping equal items avoids replicating them again and refreshing the window for nothing.
    if (held && *held && platform::FieldEquals(**held, *item)) continue;
    dictionary.Set(key, std::make_shared<Equipment>(*item));
  }
  if (matched >= heldBefore) return;
  std::set<std::string, std::less<>> wanted;
  for (const auto& item : list)
    if (item && !item->id.empty()) wanted.insert(item->id.str());
  // Keys are collected first, because removing inside the loop would invalidate the iterator
  // walking the dictionary.
  std::vector<std::string> gone;
  for (const auto& [key, held] : dictionary)
    if (!wanted.count(key)) gone.push_back(key);
  for (const std::string& key : gone) dictionary.Remove(key);
}

// Unlike LoadWalletRecord, this does not empty the vault first, so unchanged items cause no
// traffic.
void CharacterWallet::SyncWalletRecord(const BM::WalletData& walletData) {
  TakeRecordValues(walletData);
  SyncDictionary(equipments, walletData.nfts);
  SyncDictionary(ingredients, walletData.ingredients);
}

void CharacterWallet::OnStartServer() {
  const IPlayerBehavior* player = GetComponent<IPlayerBehavior>();
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const std::string account = player ? player->GetUserName() : std::string();
  if (!hub || account.empty()) return;
  // The store may answer in a later frame, when the player may be gone.
  hub->GetOrCreateWalletDataLater(
      account, [self = platform::Ref<CharacterWallet>(this)](std::shared_ptr<BM::WalletData> wallet) {
        // A null wallet leaves the vault untouched.
        if (CharacterWallet* vault = self.get(); vault && wallet) vault->LoadWalletRecord(*wallet);
      });
}

// ---- client

std::shared_ptr<BM::WalletData> CharacterWallet::GetWalletData() const {
  // The record and its lists are new, but the items are the same shared objects the dictionaries
  // hold. The protected lists are not replicated, so they are taken from the session's present
  // record.
  auto record = std::make_shared<BM::WalletData>();
  record->userName = userName.Value();
  record->address = address.Value();
  record->token = token;
  record->slotIngredient = slotIngredient;
  record->slotInventory = slotInventory;
  record->nfts = platform::List<EquipmentPtr>();
  record->ingredients = platform::List<EquipmentPtr>();
  for (const auto& [key, item] : equipments) record->nfts.push_back(item);
  for (const auto& [key, item] : ingredients) record->ingredients.push_back(item);
  const ClientManager* session = ClientManager::Instance();
  if (session && session->myWalletData) {
    for (const auto& item : session->myWalletData->protectedWalletItems) record->protectedWalletItems.push_back(item);
    for (const auto& item : session->myWalletData->protectedCharacterItems)
      record->protectedCharacterItems.push_back(item);
  }
  return record;
}

// False means this is not the local player's wallet or there is no session; callers then leave the
// window alone, so another player's vault cannot refresh it.
bool CharacterWallet::UpdateLocalWalletData() {
  if (!isLocalPlayer()) return false;
  ClientManager* session = ClientManager::Instance();
  if (!session) return false;
  // GetWalletData reads the old record's protected lists before the assignment replaces that
  // record.
  session->myWalletData = GetWalletData();
  ++rebuilds_;
  return true;
}

void CharacterWallet::UpdateUI() {
  if (!UpdateLocalWalletData()) return;
  if (IWalletWindow* window = ContainerViews::FindOpen<IWalletWindow>()) window->OnWalletDataChanged();
}

// While suppressed, any number of changes leave just one mark. Otherwise the record is rebuilt
// even with no window open, and before the window is told, so its handler reads current data.
template <class F>
void CharacterWallet::NotifyWalletWindow(F tellWindow) {
  if (suppressWalletUiUpdates) {
    walletUiDirty = true;
    return;
  }
  if (!UpdateLocalWalletData()) return;
  if (IWalletWindow* window = ContainerViews::FindOpen<IWalletWindow>()) tellWindow(*window);
}

void CharacterWallet::OnWalletItemAdded(const EquipmentPtr& item) {
  NotifyWalletWindow([&](IWalletWindow& window) { window.OnWalletItemAdded(item); });
}
void CharacterWallet::OnWalletItemUpdated(const EquipmentPtr& item) {
  NotifyWalletWindow([&](IWalletWindow& window) { window.OnWalletItemUpdated(item); });
}
void CharacterWallet::OnWalletItemRemoved(const EquipmentPtr& item) {
  NotifyWalletWindow([&](IWalletWindow& window) { window.OnWalletItemRemoved(item); });
}
void CharacterWallet::OnWalletDataChanged() {
  NotifyWalletWindow([](IWalletWindow& window) { window.OnWalletDataChanged(); });
}

// Does not look at suppressWalletUiUpdates, so items added during the replay reach an open
// collection window too.
void CharacterWallet::OnAddEquipmentToWallet(const EquipmentPtr& item) {
  if (!item || !item->IsCollection()) return;
  if (ICollectionWindow* window = ContainerViews::FindOpen<ICollectionWindow>())
    window->OnAddEquipmentToWalletCallback(item);
}

void CharacterWallet::OnEquipmentChange(ChangeOperation op, const std::string&, const EquipmentPtr& item) {
  switch (op) {
    case ChangeOperation::Add:
      // Counts only replayed additions; later ones must not move the progress of the first state.
      if (suppressWalletUiUpdates) ++processedEquipments_;
      OnWalletItemAdded(item);
      OnAddEquipmentToWallet(item);
      break;
    case ChangeOperation::Clear: OnWalletDataChanged(); break;
    case ChangeOperation::Remove: OnWalletItemRemoved(item); break;
    case ChangeOperation::Set: OnWalletItemUpdated(item); break;
  }
}

// Works like OnEquipmentChange with its own counter, but without the notice to the collection
// window.
void CharacterWallet::OnIngredientChange(ChangeOperation op, const std::string&, const EquipmentPtr& item) {
  switch (op) {
    case ChangeOperation::Add:
      if (suppressWalletUiUpdates) ++processedIngredients_;
      OnWalletItemAdded(item);
      break;
    case ChangeOperation::Clear: OnWalletDataChanged(); break;
    case ChangeOperation::Remove: OnWalletItemRemoved(item); break;
    case ChangeOperation::Set: OnWalletItemUpdated(item); break;
  }
}

void CharacterWallet::OnUpdateWalletInventorySlot(int32_t, int32_t) {
  // Before the client start the items may not all be in place, so the hook only leaves a mark.
  if (suppressWalletUiUpdates || !clientStarted_) {
    walletUiDirty = true;
    return;
  }
  if (!UpdateLocalWalletData()) return;
  if (IWalletWindow* window = ContainerViews::FindOpen<IWalletWindow>()) window->OnWalletSlotChanged();
}

void CharacterWallet::OnUpdateWalletValue(int32_t, int32_t) {
  if (suppressWalletUiUpdates || !clientStarted_) {
    walletUiDirty = true;
    return;
  }
  UpdateUI();
}

// Unlike the slot hooks, this does not test suppressWalletUiUpdates; only the rebuild inside the
// callback depends on the client having started.
void CharacterWallet::OnUpdateToken(int32_t, int32_t newValue) {
  // The balance is never held back: paid actions read it at once.
  if (!isLocalPlayer()) return;
  // Within the first state the replay's end rebuilds the record once for everything.
  CharacterWalletRaise::OnUpdateToken(newValue, true, [this] {
    if (clientStarted_) UpdateUI();
  });
}

// With 3 equipment items and 2 ingredients, five additions are played through, each only setting
// the dirty mark. One UpdateUI follows, and the counts 3 of 3 and 2 of 2 complete the sync.
void CharacterWallet::OnStartClient() {
  clientStarted_ = true;
  initialSyncCompleted_ = false;
  suppressWalletUiUpdates = true;
  // Drops marks left by value hooks before the start; the current values still reach the record,
  // because both branches below rebuild it.
  walletUiDirty = false;
  expectedEquipments_ = equipments.Count();
  processedEquipments_ = 0;
  expectedIngredients_ = ingredients.Count();
  processedIngredients_ = 0;
  // Copies: a handler must not see the map it walks change under it.
  const Dictionary::Map equipmentEntries = equipments.items();
  for (const auto& [key, item] : equipmentEntries) OnEquipmentChange(ChangeOperation::Add, key, item);
  const Dictionary::Map ingredientEntries = ingredients.items();
  for (const auto& [key, item] : ingredientEntries) OnIngredientChange(ChangeOperation::Add, key, item);
  suppressWalletUiUpdates = false;
  if (walletUiDirty) {
    UpdateUI();
    walletUiDirty = false;
  } else {
    // Reached when nothing set the mark, as with an empty vault: the session still needs a record,
    // but the window has no change to hear of.
    UpdateLocalWalletData();
  }
  // Set after the rebuild, so code that waits for completion finds the session's record already
  // filled.
  initialSyncCompleted_ = processedEquipments_ >= expectedEquipments_ && processedIngredients_ >= expectedIngredients_;
  // Other players' wallets run this start as well and must not advance the local loading progress.
  if (isLocalPlayer())
    if (ClientManager* session = ClientManager::Instance()) session->AddLoadingProgress("[Wallet Sync Init]");
}
