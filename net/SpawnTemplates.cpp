/*
 * Looks templates up by exact name and leaves asset ids to the network manager.
 */
#include "net/SpawnTemplates.h"

const platform::SpawnTemplate* GetSpawnTemplate(const platform::NetworkManager* manager, std::string_view name) {
  if (!manager) return nullptr;
  // Bound by reference, since the element's own address is returned.
  for (const platform::SpawnTemplate& t : manager->spawnPrefabs)
    if (t.name == name) return &t;
  return nullptr;
}

uint32_t TemplateAssetId(const platform::SpawnTemplate& spawnTemplate) {
  return platform::NetworkManager::TemplateAssetId(spawnTemplate);
}
