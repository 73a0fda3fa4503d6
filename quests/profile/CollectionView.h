#pragma once
// The local player's collection book: three general tabs (horse, pet, emote) with their sub-tabs,
// each a grid of one kind of owned item (titles as a list), beside the worn-items preview and a live
// character preview that plays the idle, run and attack animations with the worn skins. A tapped
// item shows in the detail view with its set progress; collection items can be sent to the vault.
//
// What the window reads of the player goes through ILocalPlayer, and the set counts, the vault
// room and the vault request through the virtual hooks below, so a test can stand in for them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/records/Equipment.h"
#include "platform/engine/GameObject.h"
#include "platform/records/Nullable.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/AnimationHelper.h"
#include "ui/BaseView.h"
#include "ui/ports/ICollectionWindow.h"
#include "ui/widgets/TabsUI.h"

class CharacterView;
class CollectionTabContent;
class ItemCraftOutputUI;
class ItemView;
class PreviewCharacterUi;
class StatUI;
class TitleTabContent;

class CollectionView : public BaseView, public ICollectionWindow {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;
  using EquipmentList = platform::List<EquipmentPtr>;

  static constexpr int TAB_HORSE_COLLECTION = 0, TAB_PET_COLLECTION = 1, TAB_EMOTE_COLLECTION = 2;
  static constexpr int TAB_HORSE_ATTACK = 0, TAB_HORSE_RUN = 1, TAB_HORSE_IDLE = 2, TAB_TITLE = 3, TAB_ICON_CLAN = 4,
                       TAB_AVATAR_FRAME = 5, TAB_SKIN_HORSE = 6;
  static constexpr int TAB_PET_RUN = 0, TAB_PET_IDLE = 1;
  static constexpr int TAB_EMOTE = 0;
  // The preview buttons and warning markers by index.
  static constexpr int kButtonAttack = 0, kButtonRun = 1, kButtonIdle = 2;
  static constexpr int kMarkerAttack = 0, kMarkerIdle = 1, kMarkerRun = 2, kMarkerPetIdle = 3, kMarkerPetRun = 4;
  static constexpr int32_t kSetCompleteDialog = 518, kSetProgressDialog = 520, kEmoteSetDialog = 1236,
                           kHorseSkinDialog = 1031, kNoSkinDialog = 349, kSkinNoAnimationDialog = 350,
                           kVaultFullDialog = 377, kSentToVaultDialog = 995, kBuyBoxDialog = 358,
                           kNoPlayerClanDialog = 1020;
  static constexpr int32_t kCollectionBoxId = 22;
  static constexpr int kClanPetShopTab = 3;

  // How many of a set the worn items make valid, and the set's size.
  struct SetProgress {
    int32_t count = 0;
    int32_t maximum = 0;
  };
  // The worn-item container's valid collection counts.
  struct SetCounts {
    int32_t horseSkins = 0;  // attack, run, idle and death skins of the horse group
    int32_t petSkins = 0;
    int32_t emotes = 0;
    bool skinHorseValid = false;
  };

  std::vector<platform::Ref<platform::Button>> buttonPlayAnimation;
  platform::Ref<platform::Text> textDefaultSkin;
  std::vector<platform::Ref<platform::CanvasGroup>> warningIcon;
  platform::Ref<platform::Text> textCollection;
  platform::Ref<CharacterView> characterView;
  platform::Ref<ItemView> itemView;
  platform::Ref<PreviewCharacterUi> previewCharacterUi;
  platform::Ref<ItemCraftOutputUI> itemCraftOutputUI;
  EquipmentList currentCollections{};
  EquipmentList currentTitles{};
  platform::Ref<TabsUI> tabsUIGeneral;
  platform::Ref<TabsUI> tabsUICollectionHorse;
  platform::Ref<CollectionTabContent> tabHorseAttack, tabHorseRun, tabHorseIdle;
  platform::Ref<TitleTabContent> tabTitle;
  platform::Ref<CollectionTabContent> tabIconClan, tabAvatarFrame, tabSkinHorse;
  platform::Ref<TabsUI> tabsUICollectionPet;
  platform::Ref<CollectionTabContent> tabPetRun, tabPetIdle;
  platform::Ref<TabsUI> tabsUICollectionEmote;
  platform::Ref<CollectionTabContent> tabEmote;
  platform::Ref<platform::GameObject> toWalletGO, animAttackGO, animRunGO, animIdleGO;

  // ---- the tab tables: -1 for a type that has no tab
  static int GetCurrentTabIndexByEquipmentType(EquipmentType type);
  static int GetCurrentGeneralTabIndexByEquipmentType(EquipmentType type);
  // The worn-item slot types shown beside each general tab.
  static const std::vector<EquipmentType>& PreviewSlotTypes(int generalTab);
  // The set an item belongs to; maximum 0 for an item of no set.
  static SetProgress ProgressOf(EquipmentType type, const SetCounts& counts);

  // ---- ICollectionWindow
  void Reload() override;
  void SwitchTab(const EquipmentPtr& equipment) override;
  void OnEquipmentChange(const EquipmentPtr& equipment) override;
  void OnAddEquipmentToWalletCallback(const EquipmentPtr& equipment) override;

  // ---- scene-bound handlers
  void PlayIdle();
  void PlayRun();
  void PlayAttack();
  void OnClickSendToWallet();
  void OnClickShop();
  void OnClickWallet();
  void OnClickPetShop();
  void OnClickInventoryTitle(int32_t index);

  void HandleEquipmentClick(const EquipmentPtr& equipment);
  void OnClickCollection(const EquipmentPtr& equipment);
  void OnClickCharacterTitle(const EquipmentPtr& title);
  void SetTextCollection(int32_t count, int32_t maximum, EquipmentType type);
  void LoadEquipment();
  void ReLoadAnimation(int mode);
  // The sub-tab bar of a general tab; null for another index.
  TabsUI* SubTabsOf(int generalTab) const;

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

  // The live counts of the local player's worn items; a test replaces them.
  virtual SetCounts CollectionCounts() const;
  virtual bool VaultHasRoom() const;
  virtual void SendToVault(const std::string& equipmentId);

 private:
  void OnTabsGeneralChange(int index);
  void OnTabCollectionHorseChange(int index);
  void OnTabCollectionPetChange(int index);
  // The current sub-tab's content of that general tab.
  void LoadGeneralTabContent(int generalTab);
  void LoadDataToTabContent(EquipmentType type, CollectionTabContent* grid);
  void LoadTitles();
  void ShowPreviewSlots(int generalTab);
  void ShowCraftOutput(const Equipment& equipment);
  void SetSendToWalletButton(const Equipment& equipment);
  void SetStatLook(void (*look)(StatUI&));
  void PlayCharacter(CharacterState state, int marker, EquipmentType skinType, int32_t defaultHash);
  void PlayPet(CharacterState state, int marker, EquipmentType skinType);
  void UpdateWarning(int marker, EquipmentType skinType, int32_t defaultHash, int32_t hash);
  bool PreviewShowsSkin(EquipmentType type) const;
  std::vector<EquipmentPtr> Worn() const;
  platform::Routine LoadingCO();
};
