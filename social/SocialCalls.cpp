/*
 * Gathers four groups of social calls behind one function and keeps no state of its own.
 */
#include "social/SocialCalls.h"

#include "social/friends/FriendCommands.h"
#include "social/mail/LeaderboardRewardClaims.h"
#include "social/mail/MailCommands.h"
#include "social/moderation/ModerationCommands.h"

void ServeSocialCalls() {
  ServeFriendCalls();
  ServeMailCalls();
  ServeLeaderboardRewardCalls();
  ServeModerationCalls();
}
