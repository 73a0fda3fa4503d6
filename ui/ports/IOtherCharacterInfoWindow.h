#pragma once
// The window that shows another player's profile (`CharacterInfoView`, quests/profile/). The UI
// manager finds it by this interface; the player object's replies hand it what the server sent.
#include <memory>
#include <string>
#include <vector>

#include "data/ports/RecordsForward.h"
#include "platform/engine/EngineForward.h"

namespace KDR::DataModels::BaseModels {
struct GamePlayerInfo;
}  // namespace KDR::DataModels::BaseModels

class IOtherCharacterInfoWindow {
 public:
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
  virtual ~IOtherCharacterInfoWindow() = default;
  // Shows that character (its player object, tapped in the world) and opens the window; false when
  // the window stays closed.
  virtual bool OpenOnCharacter(platform::Component& character) = 0;
  // Whether the window is open now (the replies below reach it only then).
  virtual bool IsOtherCharacterInfoOpen() const = 0;
  // The shown player's real worn items (the server sends them only for a member of the own clan).
  virtual void RequestGetOtherEquipmentsCallback(const std::vector<EquipmentPtr>& items) = 0;
  // The shown player's counters, quest score and jail time.
  virtual void OnGetArenaCountAndQuestScoreCallBack(const KDR::DataModels::BaseModels::GamePlayerInfo& info) = 0;
  // A player's profile counters arrived; the window takes them only when it shows that player.
  // False when dropped.
  virtual bool OnGetOtherPlayerInfo(const std::string& userName,
                                    const KDR::DataModels::BaseModels::GamePlayerInfo& info) = 0;
  // A jail this player asked for was carried out: the window closes.
  virtual void RequestLockJailCallBack() = 0;
};
