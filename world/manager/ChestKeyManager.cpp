/*
 * Keeps one record per land name, holding plain pointers to the chest and the key that currently
 * lie there. A found object creates its land's record on demand and takes the slot; a destroyed
 * one empties the slot but leaves the record in the map. Every access goes through Find, which
 * treats an empty name like an unknown one.
 */
#include "world/manager/ChestKeyManager.h"

using KDR::DataModels::BaseModels::LandType;

ChestKeyManager& ChestKeyManager::Instance() {
  static const platform::ContextLocal<ChestKeyManager> instance;
  return instance.Get();
}

void ChestKeyManager::RegisterLand(std::string_view landName) {
  // An existing record is kept, so registering a land again never loses the chest or key it holds.
  if (landName.empty() || Find(landName)) return;
  ChestKeyPair pair;
  pair.Id = std::string(landName);
  chestKeyPairs_.emplace(pair.Id, std::move(pair));
}

void ChestKeyManager::OnFoundChest(std::string_view landName, ChestBehavior* chest) {
  if (landName.empty()) return;
  RegisterLand(landName);
  // Find cannot return null here, because the name is not empty and RegisterLand has just ensured
  // the record.
  Find(landName)->SetChest(chest);
}

void ChestKeyManager::OnFoundKey(std::string_view landName, KeyBehavior* key) {
  if (landName.empty()) return;
  RegisterLand(landName);
  Find(landName)->SetKey(key);
}

void ChestKeyManager::OnDestroyChest(std::string_view landName, const ChestBehavior* chest) {
  ChestKeyPair* pair = Find(landName);
  if (pair && chest && pair->chestBehavior == chest) pair->SetChest(nullptr);
}

void ChestKeyManager::OnDestroyKey(std::string_view landName, const KeyBehavior* key) {
  ChestKeyPair* pair = Find(landName);
  if (pair && key && pair->keyBehavior == key) pair->SetKey(nullptr);
}

ChestBehavior* ChestKeyManager::GetChest(std::string_view landName) const {
  const ChestKeyPair* pair = Find(landName);
  return pair ? pair->chestBehavior : nullptr;
}

KeyBehavior* ChestKeyManager::GetKey(std::string_view landName) const {
  const ChestKeyPair* pair = Find(landName);
  return pair ? pair->keyBehavior : nullptr;
}

std::string ChestKeyManager::LandTypeToLandName(LandType landType) {
  switch (landType) {
    case LandType::CenterLand: return "CenterLand";
    case LandType::BeginnerLand: return "BeginnerLand";
    case LandType::UndeadLand: return "UndeadLand";
    // Find answers this empty name with null and the OnFound calls ignore it, so callers may pass
    // it straight on.
    default: return {};
  }
}

ChestKeyPair* ChestKeyManager::Find(std::string_view landName) {
  if (landName.empty()) return nullptr;
  auto it = chestKeyPairs_.find(landName);
  return it == chestKeyPairs_.end() ? nullptr : &it->second;
}

const ChestKeyPair* ChestKeyManager::Find(std::string_view landName) const {
  if (landName.empty()) return nullptr;
  auto it = chestKeyPairs_.find(landName);
  return it == chestKeyPairs_.end() ? nullptr : &it->second;
}
