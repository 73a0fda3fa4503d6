/*
 * Polls the arena service at an interval, keeps a sorted list with one selected arena, and
 * describes the window that shows it. Layout only computes what to draw from the current state and
 * changes nothing. Register and Unregister send requests for the selected arena once the shared
 * guards have passed. The selected id and its index in the sorted list must be kept in step, and
 * -1 in both means no selection.
 */
#include "tools/design/TestNewArenaHUD.h"

#include <algorithm>

#include "events/ports/ISession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "ui/ports/INewArenaManagerClient.h"

void TestNewArenaHUD::Update() {
  const float now = platform::Time::time();
  if (now - lastUpdateTime >= updateInterval) {
    UpdateArenaList();
    lastUpdateTime = now;
  }
}

void TestNewArenaHUD::UpdateArenaList() {
  // Stays empty when the service is absent, which then clears the list as if there were no arenas.
  std::map<int32_t, std::string> found;
  if (const INewArenaManagerClient* arenas = platform::Service<INewArenaManagerClient>::Get())
    for (int32_t id : arenas->GetArenaIds())
      if (std::string land; arenas->TryGetArena(id, land)) found[id] = land;
  // Equal sizes plus every found id being known already means the two id sets match. The size test
  // is needed because {1} against {1, 2} would pass the second test alone.
  const bool same = found.size() == currentArenas.size() && std::all_of(found.begin(), found.end(), [&](const auto& e) {
                      return currentArenas.count(e.first);
                    });
  if (same) return;
  currentArenas = std::move(found);
  sortedArenas.assign(currentArenas.begin(), currentArenas.end());  // a map walks its ids in order
  const auto kept =
      std::find_if(sortedArenas.begin(), sortedArenas.end(), [&](const auto& e) { return e.first == selectedArenaId; });
  // The selection follows the id, not the position. With arenas 3 and 7 and 7 selected, the
  // arrival of arena 2 moves the index from 1 to 2; if 7 then disappears, the selection falls back
  // to arena 2 at index 0.
  if (selectedArenaId > 0 && kept != sortedArenas.end()) {
    selectedArenaIndex = static_cast<int32_t>(kept - sortedArenas.begin());
  } else if (!sortedArenas.empty()) {
    selectedArenaIndex = 0;
    selectedArenaId = sortedArenas[0].first;
  } else {
    selectedArenaIndex = selectedArenaId = -1;
  }
}

std::string TestNewArenaHUD::ArenaLabel(int32_t id, const std::string& landName) {
  std::string label = "Arena " + std::to_string(id);
  if (!landName.empty()) label += " (" + landName + ")";
  return label;
}

TestNewArenaHUD::WindowLayout TestNewArenaHUD::Layout() const {
  WindowLayout w;
  // With no arenas the default layout is returned and nothing else is filled in.
  if (currentArenas.empty()) return w;
  w.visible = true;
  w.title = "New Arena HUD";
  w.rect = windowRect;
  w.rect.height = isExpanded ? 200 : 30;
  w.toggleLabel = isExpanded ? "\xE2\x96\xBC" : "\xE2\x96\xB2";  // down and up triangles
  if (!isExpanded) return w;
  // The index is checked against the list before it is used, with the negative case ruled out
  // before the cast to an unsigned type.
  const bool selected = selectedArenaIndex >= 0 && static_cast<std::size_t>(selectedArenaIndex) < sortedArenas.size();
  w.selectedLabel = selected ? ArenaLabel(sortedArenas[static_cast<std::size_t>(selectedArenaIndex)].first,
                                          sortedArenas[static_cast<std::size_t>(selectedArenaIndex)].second)
                             : "No Arena Selected";
  if (showDropdown && !sortedArenas.empty()) {
    // Each row takes 25 plus 10 for the whole list, up to 150: three arenas give 85, while six
    // would give 160 and are cut to 150.
    w.listHeight = std::min(static_cast<float>(sortedArenas.size()) * 25 + 10, 150.0f);
    for (const auto& [id, land] : sortedArenas) w.listButtons.emplace_back(ArenaLabel(id, land), id == selectedArenaId);
  }
  w.actionsEnabled = selectedArenaId != -1 && !sortedArenas.empty();
  return w;
}

void TestNewArenaHUD::OnSelectArena(int index) {
  // An index outside the list is ignored and leaves the dropdown as it was.
  if (index < 0 || static_cast<std::size_t>(index) >= sortedArenas.size()) return;
  selectedArenaIndex = index;
  selectedArenaId = sortedArenas[static_cast<std::size_t>(index)].first;
  showDropdown = false;
}

namespace {

// The local player and the session's token, after the window's guards; null when one fails.
ILocalPlayer* GuardedPlayer(int32_t selectedArenaId, int32_t& token) {
  if (selectedArenaId == -1) {
    platform::Debug::LogWarning("[TestNewArenaHUD] No arena selected!");
    return nullptr;
  }
  ISession* session = platform::Service<ISession>::Get();
  if (!session) {
    platform::Debug::LogError("[TestNewArenaHUD] ClientManager.instance is null!");
    return nullptr;
  }
  ILocalPlayer* player = session->myCharacter();
  if (!player) {
    platform::Debug::LogWarning("[TestNewArenaHUD] Local player not found!");
    return nullptr;
  }
  // Written only after every guard has passed, so callers must check the returned player before
  // using the token.
  token = session->GetApiToken();
  return player;
}

}  // namespace

void TestNewArenaHUD::Register() {
  int32_t token = 0;
  ILocalPlayer* player = GuardedPlayer(selectedArenaId, token);
  // The guard has already logged the reason, so nothing more is reported here.
  if (!player) return;
  player->RequestRegisterNewArena(token, selectedArenaId, -1, -1);
  platform::Debug::Log("[TestNewArenaHUD] Registering for Arena " + std::to_string(selectedArenaId));
}

void TestNewArenaHUD::Unregister() {
  int32_t token = 0;
  ILocalPlayer* player = GuardedPlayer(selectedArenaId, token);
  if (!player) return;
  player->RequestUnregisterNewArena(token, selectedArenaId);
  platform::Debug::Log("[TestNewArenaHUD] Unregistering from Arena " + std::to_string(selectedArenaId));
}
