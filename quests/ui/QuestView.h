#pragma once
// The village governor's cyclic quest window: the player picks a rarity, receives a quest of steps,
// hands each step in (kills, chests, an item, a typed answer, stats, currencies) and waits out a
// cool-down before the next step is handed out, while the quest-point record of that rarity fills
// its bar towards the final reward. The window shows one of four screens (the rarity list, a step,
// the wait, the completed quest), chosen from the two records the client quest manager holds; its
// actions send their requests through `actions` and the server's replies come back through
// ICyclicQuestWindow.
//
// Prices are in diamonds; a price the window refuses locally is refused again by the server, which
// charges its own price.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/model/ModelEnums.h"
#include "data/records/Equipment.h"
#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "events/ClientWindows.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Sprite.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "quests/events/SeasonUI.h"
#include "quests/ui/QuestWindowActions.h"
#include "ui/BaseView.h"
#include "ui/widgets/BagUI.h"

class QuestView : public BaseView, public ICyclicQuestWindow, public IGetBagEquipment {
 public:
  using Quest = KDR::DataModels::BaseModels::Quest;
  using QuestData = KDR::DataModels::BaseModels::QuestData;
  using QuestLevelData = KDR::DataModels::BaseModels::QuestLevelData;
  using QuestType = KDR::DataModels::BaseModels::QuestType;
  using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using ErrorCode = KDR::DataModels::BaseModels::ErrorCode;

  // The screen on show.
  enum class Screen : int32_t { None = 0, RarityList = 1, Step = 2, Waiting = 3, Completed = 4 };

  static constexpr int kNotEnoughMoneyDialog = 224;
  static constexpr int kCompletedDialog = 288;
  static constexpr int kNextQuestInDialog = 290;
  static constexpr int kAbandonDialog = 300;
  static constexpr int kCoolingDownDialog = 306;
  static constexpr int kIngredientNotInCentreDialog = 405;
  static constexpr int kCraftGuideDialog = 406;
  static constexpr int kIngredientGuideDialog = 407;
  static constexpr int kHandInIngredientDialog = 573;
  static constexpr int kFreeDialog = 725;
  // The rarity list's note while no quest is taken.
  static constexpr int kPickRarityDialog = 2940;
  static constexpr int kKillPlayerHelpDialog = 431;
  static constexpr int kTrophyHelpDialog = 430;
  static constexpr std::size_t kLetterKeys = 6;
  // The card table's range that holds the mobs and bosses the mob panel shows.
  static constexpr int32_t kLastMobCardId = 699;

  // ---- state
  int32_t totalStep = 0;
  int32_t completedStep = -1;
  int32_t selectedQuestRare = -1;
  QuestType currentQuestType = QuestType::Text;
  EquipmentType currentEquipmentType = EquipmentType::Item;
  std::vector<platform::SpriteRef> mobSprites, bossSprites;
  std::vector<int32_t> mobIds, bossIds;
  int32_t initialMobPoolSize = 10;
  bool isNotificationted = false;
  bool isRequestingNewQuest = false;
  // The item-click strategy made current while a step shows (an OnClickEquipment component).
  platform::Ref<platform::Component> onClickEquipment;

  // ---- widgets (each may be absent)
  platform::Ref<platform::GameObject> panelListQuest;
  std::vector<platform::Ref<platform::Button>> questButton;
  platform::Ref<platform::Button> buttonAccept;
  platform::Ref<platform::GameObject> panelQuestProgress;
  platform::Ref<platform::Text> labelQuest, progressText, description;
  platform::Ref<platform::Slider> progressSlider;
  platform::Ref<platform::GameObject> stepReward;
  platform::Ref<platform::Button> buttonFinalReward;
  // The five step panels, each shown alone.
  platform::Ref<platform::GameObject> questMobBossParent, questStatParent, questPlayerStatParent, questItemParent,
      questTextParent;
  platform::Ref<platform::Text> statMobBossValue, statValue;
  platform::Ref<platform::Image> statIcon;
  std::vector<platform::Ref<platform::Image>> playerStatIcons;
  std::vector<platform::Ref<platform::Text>> playerStatValues;
  std::vector<platform::Ref<platform::GameObject>> playerStatObjects;
  platform::Ref<platform::Component> itemUI;  // an IItemUI
  platform::Ref<platform::Image> hint;
  std::vector<platform::Ref<platform::Text>> itemStatUis;
  platform::Ref<platform::InputField> inputField;
  std::vector<platform::Ref<platform::Button>> buttonsInput;
  std::vector<platform::Ref<platform::Text>> textsInput;
  platform::Ref<platform::Button> buttonCompleteStep, buttonCompleteQuest, buttonSkip, buttonAbandonQuest, buttonGuide;
  platform::Ref<platform::Text> skipCost, abandonCost, skipCountDown;
  platform::Ref<platform::Image> iconCost;
  platform::Ref<platform::GameObject> guidePanel;
  platform::Ref<SeasonUI> helpUI;
  std::vector<platform::SpriteRef> helpGuideImages;
  platform::Ref<platform::Component> previewRewardProgress;  // an IRewardPopUp
  platform::Ref<platform::Component> finalRewardPopUp;       // an IRewardPopUp
  platform::Ref<BagUI> bagUI;
  // The mob panel's icon buttons: a hidden template and the pool made from it.
  platform::Ref<platform::Button> mobButtonTemplate;
  std::vector<platform::Ref<platform::Button>> mobUICache;

  QuestWindowActions actions = QuestWindowActions::Live();
  // Whether the map is initialised (the world manager's, unless a test sets its own).
  std::function<bool()> mapReady;

  // ---- records
  std::shared_ptr<QuestData> GetQuestData() const;
  std::shared_ptr<QuestData> GetQuestPoint() const;
  Screen CurrentScreen() const { return screen_; }
  // The item in the step's slot; null when empty.
  const std::shared_ptr<Equipment>& SlotItem() const { return slotItem_; }
  // The letters the keys offer now, in key order.
  const std::vector<std::string>& LetterKeys() const { return letterKeys_; }
  void SeedLetterKeys(uint32_t seed) { random_.seed(seed); }

  // ---- display (16.106)
  void LoadQuestData();
  void LoadStep();
  void LoadWaitingStep();
  void LoadQuestComplete();
  void DisplayQuestPoint();
  void DisplayRerollCost(int32_t price);
  void LoadMobIcons();

  // ---- actions (16.107)
  void OnButtonQuestClick(int index);
  void OnButtonQuestNormal();
  void OnClickAccept();
  void OnClickCompleteStep();
  void OnClickCompleteQuest();
  void OnClickSkip();
  void OnClickAbandon();
  void RemoveLastChar();
  void OnCLickGuide();
  void OnClickFinalReward();
  void MoveEquipmentToQuest(const std::shared_ptr<Equipment>& item, int index);
  void OnGuildMira();
  void OnGuildMalice();
  void OnGuildDonx();
  void OnGuildAnbe();
  void OnGuildOliver();
  void OnGuildNami();
  void OnGuideIngredient();
  void OnGuideCraft();
  // The index of the first ingredient card whose first stat is the step's first required stat; -1.
  int32_t GetQuestCardID() const;

  // ---- IGetBagEquipment: the local character's bag and ingredients
  BagEquipmentList GetInventory() override;
  BagEquipmentList GetIngredient() override;

  // ---- ICyclicQuestWindow
  void OnNewQuestCallback() override;
  void OnCompletedQuest() override;
  void OnCompletedQuestPoint() override;
  void OnRerollQuestError(const RerollQuestErrorResponse& response) override;
  void OnAbandonQuestError(const AbandonQuestErrorResponse& response) override;
  // The local character's items changed: the bag's matching tab is reloaded and the slot cleared,
  // or the one item is updated in the bag; a replaced ingredient reloads the ingredient tab and the
  // item window showing it, while this window is open.
  void OnPlayerInventoryChange() override;
  void OnPlayerIngredientChange() override;
  void OnPlayerEquipmentChange(const std::shared_ptr<Equipment>& equipment) override;
  void OnPlayerSetIngredient(const std::shared_ptr<Equipment>& equipment) override;

  // A step is handed out and not yet handed in. A record whose last step was handed in waits for the
  // next one, whether the server marked it Rewarded or left it running with its steps all done.
  static bool StepRunning(const QuestData& record);
  // The quest-point record's check succeeds: every step of the quest is done.
  bool QuestPointComplete() const;

  // The keys of a text step: every distinct letter of the answer in upper case (so any answer can
  // be typed), shuffled, then letters of the alphabet it lacks until there are six.
  static std::vector<std::string> BuildLetterKeys(std::string_view answer, std::mt19937& random);
  // "<dialog 290> h:m:s" of the time left, whole hours, no leading zeros.
  static std::string CooldownText(const std::string& nextQuestIn, platform::TimeSpan left);
  // The answer as the check compares it: runs of white space made one blank, then lower case with
  // everything but ASCII letters, digits and apostrophes made a blank.
  static std::string CleanAnswer(std::string_view typed);

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnUpdate() override;
  void OnClosed() override;

 private:
  std::shared_ptr<Quest> CyclicQuest() const;
  std::shared_ptr<QuestLevelData> CurrentLevel() const;
  void ShowRarityList();
  void CloseProgressPanel();
  void ShowPanelAlone(platform::GameObject* panel);
  void HideStepPanels();
  void HideItemStats();
  void ShowBag(bool on);
  void SetDescription(const std::string& text);
  void ShowGuide(bool shine);
  void ClearSlot();
  void LayOutLetterKeys(const Quest& quest, const QuestData& record);
  void DisplayStepMobBoss(const Quest& quest, int32_t currentValue, const std::vector<platform::SpriteRef>& sprites,
                          const std::vector<int32_t>& ids);
  void DisplayStepPlayerStat(const Quest& quest, int32_t currentValue);
  void DisplayStepCurrency(const Quest& quest, int32_t currentValue);
  void HandleUiQuestHaveCurrency(const Quest& quest, const QuestData& record);
  void DoCompleteHaveItem();
  void SendClaim(const std::shared_ptr<Equipment>& item, const std::string& answer);
  void RunInBackground();
  void GoNpc(KDR::DataModels::BaseModels::NpcType npcType);
  int32_t Diamonds() const;
  std::string DescriptionOf(const Quest& quest) const;

  // The step the closed window's toast was shown for (quest, level, steps handed out): one toast per
  // step, also when the step's reply arrives while the window is closed.
  std::optional<std::tuple<int32_t, int32_t, int32_t>> toastedStep_;
  Screen screen_ = Screen::None;
  std::shared_ptr<Equipment> slotItem_;
  std::vector<std::string> letterKeys_;
  std::mt19937 random_{std::random_device{}()};
};
