#pragma once
// Serves the player object's quest calls: the server's bodies of the quest commands and the
// client's bodies of the quest replies, each of which raises its record on the event bus. Once per
// process (ServeFeatureCalls); tests call it directly.
void ServeQuestCalls();
