#pragma once
// The craft window: one item in the equipment slot, ingredients in the ingredient cells; it shows
// the cost, the success chance and the craft points, sends the craft once the player confirms and
// shows the result: the crafted item in the slot and each ingredient cell coloured as succeeded or
// failed. It also shows the craft level with its progress bar. A bag beside it lists what can be put
// in; a detail panel shows the item last clicked.
//
//   None --open--> EnterView --double click--> PreCraft --confirm--> Crafting --reply--> PostCraft
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/model/CurrencyData.h"
#include "data/records/Equipment.h"
#include "items/ui/IngredientUI.h"
#include "items/ui/ItemView.h"
#include "platform/engine/Vector.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Tween.h"
#include "ui/BaseView.h"
#include "ui/ports/ICraftWindow.h"
#include "ui/widgets/BagUI.h"

class PlayerBehavior;

// The default look items (bare hair, face hair and eyes) that no screen offers to craft.
struct EquipmentHelpers {
  static bool IsDefault(const KDR::DataModels::BaseModels::Equipment& e);
};

class CraftView : public BaseView, public IGetBagEquipment, public ICraftWindow {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentPtr = std::shared_ptr<Equipment>;
  using CurrencyData = KDR::DataModels::BaseModels::CurrencyData;

  enum class CraftState : int32_t { None = 0, EnterView = 1, PreCraft = 2, Crafting = 3, PostCraft = 4 };

  static constexpr int kInventoryFullDialog = 153;
  static constexpr int kLockedDialog = 272;
  static constexpr int kNoMoneyDialog = 224;
  static constexpr int kNoPointsDialog = 901;
  static constexpr int kConfirmDialog = 16;
  static constexpr int kEventItemDialog = 939;
  static constexpr int kPushPutDialog = 1341;
  static constexpr int kPushTakeDialog = 1342;
  static constexpr int kLevelDialog = 112;
  static constexpr int kMaxLevelDialog = 493;
  static constexpr int kChanceDialog = 71;
  static constexpr int kSuccessDialog = 69;
  static constexpr int kFailDialog = 70;
  static constexpr float kResultWaitSeconds = 10;
  static constexpr const char* kLimitedEdition = "(Limited Edition)";

  CraftState craftState = CraftState::None;
  platform::Ref<IngredientUI> equipmentCraftView;
  platform::Ref<IngredientUI> ingredientCraftView;
  std::vector<platform::Ref<platform::Image>> ingredientCraftViewImage;
  platform::Ref<BagUI> bagUI;
  platform::Ref<ItemView> itemView;
  float currentExp = 0;
  int32_t currentLevel = 0;
  bool isClick = false;
  bool isLevelUp = false;
  bool craftTradeable = false;
  std::string cacheEquipmentId;
  std::string equipmentIDSuccess;
  std::vector<std::string> ingredientCraftSuccess;
  std::vector<std::string> ingredientCraftFail;
  int32_t craftPointBonus = 0;
  float timeReload = 0;
  platform::Color failColor{1, 0, 0, 1};
  platform::Color successColor{0, 1, 0, 1};
  platform::Vector2 originalBonusPos{0, 0};
  platform::Vector2 targetBonusPos{0, 40};
  float fillDuration = 1;
  float resetThreshold = 0.99f;
  float delayResult = 0.2f;
  platform::Ease animationCurve = platform::Ease::Linear;
  platform::Tween expTween;
  platform::Tween glowTween;

  // ---- widgets found at initialisation
  platform::Ref<platform::Text> notifyText;
  platform::Ref<platform::Text> levelNumText;
  platform::Ref<platform::Text> costText;
  platform::Ref<platform::Text> chanceText;
  platform::Ref<platform::Text> craftStep;
  platform::Ref<platform::Image> costImage;
  platform::Ref<platform::Button> buttonCraft;
  platform::Ref<platform::Image> outlineEquipmentCraftView;
  platform::Ref<platform::Slider> craftLevelProgress;
  platform::Ref<platform::Image> glowFill;
  platform::Ref<platform::GameObject> blockRaycastPanel;
  platform::Ref<platform::Button> pushToCraft;
  platform::Ref<platform::GameObject> craftPointGO;
  platform::Ref<platform::Text> craftPoint;
  platform::Ref<platform::GameObject> craftPointIncreaseGO;
  platform::Ref<platform::Text> craftPointIncrease;
  platform::Ref<platform::GameObject> craftPointDecreaseGO;
  platform::Ref<platform::Text> craftPointDecrease;

  // ---- from outside
  void CraftSuccess(const std::string& equipmentID, const std::vector<std::string>& success,
                    const std::vector<std::string>& fail) override;
  void CraftFail() override;
  void UpdateItem(const EquipmentPtr& e) override;
  void OnSetEquipment(const EquipmentPtr& equipment) override;
  void OnSetIngredient(const EquipmentPtr& equipment) override;
  void OnRemoveEquipment(const EquipmentPtr& e) override;
  void OnAddEquipment(const EquipmentPtr& e);
  void TryReload(const EquipmentPtr& e) override { OnAddEquipment(e); }
  void DisplayCraftLevelProgress(int32_t level, float exp);
  int32_t GetCraftPoint(const std::vector<ItemUI*>& itemUis, bool tradeable) const;
  BagEquipmentList GetInventory() override;
  BagEquipmentList GetIngredient() override;

  // ---- wired to the widgets
  void DoubleClick(const EquipmentPtr& equipment, int32_t index);
  void OnClickCraftItem(const EquipmentPtr& equipment);
  void PopEquipment(const std::string& equipmentId);
  void OnCraft();
  void OnClickHandleActionEquip();

  // ---- the craft button's checks, in order; the first that stops the craft answers
  enum class CraftGate { Nothing, InventoryFull, Locked, NoMoney, AskNoPoints, Confirm };
  struct CraftFacts {
    int32_t slotCount = 0;
    int32_t inventoryCount = 0;
    int32_t finalInventorySlot = 0;
    const Equipment* item = nullptr;  // the slot's item; null when not found
    bool enoughMoney = false;         // for its discounted cost
    bool inFlight = false;
    int32_t displayLevel = 1;  // craft level + 1
    int32_t craftPoints = 0;
  };
  static CraftGate CheckCraftGates(const CraftFacts& facts);
  // The points of the cells: 1 below display level 5; +2 per Legendary and +1 per Epic ingredient
  // among the cells that count (an untradeable item counts its usable cells only; a tradeable
  // artifact only ingredients whose first stat is its third).
  static int32_t CountCraftPoints(const std::vector<ItemUI*>& itemUis, const Equipment* slotItem, bool tradeable,
                                  int32_t displayLevel, int32_t untradeableSlots);

  // ---- the numbers the window shows
  // The craft cost less the VIP craft-cost bonus `vip` (0..1), truncated toward zero.
  static CurrencyData DiscountedCraftCost(const Equipment& e, float vip);
  static CurrencyData DiscountedCost(CurrencyData cost, float vip);
  // "done / step" of the craft level of that craft number.
  static std::string CraftStepText(int32_t craftNumber);
  std::string LevelText(int32_t displayLevel) const;

 protected:
  platform::Routine OnInitialize() override;
  void CachingUIElementType() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  PlayerBehavior* Player() const;
  EquipmentPtr SlotItem() const;
  void SetState(CraftState state);
  void EnterView();
  void ClearWindow();
  void EnterPreCraft();
  void LayOutCells(bool tradeable, bool setEmpty);
  void ShowLevelAndProgress();
  void CheckCraftRequirement();
  void CheckIngredientCraftView();
  void ShowChance();
  void SetPushLabel(const EquipmentPtr& e);
  void SetPushLabelForPanel();
  void SendCraft();
  void MoveBack(IngredientUI* from, IngredientUI* to, const std::string& id, int tab);
  void ResetCellImages();
  void ShowNotice(int dialog, platform::Color color);
  void LoadBagInventory(bool open);
  void LoadBagIngredient(bool open);
  IngredientUI* BagList(int tab) const;
  std::vector<EquipmentPtr> LoadCraftEquipment() const;
  platform::Routine SuccessRoutine();
  platform::Routine FailRoutine();
  void ShowSuccess(const EquipmentPtr& crafted);
  void AnimateCraftLevelProgress(int32_t level, float exp);
  void AnimateLabel(platform::GameObject* go, platform::Text* label, int32_t value);

  platform::RoutineHandle resultRoutine_;
  platform::Tween pulseTween_;
  std::vector<platform::Tween> labelTweens_;
};
