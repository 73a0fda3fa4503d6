#pragma once
// Finding the registered spawnable templates of the network manager.
#include <cstdint>
#include <string_view>

#include "platform/replication/NetworkManager.h"

// The first registered spawnable template whose name is exactly `name`, or null (also without a
// manager). A linear search, for occasional spawns.
const platform::SpawnTemplate* GetSpawnTemplate(const platform::NetworkManager* manager, std::string_view name);

// The asset id the client knows a template by: its own, else the one derived from its name.
uint32_t TemplateAssetId(const platform::SpawnTemplate& spawnTemplate);
