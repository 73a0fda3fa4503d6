#pragma once
// The pet stable tab of the building window: the stable's slots (eggs, then pets), the selected
// egg's phase and time left, putting eggs in, feeding an egg, the one paid speed-up, hatching and
// taking a pet out. It draws from the stable replies and the replicated building; the phases and
// care rules are the stable's own (ClanPetStableHelper), which the server applies again.
//
// Time texts come from the server's times read in UTC: a care end that does not read shows
// "--:--:--", never a countdown from now. What the tab shows is kept as plain state, which the
// window layout's widgets mirror.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clans/rules/ClanPetStableHelper.h"
#include "clans/ui/PetStableUIHolder.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/records/DateTime.h"
#include "ui/UIElementCache.h"
#include "ui/widgets/BagUI.h"

namespace KDR::DataModels::BaseModels {
struct ClanPetStableResponse;
}

class BuildingInfoUI;
class PlayerBehavior;

class BuildingPetStableTabUI : public platform::Component, public IGetBagEquipment {
 public:
  using BoxSuggestion = KDR::DataModels::BaseModels::BoxSuggestion;
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
  using ClanPetStableResponse = KDR::DataModels::BaseModels::ClanPetStableResponse;

  // The time label without a readable time; the dialog of a time that has run out.
  static constexpr const char* kNoTime = "--:--:--";
  static constexpr int32_t kTimeUpDialog = 1325, kNoEggDialog = 1475, kLockedDialog = 272, kFullCareDialog = 1507,
                           kSpeedUpDialog = 699;
  // The ingredient the stable never takes.
  static constexpr int32_t kRefusedIngredientId = 67;
  static constexpr int32_t kFeedSlots = 8;

  // A remaining time as the label shows it, with the index of its colour in `timeColors`.
  struct TimeText {
    std::string text;
    int32_t colorIndex = 1;
    bool operator==(const TimeText&) const = default;
  };
  // Zero or less: `timeUpText`; under a whole day "{0:D2}h:{1:D2}p"; else "{0}d:{1}h".
  static TimeText FormatRemainingTime(platform::TimeSpan remaining, const std::string& timeUpText);
  // The egg's time label from its meta at `now`: the care or incubation left, "" when it may hatch,
  // "--:--:--" without a meta or a readable care end.
  static TimeText EggTimeText(const BoxSuggestion* meta, platform::DateTime now, double hatchWaitSeconds,
                              const std::string& timeUpText);

  // One slot as shown.
  struct Slot {
    EquipmentPtr item;
    bool canHatch = false;
    std::string ownerName;
  };

  // ---- layout: the slot widget template; the slots are copies of it, made as the stable needs them
  platform::Ref<PetStableUIHolder> petStableUITemplate;
  std::unique_ptr<UIElementCache<PetStableUIHolder>> petStableUIs;

  // ---- what the tab shows
  bool shown = false, bannerShown = true, petPanelShown = true, detailShown = false, feedPanelShown = false;
  std::vector<Slot> slots;
  EquipmentPtr selectedEgg;
  TimeText timeLeft{kNoTime, 1};
  bool timeLeftShown = false;
  ClanPetStableEggPhase phase = ClanPetStableEggPhase::Invalid;
  bool hatchButtonShown = false, getPetButtonShown = false, speedUpButtonShown = false, speedUpPending = false;
  EquipmentPtr feedEgg;
  std::vector<EquipmentPtr> feedIngredients;
  bool isShowingCareResult = false;
  std::vector<EquipmentPtr> pendingCareIngredients;
  // The eggs of the bag the last tap on an empty slot pointed at (each plays its scale punch).
  std::vector<EquipmentPtr> pointedEggs;
  int32_t tabIndex = 0;
  int32_t lastNoticeDialog = 0;

  std::vector<std::shared_ptr<BoxSuggestion>> eggMetas;
  platform::Ref<PlayerBehavior> targetBuilding, myCharacter;
  platform::Ref<BuildingInfoUI> buildingInfoUI;

  void Initialize(BuildingInfoUI* host);
  void Load(PlayerBehavior* player, PlayerBehavior* building, BuildingInfoUI* host);
  void Close();
  bool IsOpenFeedPanel() const { return feedPanelShown; }

  void ReloadPetStableSlot(const ClanPetStableResponse& response);
  void SetSpeedUpPending(bool pending) { speedUpPending = pending; }
  void OnLockPetResult(const std::string& equipmentId, bool isLock);
  // The window's update, `period` seconds after the last: the selected egg's detail once a second.
  void OnUpdate(float period);

  bool IsEggReadyToHatch(const EquipmentPtr& equipment) const;
  const BoxSuggestion* FindMeta(const std::string& eggId) const;
  void OnClickPetStableUIHolder(const EquipmentPtr& equipment);
  void LoadEggOrPetMetaData(const EquipmentPtr& equipment);
  void RefreshEggDetail();

  void PutEggToStable(const EquipmentPtr& item, int32_t index = 0);
  void GetPetFromBuilding();
  void OnClickSpeedUpEgg();
  void LoadFeedPanel(const EquipmentPtr& egg);
  void PutIngredientToFeed(const EquipmentPtr& item, int32_t index = 0);
  void TakeIngredientOutOfFeed(const EquipmentPtr& item, int32_t index = 0);
  void TakeEggOutOfFeed(const EquipmentPtr& egg, int32_t index = 0);
  void FeedEgg();
  void ShowCareSuccessResult();
  void DismissCareResult();
  void QuitFeedPanel();
  void OnTabBlind(int32_t index) { tabIndex = index == 1 ? 1 : 0; }
  void OnPlayerIngredientUpdated(const EquipmentPtr& equipment);
  void OnPlayerEquipmentRemoved(const EquipmentPtr& equipment);

  // ---- IGetBagEquipment: the local player's items
  BagEquipmentList GetInventory() override;
  BagEquipmentList GetIngredient() override;
  // The bag's grids offer an egg, or an ingredient other than item 67.
  static bool IsValid(const KDR::DataModels::BaseModels::Equipment& equipment);

 private:
  void NoticeDialog(int32_t dialog);
  void DrawSlotWidgets();
  void SendFeed(const std::string& eggId, const std::vector<std::string>& ingredientIds);
  bool SendSpeedUp(const std::string& buildingId, const std::string& eggId, const std::string& passCode);
  bool FeedHolds(const std::string& id) const;
  float countdown_ = 0;
};
