#pragma once
// The final war as the rest of the game asks it (IFinalWarManager), answered by the final war's own
// rules (FinalWarManager's static ones). Making one binds it into the running engine context until
// it goes: the final-war manager owns one on its server, and the game-logic object one on a client,
// whose rules read the final-war values that object replicates.
#include "platform/engine/Service.h"
#include "ui/ports/IFinalWarManager.h"

class FinalWarPort final : public IFinalWarManager {
 public:
  FinalWarPort() = default;
  FinalWarPort(const FinalWarPort&) = delete;
  FinalWarPort& operator=(const FinalWarPort&) = delete;

  bool IsEliminated(const IMarkerCharacter& character) const override;
  const RuntimeAreaController* GetProtectedVillage(const CharacterBehavior& character,
                                                   std::string_view landId) const override;
  std::optional<platform::Vector2> ResolveVillagePosition(const RuntimeAreaController* village,
                                                          const RuntimeLandData* land, platform::Vector2 oldPos,
                                                          platform::Vector2 target, bool movement,
                                                          bool grid) const override;
  bool BlocksCombat(const CharacterBehavior& attacker, const CharacterBehavior& target) const override;
  bool IsCharacterEliminated(const CharacterBehavior& character) const override;
  bool HoldsMainBuilding(const CharacterBehavior& character) const override;
  void OnVillageCaptured(std::string_view villageId, std::string_view attackerClan) override;

 private:
  platform::ServiceBinding<IFinalWarManager> binding_{this};
};
