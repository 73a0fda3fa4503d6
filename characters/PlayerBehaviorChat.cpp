// The player object's chat requests: the world senders' briefs and the world announcement.
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "data/records/ChatRecords.h"

// Both requests hand SendRequest the wrapper's own signature, then the command's signature, looked
// up by its short name in PlayerCallRegistry, then the arguments in the order that the wrapper's
// signature lists them.
void PlayerBehavior::RequestGetGlobalChatCharacterBrief(int32_t apiToken, int32_t startIndex, int32_t count) {
  SendRequest("System.Void PlayerBehavior::RequestGetGlobalChatCharacterBrief(System.Int32,System.Int32,System.Int32)",
              PlayerCallRegistry::RequirePlayerSignature("CmdGetGlobalChatCharacterBrief"), apiToken, startIndex,
              count);
}

// The token goes last here, whereas the brief request sends it first.
void PlayerBehavior::RequestSendAnnouncement(std::shared_ptr<KDR::DataModels::BaseModels::ChatData> chatData,
                                             int32_t apiToken) {
  SendRequest("System.Void PlayerBehavior::RequestSendAnnouncement(ChatData,System.Int32)",
              PlayerCallRegistry::RequirePlayerSignature("CmdSendAnnouncement"), chatData, apiToken);
}
