// The event manager's area-clash map: the buildings the server lists per event key and the
// client's copy of the last reply.
#include "arenas/events/EventManager.h"

void EventManager::SetAreaClashBuildings(std::string_view eventKey, std::vector<AreaClashMapData> buildings) {
  // An empty list is never stored, so the map holds only keys with buildings, and
  // GetAreaClashBuildings answers a removed key just like an unknown one.
  if (buildings.empty()) {
    if (auto it = areaClashBuildings_.find(eventKey); it != areaClashBuildings_.end()) areaClashBuildings_.erase(it);
    return;
  }
  // The new list replaces the key's earlier one whole; nothing is merged.
  areaClashBuildings_.insert_or_assign(std::string(eventKey), std::move(buildings));
}

std::vector<EventManager::AreaClashMapData> EventManager::GetAreaClashBuildings(std::string_view eventKey) const {
  auto it = areaClashBuildings_.find(eventKey);
  return it == areaClashBuildings_.end() ? std::vector<AreaClashMapData>{} : it->second;
}

void EventManager::SetLocalAreaClashMapData(std::string_view eventKey, const platform::List<AreaClashMapData>& list) {
  areaClashMapEventKeyLocal = std::string(eventKey);
  areaClashMapDataLocal.clear();
  // A null list still leaves the key set, so HasLocalAreaClashMapData is then true with no
  // buildings held.
  if (!list.IsNull()) areaClashMapDataLocal.assign(list.begin(), list.end());
}

bool EventManager::HasLocalAreaClashMapData(std::string_view eventKey) const {
  // A cleared copy has an empty key, which an empty request would otherwise match.
  return !eventKey.empty() && eventKey == areaClashMapEventKeyLocal;
}

void EventManager::ClearLocalAreaClashMapData() {
  areaClashMapEventKeyLocal.clear();
  areaClashMapDataLocal.clear();
}

std::optional<std::vector<EventManager::AreaClashMapData>> EventManager::GetAreaClashMapData(
    std::string_view eventKey) const {
  // No value means no reply is held for this key; an empty vector means the reply listed no
  // buildings.
  if (!HasLocalAreaClashMapData(eventKey)) return std::nullopt;
  return areaClashMapDataLocal;
}
