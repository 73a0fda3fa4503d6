/*
 * Unregisters a held area, looking its land up again by name because the land may be gone.
 */
#include "world/manager/LandAreaHandle.h"

#include "world/manager/WorldManager.h"

void LandAreaHandle::Remove() {
  if (auto area = area_.lock(); area && !landName_.empty())
    if (RuntimeLandData* land = WorldManager::Instance()->GetLandData(landName_))
      land->RemoveAreaController(area.get());
  landName_.clear();
  area_.reset();
}
