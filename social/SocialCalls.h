#pragma once
// The player-object calls of friends, mail, leaderboard claims and moderation, served once per
// process (chat serves its own).
void ServeSocialCalls();
