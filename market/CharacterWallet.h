#pragma once
// The replicated vault of a player object: the owner's account name and vault address, the
// unlocked equipment and ingredient slots, the premium balance (`token`) and the vault's items in
// two synchronised dictionaries keyed by item id (`equipments` for every item but ingredients).
//
// The server fills it from the hub's WalletData and keeps it equal to the record (the hub's vault
// operations tell the player object, which calls SyncWalletRecord). On the owner's client every
// change rebuilds the session's `myWalletData`, tells the open vault window and, for the balance,
// raises the currency event. The first state is played through as additions with the window
// updates held back, so the window and the record are rebuilt once for all of it.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "characters/ports/ICharacterWallet.h"
#include "data/records/Equipment.h"
#include "data/records/WalletData.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/SyncDictionary.h"
#include "platform/replication/SyncVar.h"

class CharacterWallet : public platform::NetworkBehaviour, public ICharacterWallet {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentPtr = std::shared_ptr<Equipment>;
  using Dictionary = platform::SyncDictionary<std::string, EquipmentPtr>;
  using ChangeOperation = platform::SyncDictionaryOperation;

  CharacterWallet();

  // The player object every logged-in connection is given, with its item containers and its vault.
  static platform::SpawnTemplate PlayerTemplate();

  // ---- the first state's progress (client)
  bool suppressWalletUiUpdates = false;
  bool walletUiDirty = false;
  int32_t InitialSyncExpectedEquipmentCount() const { return expectedEquipments_; }
  int32_t InitialSyncProcessedEquipmentCount() const { return processedEquipments_; }
  int32_t InitialSyncExpectedIngredientCount() const { return expectedIngredients_; }
  int32_t InitialSyncProcessedIngredientCount() const { return processedIngredients_; }
  bool IsInitialSyncCompleted() const { return initialSyncCompleted_; }

  // ---- synchronised state (declaration order gives the change bits 1, 2, 4, 8, 16)
  platform::SyncVar<std::string> userName{this, std::string()};
  platform::SyncVar<std::string> address{this, std::string()};
  platform::SyncVar<int32_t> slotInventory{
      this, 0, [this](int32_t oldValue, int32_t newValue) { OnUpdateWalletInventorySlot(oldValue, newValue); }};
  platform::SyncVar<int32_t> slotIngredient{
      this, 0, [this](int32_t oldValue, int32_t newValue) { OnUpdateWalletValue(oldValue, newValue); }};
  platform::SyncVar<int32_t> token{this, 0,
                                   [this](int32_t oldValue, int32_t newValue) { OnUpdateToken(oldValue, newValue); }};
  Dictionary equipments{this};
  Dictionary ingredients{this};

  // ---- server
  // Takes the record's values and adds its items under their ids, skipping ids present already.
  void LoadData(const KDR::DataModels::BaseModels::WalletData& walletData);
  // Into `ingredients` for an ingredient, else `equipments`; replaces the entry of that id or adds.
  void AddOrUpdateEquipment(const EquipmentPtr& equipment);
  void RemoveEquipment(const EquipmentPtr& equipment);
  // An empty vault: no items, no slots, no balance, the progress cleared; the name and address stay.
  virtual void Reset();

  // ---- client
  // A new record of the replicated values and items; the protected lists of the session's record
  // are carried over.
  std::shared_ptr<KDR::DataModels::BaseModels::WalletData> GetWalletData() const;
  // On the local player's wallet: the session's record becomes GetWalletData(); false elsewhere.
  bool UpdateLocalWalletData();
  void UpdateUI();

  // ---- ICharacterWallet
  void LoadWalletRecord(const KDR::DataModels::BaseModels::WalletData& walletData) override;
  void SyncWalletRecord(const KDR::DataModels::BaseModels::WalletData& walletData) override;
  bool IsWalletInitialSyncCompleted() const override { return initialSyncCompleted_ && !userName.Value().empty(); }
  int32_t WalletToken() const override { return token; }

  // How often the session's record was rebuilt (a measure for tests and benchmarks).
  int32_t walletRebuilds() const { return rebuilds_; }

 protected:
  // The account's record is loaded before the object's first state goes out, so the client's
  // replay carries the whole vault.
  void OnStartServer() override;
  void OnStartClient() override;
  virtual void OnEquipmentChange(ChangeOperation op, const std::string& key, const EquipmentPtr& item);
  virtual void OnIngredientChange(ChangeOperation op, const std::string& key, const EquipmentPtr& item);
  virtual void OnWalletItemAdded(const EquipmentPtr& item);
  virtual void OnWalletItemUpdated(const EquipmentPtr& item);
  virtual void OnWalletItemRemoved(const EquipmentPtr& item);
  virtual void OnWalletDataChanged();
  virtual void OnUpdateWalletValue(int32_t oldValue, int32_t newValue);
  virtual void OnUpdateToken(int32_t oldValue, int32_t newValue);
  virtual void OnUpdateWalletInventorySlot(int32_t oldValue, int32_t newValue);

 private:
  void OnAddEquipmentToWallet(const EquipmentPtr& item);
  // One of the item notifications: held back while the replay runs, else the record is rebuilt
  // and the open window told.
  template <class F>
  void NotifyWalletWindow(F tellWindow);
  Dictionary& DictionaryFor(const Equipment& equipment);
  // The name, address, balance and slot counts (at least 24 equipment slots) of the record.
  void TakeRecordValues(const KDR::DataModels::BaseModels::WalletData& walletData);
  // Makes one dictionary hold exactly the list's items (removing, replacing and adding what differs).
  static void SyncDictionary(Dictionary& dictionary, const platform::List<EquipmentPtr>& list);

  int32_t expectedEquipments_ = 0;
  int32_t processedEquipments_ = 0;
  int32_t expectedIngredients_ = 0;
  int32_t processedIngredients_ = 0;
  bool initialSyncCompleted_ = false;
  // The first state is applied before the client start; its hooks only mark the vault dirty.
  bool clientStarted_ = false;
  int32_t rebuilds_ = 0;
};
