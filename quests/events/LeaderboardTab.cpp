/*
 * Fills one leaderboard tab from a game event and switches it between active and inactive. Init
 * stores the event and then sets the state, name, icon, tint and countdown, looking up the board's
 * config by the id the event carries. Widget references are tested before use, so a tab lacking
 * one of them still fills in the rest.
 */
#include "quests/events/LeaderboardTab.h"

#include <utility>

#include "core/time/DataUtilsTime.h"
#include "data/ports/IDataHub.h"
#include "data/records/DataHubQueries.h"
#include "data/records/LeaderboardConfig.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Service.h"
#include "quests/events/RegisteredSprite.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

}  // namespace

// The event has to be stored before ChangeState, which compares the given id with the stored
// event's board. Without an event the id is -1 and the tab starts inactive.
void LeaderboardTab::Init(std::shared_ptr<GameEventData> gameEvent) {
  gameEventData = std::move(gameEvent);
  const int32_t board = gameEventData ? gameEventData->leaderboardConfig : -1;
  ChangeState(board, false);
  if (platform::Text* name = leaderboardName.get()) name->SetText(GetLeaderboardName(board));
  SetIconLeaderboard(board);
  SetIconColor(gameEventData.get());
  SetProgressTimeLeaderboard(gameEventData.get());
}

// Takes the id of the board being switched, which may belong to another tab. With board 5 here,
// (5, true) activates this tab, while (7, true) makes it inactive.
void LeaderboardTab::ChangeState(int32_t leaderboardId, bool isActive) {
  const bool own = gameEventData && gameEventData->leaderboardConfig == leaderboardId;
  stateLeaderboardTab = own && isActive ? StateLeaderboardTab::Active : StateLeaderboardTab::InActive;
  if (platform::GameObject* highlight = activeGO.get()) highlight->SetActive(own && isActive);
  if (own)
    if (platform::Text* time = leaderboardTime.get()) time->gameObject().SetActive(isActive);
}

std::string LeaderboardTab::GetLeaderboardName(int32_t leaderboardId) {
  const auto config = BM::DataHolder::Instance().GetData<BM::LeaderboardConfig>(leaderboardId);
  // The player reads the board's name in the language chosen.
  return config ? config->GetName(UIManager::GetLanguageID()).str() : std::string();
}

// There are two fallbacks: a board without a config gets the registered default sprite, while one
// whose currency has no sprite of its own gets this tab's iconDefault.
void LeaderboardTab::SetIconLeaderboard(int32_t leaderboardId) {
  platform::Image* image = icon.get();
  if (!image) return;
  const auto config = BM::DataHolder::Instance().GetData<BM::LeaderboardConfig>(leaderboardId);
  const platform::SpriteRef fallback = RegisteredSprite::DefaultSprite();
  if (!config) return image->SetSprite(fallback);
  platform::SpriteRef sprite = UIRes::FindUIElement<BM::CurrencyID, platform::SpriteRef>(config->currencyType);
  image->SetSprite(!sprite || sprite == fallback ? iconDefault : sprite);
}

void LeaderboardTab::SetIconColor(const GameEventData* gameEvent) {
  if (platform::Image* image = icon.get())
    image->SetColor(IsCompletedOrNotStarted(gameEvent) ? completedIconColor : platform::Color::white());
}

// Completion is decided before the hub is needed, so it holds without one. With no event or no hub
// the answer is false, which leaves the icon white. An event starting exactly now counts as
// started.
bool LeaderboardTab::IsCompletedOrNotStarted(const GameEventData* gameEvent) {
  if (!gameEvent) return false;
  if (gameEvent->state == BM::GameEventState::Completed) return true;
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return false;
  return hub->ServerNow() < KDR::DataModel::Utils::DataUtils::StringToTime(gameEvent->startDay.str());
}

void LeaderboardTab::SetProgressTimeLeaderboard(const GameEventData* gameEvent) {
  if (!gameEvent) return;
  const platform::DateTime start = KDR::DataModel::Utils::DataUtils::StringToTime(gameEvent->startDay.str());
  const platform::DateTime end = BM::EventTimes().ServerEffectiveEndDay(*gameEvent);
  platform::Text* time = leaderboardTime.get();
  // The countdown component sits on the same object as the time text. If either is absent,
  // eventCountdown keeps its previous value and nothing is reset.
  SeasonEventCountdown* countdown = time ? time->gameObject().GetComponent<SeasonEventCountdown>() : nullptr;
  if (!countdown) return;
  eventCountdown = countdown;
  countdown->ResetCountdown(start, end, CountdownDaysThreshold, false);
}
