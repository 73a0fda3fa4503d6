#pragma once
// The build menu: the building cards a clan leader or co-leader may build on this server, each with
// its name, description, icon and clan-diamond price, the clan's diamonds and "built/allowed"; a
// tap starts the placement of the chosen building in the clan's village.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/records/Card.h"
#include "data/records/Clan.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "ui/BaseView.h"
#include "ui/UIElementCache.h"
#include "ui/ports/IBuildingListWindow.h"

namespace platform {
class CanvasGroup;
class Image;
class Text;
}  // namespace platform

// One entry of the list.
class BuildingUI : public platform::Component {
 public:
  using Card = KDR::DataModels::BaseModels::Card;
  using CurrencyData = KDR::DataModels::BaseModels::CurrencyData;

  platform::Ref<platform::Text> nameText, descriptionText;
  platform::Ref<platform::Image> icon, bg;
  platform::Ref<BlockInteractable> buildButton;
  platform::Ref<platform::Text> costText;
  platform::Ref<platform::Image> iconCost;
  platform::Ref<platform::CanvasGroup> fadeGroup;
  std::function<void(int32_t)> OnClick;
  int32_t cardId = 0;

  // The callback is attached only when the entry has none yet.
  void Load(const Card& card, std::function<void(int32_t)> onClick);
  static void DisplayCost(const CurrencyData* cost, platform::Text* text, platform::Image* image,
                          BlockInteractable* button);
  void SetBuildButtonByRole();
  void Reload();
  void OnClickBuildingUI();
};

class BuildingListView : public BaseView, public IBuildingListWindow {
 public:
  using ClanData = KDR::DataModels::BaseModels::ClanData;
  using Card = KDR::DataModels::BaseModels::Card;

  static constexpr int32_t FROST_TOWER = 2219, VENOM_TOWER = 2223, CYCLONE_TOWER = 2227, BLESSING_TOWER = 2231;
  static constexpr int32_t kMainBuilding = 126;
  static constexpr int kInitialEntries = 3;
  static constexpr int32_t kNotEnoughDiamondDialog = 171, kBuildingLimitDialog = 170, kProtectedDialog = 440;

  platform::Ref<BuildingUI> buildingTemplate;
  std::string villageId;

  const std::string& VillageId() const { return villageId; }
  void SetVillageId(const std::string& id) override { villageId = id; }
  void UpdateClanData(const std::shared_ptr<ClanData>& clanData) override;

  static bool IsTournamentOnlyBuilding(int32_t cardId);
  // Whether a building card is offered on a server of that kind.
  static bool IsListed(int32_t cardId, bool isTournamentServer, bool allowTournamentTowers);
  std::string GetTargetVillageId(const ClanData* clan) const;
  void OnClickBuilding(int32_t cardId);
  // The entries shown, in order (their card ids).
  std::vector<int32_t> ShownCardIds() const;

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  void HideEntries(int from);
  std::unique_ptr<UIElementCache<BuildingUI>> buildingUIs_;
  int shown_ = 0;
};
