#pragma once
// A developer's on-screen window for registering the local player to the configured arenas: the
// arenas the client knows, refreshed on an interval, one of them chosen from a list, and register /
// unregister buttons. The window is described by Layout() for whoever draws the debug overlay.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

class TestNewArenaHUD : public platform::Component {
 public:
  struct Rect {
    float x = 10, y = 10, width = 300, height = 200;
  };
  // What one pass of the window shows, top to bottom.
  struct WindowLayout {
    bool visible = false;
    std::string title;
    Rect rect;
    std::string toggleLabel;
    std::string selectedLabel;                              // expanded only
    float listHeight = 0;                                   // 0: the list is closed
    std::vector<std::pair<std::string, bool>> listButtons;  // label, drawn selected (cyan)
    bool actionsEnabled = false;
  };

  float updateInterval = 1;
  Rect windowRect;
  bool isExpanded = true;
  // Arena id -> its configuration's land name.
  std::map<int32_t, std::string> currentArenas;
  std::vector<std::pair<int32_t, std::string>> sortedArenas;
  float lastUpdateTime = 0;
  int32_t selectedArenaId = -1;
  int32_t selectedArenaIndex = -1;
  bool showDropdown = false;
  platform::Vector2 scrollPosition;

  void UpdateArenaList();
  WindowLayout Layout() const;
  // The window's controls.
  void OnToggleExpanded() { isExpanded = !isExpanded; }
  void OnToggleDropdown() { showDropdown = !showDropdown; }
  void OnSelectArena(int index);
  void OnDragWindow(float x, float y) { windowRect.x = x, windowRect.y = y; }
  void Register();
  void Unregister();

  static std::string ArenaLabel(int32_t id, const std::string& landName);

 protected:
  void Start() override { UpdateArenaList(); }
  void Update() override;
};
