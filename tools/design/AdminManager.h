/*
 * Declares a component that is mostly public state: scene references, display settings, and the
 * account, character, clan, order and event records of the player being inspected. The records are
 * held through shared pointers, so they can be shared with other holders. Apart from the stat
 * record, which the constructor creates, the pointers start null and the lists start empty, so
 * code that reads them has to allow for both.
 */
#pragma once
// The shell of an operator's admin panel: the state it holds for the player under inspection. What
// the panel does with it is not built; the credentials are run-time settings, never kept with a
// scene.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Object.h"
#include "platform/routines/Routine.h"

namespace KDR::DataModels::BaseModels {
// Forward declarations are enough here because shared_ptr members accept incomplete types. Code
// that creates a record or reads its fields must include the record's own header.
struct AccountInfo;
struct CharacterBrief;
struct CharacterData;
struct ClanData;
struct OrderData;
struct StatData;
struct WalletData;
struct WalletTransactionData;
}  // namespace KDR::DataModels::BaseModels
struct GameEventData;

// These four add nothing to Component; being separate types, they let a reference below name the
// kind of component it expects.
class AdminInventoryPanel : public platform::Component {};
class AdminItemUI : public platform::Component {};
class AdminItemView : public platform::Component {};
class AdminStatUI : public platform::Component {};

class AdminManager : public platform::Component, public platform::SingleInstance<AdminManager> {
 public:
  struct Colour {
    // A default colour is opaque white, with all four channels at 1.
    float r = 1, g = 1, b = 1, a = 1;
  };
  AdminManager();
  ~AdminManager() override;

  std::string adminUserName;
  std::string adminPassword;
  std::vector<std::string> mergeServers;
  platform::Ref<platform::Component> adminConfirmView;
  platform::Ref<AdminInventoryPanel> adminInventoryPanel;
  platform::Ref<AdminItemView> adminItemView;
  std::vector<Colour> rareColors;
  std::vector<std::string> statIcons;
  platform::Ref<platform::GameObject> characterStatAnchor;
  std::vector<platform::Ref<AdminStatUI>> adminStatUIs;
  // Set by the constructor, so unlike the other record pointers it is non-null from the start.
  std::shared_ptr<KDR::DataModels::BaseModels::StatData> statData;
  platform::RoutineHandle loadCharacterDataCoroutine;
  std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo> accountInfo;
  std::shared_ptr<KDR::DataModels::BaseModels::WalletData> walletData;
  std::shared_ptr<KDR::DataModels::BaseModels::CharacterData> characterData;
  std::shared_ptr<KDR::DataModels::BaseModels::ClanData> clanData;
  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::OrderData>> orderDatas;
  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::WalletTransactionData>> walletTransactionDatas;
  std::vector<std::shared_ptr<GameEventData>> gameEventDatas;
  std::vector<std::string> banlist;
  bool isGettingClanMember = false;
  bool isGettingTopClan = false;
  std::shared_ptr<KDR::DataModels::BaseModels::OrderData> orderData;
  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::OrderData>> allOrderDatas;
  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::ClanData>> topClanBriefs;
  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::ClanData>> topClanDatas;
  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::CharacterData>> clanMembers;
  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::CharacterBrief>> topPlayers;
  float timeUpdate = 0;

 protected:
  // Takes the instance slot only when it is free, so a second panel does not replace the first.
  void Awake() override;
};
