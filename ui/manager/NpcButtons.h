#pragma once
// The UI manager's two animated context buttons on the HUD (the NPC button and the building button),
// the window each NPC leads to, the blessing tower's buff button and the viking summon.
#include <cstdint>
#include <functional>
#include <string>

#include "data/ports/IBuildingEquipmentCache.h"
#include "platform/engine/Component.h"
#include "platform/widgets/Tween.h"
#include "ui/ports/UIForward.h"

class IHudContextButtons;

class NpcButtons {
 public:
  static constexpr int32_t BlessingTowerPartItemId = 2233;

  explicit NpcButtons(UIManager& m) : m_(m) {}

  void EnableNpcButton(const std::string& text, std::function<void()> action);
  void DisableNpcButton();
  void EnableBuildingButton(const std::string& text, std::function<void()> action);
  void DisableBuildingButton();
  // The NPC button hidden at once, without its shrinking.
  void HideNpcButtonNow();
  void OnEnterMerge();
  void OnEnterVillageGovernor();
  void OnEnterClanManager();
  void OnEnterShop();
  void OnEnterArenaShop();
  void OnUnlockJailView();
  void OnEnterColosseum();
  void OnEnterClanWar();
  void OnEnterEvent();
  void OnEnterArtifact();
  void OnEnterAssassin();
  void OnEnterRoyalGuard();
  void OnEnterChangeName();
  void OnEnterGuardian();
  void OnEnterTeleport(bool beginnerQuestsComplete);
  void OnEnterHealerShop();
  void OnEnterFactionWar();
  void OnEnterFactionWarUnregister();
  void OnEnterSurvivalWar();
  void OnEnterNPCShip();
  void OnEnterNPCCosmeticShop();
  void OnEnterTeleportNPC();
  void OnEnterVikingVillage();
  void ConfimSummonViking();
  void SummonViking();

  // An IBlessingTower component.
  void OnEnterBlessingTower(platform::Component* building);
  void OnExitBlessingTower();
  void SuppressBuildingButtonUntilExit();
  bool TryLoadBlessingStatToButton(const StatValueRefList& stats);
  void OnReceiveBlessingBuff();
  const std::string& CurrentBlessingTowerBuildingId() const { return currentBlessingTowerBuildingId; }

 private:
  IHudContextButtons* HudButtons() const;
  void EnableContextButton(int which, const std::string& text, std::function<void()> action);
  void DisableContextButton(int which);
  void NpcEntry(int dialogId, bool hideFirst, std::function<void()> action);
  void ShowBlessingButton();

  UIManager& m_;
  platform::Tween contextButtonTweens[2];
  std::string currentBlessingTowerBuildingId;
  bool ignoreBlessingTowerEnterUntilExit = false;
};
