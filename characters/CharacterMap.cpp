/*
 * Sends and receives the land type through one shared variable list, so writer and reader agree on
 * the order. A further synchronised variable has to join that list, with the array size raised
 * from 1.
 */
#include "characters/CharacterMap.h"

#include <array>

#include "characters/SyncParts.h"
#include "platform/replication/SideGuards.h"

namespace {

// The class's synchronised variables in declaration order: the one list both directions use.
std::array<platform::SyncVarBase*, 1> CharacterMapVars(CharacterMap& self) { return {&self.landType}; }

}  // namespace

void CharacterMap::OnSerialize(platform::NetworkWriter& writer, bool initialState) {
  characters::WriteSyncPart(writer, CharacterMapVars(*this), syncVarDirtyBits(), initialState);
}

void CharacterMap::OnDeserialize(platform::NetworkReader& reader, bool initialState) {
  characters::ReadSyncPart(reader, CharacterMapVars(*this), initialState);
}

void CharacterMap::SetLandType(LandType value) {
  // The text names the refused method in the guard's warning.
  if (!platform::GuardServer("System.Void CharacterMap::SetLandType(KDR.DataModels.BaseModels.LandType)")) return;
  landType = value;
}
