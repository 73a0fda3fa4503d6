#pragma once
// What a player character visibly wears, replicated from the server to every client: one light
// record per worn equipment type (`equipmentVisuals`), the owner's three hide switches and the
// advertisement and tiredness flags.
//
// Server: the list follows the worn container (one record per type, in the container's order),
// and the two flags follow the player object; both are written only when they changed. The refresh
// runs when one of them changed (the container, the player object or the list itself tells the
// component, which sleeps in between), so a crowd of players costs the frame nothing for it.
//
// Client: list changes are not applied at once. Each becomes a pending delta keyed by equipment
// type (the last of a frame wins; a clear drops the frame's earlier ones), and one routine applies
// them at the end of the frame to `localEquipmentVisual` and to the body: the paper doll, the
// mount, the pet and the title anchor. So a server that rewrites the list many times in one frame
// costs one sprite pass per type.
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "data/ports/ICharacterVisual.h"
#include "data/records/CharacterRecords.h"
#include "platform/engine/Object.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/SyncList.h"
#include "platform/replication/SyncVar.h"

class PlayerBehavior;
class PlayerBody;
namespace KDR::DataModels::BaseModels {
struct Card;
}

GAME_ENUM(VisualDeltaOp, int32_t, AddOrSet = 0, Remove = 1)

struct VisualDelta {
  VisualDeltaOp Op = VisualDeltaOp::AddOrSet;
  std::shared_ptr<KDR::DataModels::BaseModels::EquipmentVisual> Data;
};

class CharacterVisual : public platform::NetworkBehaviour, public ICharacterVisual {
 public:
  using EquipmentVisual = KDR::DataModels::BaseModels::EquipmentVisual;
  using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;
  using Card = KDR::DataModels::BaseModels::Card;
  using VisualPtr = std::shared_ptr<EquipmentVisual>;
  using ListOperation = platform::SyncListOperation;

  // The hide switches are checked against what was applied on frames 3, 13, 23, ...
  static constexpr int kHideCheckPeriod = 10;
  static constexpr int kHideCheckPhase = 3;

  CharacterVisual();
  ~CharacterVisual() override;

  // ---- state (declaration order)
  platform::Ref<PlayerBehavior> playerBehavior;
  platform::SyncList<VisualPtr> equipmentVisuals{this};
  platform::Ref<PlayerBody> playerBody;
  platform::SyncVar<bool> hideHelmet{this, false, [this](bool o, bool n) { OnHelmetValueChange(o, n); }};
  bool hideHelmetCache = false;
  platform::SyncVar<bool> hidenFaceHair{this, false, [this](bool o, bool n) { OnFaceHairValueChange(o, n); }};
  bool hidenFaceHairCache = false;
  platform::SyncVar<bool> hideHair{this, false, [this](bool o, bool n) { OnHairValueChange(o, n); }};
  bool hideHairCache = false;
  std::vector<VisualPtr> localEquipmentVisual;
  std::map<EquipmentType, VisualDelta> pendingVisualDeltas;
  bool pendingClearVisuals = false;
  platform::SyncVar<bool> isWatchingAd{this, false};
  platform::SyncVar<bool> isTired{this, false};
  bool isInitialize = false;

  // ---- queries
  VisualPtr GetEquipment(EquipmentType type) const;
  const std::vector<VisualPtr>& GetEquipments() const { return localEquipmentVisual; }
  int32_t GetMountCard() const;
  bool IsSkinHorseValid() const;
  bool TryGetLocalEquipmentByType(EquipmentType type, VisualPtr& record) const;
  static bool IsSameVisual(const EquipmentVisual* a, const EquipmentVisual* b);

  // ---- client commands
  void Initialize();
  void LoadEquipment(const VisualPtr& record);
  void ChangeBodySprites(int32_t cardId, bool forceReloadEquipment);
  void ReloadEquipmentVisuals();
  void LoadPet(const VisualPtr& record, bool unload);
  void UnloadPet();
  void Reset();
  virtual void OnClearItemList(const VisualPtr& record);

  // ---- client list handling
  void OnEquipmentChange(ListOperation op, int index, const VisualPtr& oldItem, const VisualPtr& newItem);
  void QueueVisualDelta(VisualDeltaOp op, const VisualPtr& record);
  void ApplyAddOrSetVisual(const VisualPtr& record);
  void OnAddItemList(const VisualPtr& record);
  void OnSetItemList(const VisualPtr& record);
  void OnRemoveItemList(const VisualPtr& record);
  void RefreshPetCollectionAnimationIfNeeded(EquipmentType type);

  // ---- the hide switches (client hooks)
  void OnHelmetValueChange(bool oldValue, bool newValue);
  void OnFaceHairValueChange(bool oldValue, bool newValue);
  void OnHairValueChange(bool oldValue, bool newValue);

  // ---- server: the list and flags follow the worn items and the player object
  // True when every source tells of its changes (ServerLookSourcesChanged), so that the component
  // may sleep until one does.
  bool ServerRefreshVisuals();
  void ServerSetHidden(EquipmentType type, bool hidden);
  void ServerLookSourcesChanged() override;

  // ---- ICharacterVisual
  bool HasEquipment(EquipmentType equipmentType) const override { return GetEquipment(equipmentType) != nullptr; }
  bool IsEquipmentHidden(EquipmentType equipmentType) const override;
  std::vector<VisualPtr> EquipmentVisuals() const override { return equipmentVisuals.items(); }

 protected:
  void Awake() override;
  void OnStartServer() override;
  void OnStartClient() override;
  void Update() override;
  void OnSyncObjectChanged() override;

 private:
  platform::Routine CoFlushVisualDelta();
  platform::Routine CoInitialize();
  platform::Routine CoChangeBodySprites(int32_t cardId, bool forceReloadEquipment);
  void EnsureFlushVisualDeltaRoutine();
  void LogicLoadEquipment(const VisualPtr& record, const Card& card);
  void OnHideValueChange(EquipmentType type, bool newValue, bool& cache);
  void PlaceNameAnchor(int32_t cardId);
  bool IsOwnCharacter() const;
  void TellInfoView(const VisualPtr& record);

  // The types of `pendingVisualDeltas` in the order they were first queued.
  std::vector<EquipmentType> pendingOrder_;
  // What the server's list was last built from: while neither the worn items nor the list changed,
  // the frame's refresh reads nothing.
  uint64_t builtFromWorn_ = 0;
  uint64_t builtList_ = 0;
  platform::RoutineHandle flush_;
  platform::RoutineHandle bodyChange_;
};
