#pragma once
// The client's UI scene: the main, gate and login canvases, the login window, every game window
// in the gate canvas, and the UI manager that collects and boots them. The client programs build
// it, and the tests boot the same scene.
//
// A window joins the scene with one line in ClientUIScene::AddGameWindows.
#include <functional>
#include <string>

#include "platform/widgets/Canvas.h"
#include "ui/WindowShell.h"

class Achievement;
class HUDView;
class LoginView;
class UIManager;

class ClientUIScene {
 public:
  // Makes the three canvases.
  ClientUIScene();

  // The login window in the login canvas, with its fields and buttons.
  LoginView* AddLoginWindow();
  // Every game window, in the gate canvas.
  void AddGameWindows();
  // The chat and friends windows with their tabs, lists and typing panels (ClientUISceneSocial.cpp);
  // part of AddGameWindows, and on their own for a scene that needs only them.
  void AddSocialWindows();
  // The notice windows and the toasts, by the names the notice manager finds them by
  // (ClientUISceneSocial.cpp); part of AddGameWindows.
  void AddNoticeWindows();
  // A window of the gate canvas; the UI manager finds the first of each kind, so a window added
  // before AddGameWindows stands in for the scene's own of that kind.
  template <class V>
  V* Add(const std::string& name) {
    return AddWindowShell<V>(*gate, name);
  }
  // The UI manager over the canvases; `beforeStart` sets it up before its first hook runs (the
  // boot starts as it wakes).
  UIManager* StartManager(const std::function<void(UIManager&)>& beforeStart = {});

  // Makes one chat bubble for the UI manager's bubble pool (set by AddSocialWindows).
  std::function<platform::GameObject*()> chatBubbleTemplate;

  platform::Canvas* mainCanvas = nullptr;
  platform::Canvas* gate = nullptr;
  platform::Canvas* login = nullptr;
  LoginView* loginView = nullptr;
  UIManager* ui = nullptr;

 private:
  // Rows of the daily quest tab; quests beyond them are logged and left unbound.
  static constexpr int kDailyQuestRows = 10;
  // Rows of the achievement tab, and steps of its point line.
  static constexpr int kAchievementRows = 20;
  static constexpr int32_t kAchievementPointSlots = 5;
  // Event tabs and list rows of the leaderboard window.
  static constexpr int kLeaderboardTabs = 8;
  static constexpr int kLeaderboardRows = 20;
  void AddRewardWindow();
  void AddMailBoxWindow();
  void AddDailyQuestsWindow();
  void AddNewsWindow();
  void AddLeaderboardWindow();
  void AddEventWindow();
  // The season progress window with its tabs, lists and cells (ClientUISceneEvents.cpp).
  void AddSeasonProgressWindow();
  // The clan and clan manager windows with their panels and list cells.
  void AddClanWindows();
  // The collection book and the cyclic quest window (ClientUISceneQuests.cpp).
  void AddCollectionWindow();
  void AddCyclicQuestWindow();
  // The beginner quest window with its suggested-quest panel, which claims each quest of the line.
  void AddBeginnerQuestWindow();
  // The item windows with panels of their own (ClientUISceneItems.cpp).
  void AddCharacterInfoWindow();
  // The dialog that names each VIP bonus kind, for the VIP levels' bonus lines.
  static void SetVipBonusDialogs(UIManager& manager);
  // The help page of each stat a character window shows, for the stat tooltips.
  static void SetStatHelpPages(UIManager& manager);
  // What the item detail's use button says for each kind of item worn.
  static void SetUseWordings(UIManager& manager);
  void AddCosmeticShopWindow();
  void AddShopWindows();
  // The artifact NPC's window with its sell detail and shard shop.
  void AddArtifactWindow();
  void AddMergeWindow();
  // The craft window with its item slot, ingredient cells, bag and item detail.
  void AddCraftWindow();
  // The HUD, the battle windows, the settings, the pet hatching window and the loading overlay
  // (ClientUISceneHud.cpp).
  HUDView* AddHudWindow();
  void AddBattleWindows();
  void AddSettingWindow();
  void AddHatchPetWindow();
  void AddLoadingOverlay(UIManager& ui);
  // An achievement list with its rows and point line, on `go` (the quest window's season tab, the
  // team battle window's achievement tab).
  static Achievement* AddAchievementList(platform::GameObject& go);
};
