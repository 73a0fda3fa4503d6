#include "characters/CharacterMap.h"

#include "characters/SyncParts.h"

void CharacterMap::OnSerialize(platform::NetworkWriter& writer, bool initialState) {
  characters::WriteSyncPart(writer, {&landType}, syncVarDirtyBits(), initialState);
}

void CharacterMap::OnDeserialize(platform::NetworkReader& reader, bool initialState) {
  characters::ReadSyncPart(reader, {&landType}, initialState);
}
