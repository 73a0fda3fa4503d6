#pragma once
// Every event type the client's bus carries, by family. Include the family header you need; this
// one brings them all (tools, the debugger's views and tests).
//
//   QuestEvents.h        quests, progress and unlocks (the quest reply records, and
//                        EventDataUpdateMultiQuestCallback, FeatureUnlockedEvent, ProgressChangedEvent)
//   ClanEvents.h         clan membership, recruitment, buildings, clan shop and pet stable
//   MailEvents.h         mail, friends, shops and the season summary
//   ArenaEvents.h        the configuration-driven arena's state changes
//   LeaderboardEvents.h  leaderboard pages, reward entries and reward claims
//   CharacterEvents.h    combat effects, floating numbers, currencies, items, death and automation
//
// A reply's raiser is PlayerBehaviorRaise::<reply handler>; the other raisers sit in a namespace
// named after the raising class with "Raise" appended.
#include "events/ArenaEvents.h"
#include "events/CharacterEvents.h"
#include "events/ClanEvents.h"
#include "events/LeaderboardEvents.h"
#include "events/MailEvents.h"
#include "events/QuestEvents.h"
