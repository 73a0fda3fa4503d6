#pragma once
// The registration window of the scheduled arenas, in two instances found by name: "ColosseumView"
// (the player arena) and "ClanWarView" (the clan war). It always works on the UI manager's current
// arena: mode and price, the registered entrants with register and cancel, the teams, watching the
// match, and the state changes that drive the HUD's countdowns and the camera.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arenas/ui/ArenaUI.h"
#include "data/records/ArenaReplies.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"
#include "ui/ports/IArenaWindow.h"
#include "ui/widgets/RegisterPanel.h"

class ArenaBehavior;

class ColosseumView : public BaseView, public IArenaWindow {
 public:
  using ArenaResponse = KDR::DataModels::BaseModels::ArenaResponse;
  using ErrorCode = KDR::DataModels::BaseModels::ErrorCode;
  using CharacterBrief = KDR::DataModels::BaseModels::CharacterBrief;
  using ArenaTeamData = KDR::DataModels::BaseModels::ArenaTeamData;

  platform::Ref<RegisterPanel> registerPanel;
  platform::Ref<ArenaUI> arenaUI;
  platform::Ref<platform::Text> modeText;
  platform::Ref<platform::Text> timeText;

  // Sends the register (false) or cancel (true) request of an arena with the request token; by
  // default through the local player object.
  std::function<void(int32_t arenaId, int32_t apiToken, bool cancel)> sendRequest;

  void HandleServerResponse(const ArenaResponse& response) override;
  void Register();
  void Cancel();
  void OnClickWatch();

  // The register error notice's text; the label follows the arena id ("[Arena 1]", "[Clan War]",
  // "[Arena 2]", else none).
  static std::string RegisterErrorText(int32_t arenaId, ErrorCode code, int32_t intParam, int32_t trophy,
                                       int32_t playerArenaPoints, float power, const std::string& dialog);

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  platform::Routine LoadCO();
  ArenaBehavior* CurrentArena() const;
  void ShowRegisterError(const ArenaResponse& response);
  void UpdateRegisterPlayers(const std::vector<std::shared_ptr<CharacterBrief>>& entrants);
  void UpdateTeams(const std::vector<std::shared_ptr<ArenaTeamData>>& teams);
  void OnArenaChangeState(const ArenaResponse& response);
  void Send(bool cancel);
};
