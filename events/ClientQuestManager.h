#pragma once
// The client's copy of the local player's quests of every category (tutorial, cyclic, daily,
// achievements, team battle, continuous login, beginner, clan quests and the other clan members'
// clan quests) with their scores and reroll counters. Quest replies arrive on the bus; each payload
// is stored in its category, the windows that show the category reload, and the quest dots are
// recomputed. The windows send the quest requests themselves; the manager sends requests only to
// recover from reroll and abandon errors, at most three times per minute of errors.
//
// Held lists are shared with the windows that read them: emptying one in place (SetAchievements
// with null, the reload) empties it for every holder.
//
// One per engine context: a later one destroys its own scene object. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/log/LogTypes.h"
#include "data/ports/IClientQuestManager.h"
#include "data/records/Quest.h"
#include "events/ClientManagerRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Service.h"
#include "platform/routines/Routine.h"

class ClientQuestManager : public platform::Component,
                           public platform::SingleInstance<ClientQuestManager>,
                           public IClientQuestManager {
 public:
  using QuestData = KDR::DataModels::BaseModels::QuestData;
  using Quest = KDR::DataModels::BaseModels::Quest;
  using QuestCategory = KDR::DataModels::BaseModels::QuestCategory;
  using GameLogType = KDR::DataModels::BaseModels::GameLogType;
  using QuestPtr = std::shared_ptr<QuestData>;
  using QuestList = platform::List<QuestPtr>;
  using QuestListPtr = std::shared_ptr<QuestList>;
  using IdListPtr = std::shared_ptr<platform::List<int32_t>>;
  using ClanQuestList = platform::List<std::shared_ptr<ClanQuestData>>;

  static constexpr int32_t MAX_QUEST_ERROR_RETRIES = 3;
  static constexpr float QUEST_ERROR_RESET_TIME = 60.0f;

  // ---- accessors (no side effects)
  const QuestListPtr& GetDailyQuestData() const { return dailyQuestData_; }
  void SetDailyQuest(QuestListPtr v) { dailyQuestData_ = std::move(v); }
  const QuestPtr& GetDailyQuestPoint() const { return dailyQuestPoint_; }
  void SetDailyQuestPoint(QuestPtr v) { dailyQuestPoint_ = std::move(v); }
  int32_t GetDailyQuestRerollNumber() const { return dailyQuestRerollNumber_; }
  void SetDailyQuestRerollNumber(int32_t v) { dailyQuestRerollNumber_ = v; }
  int32_t GetMyDailyQuestPoint_Statistic() const { return dailyQuestPointStatistic_; }
  void SetDailyQuestPoint_Statistic(int32_t v) { dailyQuestPointStatistic_ = v; }
  const QuestPtr& GetCyclicQuestData() const { return cyclicQuestData_; }
  void SetCyclicQuestData(QuestPtr v) { cyclicQuestData_ = std::move(v); }
  const QuestPtr& GetCyclicQuestDataQuestPoint() const { return cyclicQuestDataQuestPoint_; }
  void SetCyclicQuestDataQuestPoint(QuestPtr v) { cyclicQuestDataQuestPoint_ = std::move(v); }
  int32_t GetCyclicQuestRerollNumber() const { return cyclicQuestRerollNumber_; }
  void SetCyclicQuestRerollNumber(int32_t v) { cyclicQuestRerollNumber_ = v; }
  int32_t GetCyclicQuestPoint_Statistic() const { return cyclicQuestPointStatistic_; }
  void SetCyclicQuestPoint_Statistic(int32_t v) { cyclicQuestPointStatistic_ = v; }
  const QuestListPtr& GetAchievements() const { return myAchievements_; }
  int32_t GetAchievementRerollNumber() const { return achievementRerollNumber_; }
  void SetAchievementRerollNumber(int32_t v) { achievementRerollNumber_ = v; }
  int32_t GetAchievementQuestPoint_Statistic() const { return achievementQuestPointStatistic_; }
  void SetAchievementQuestPoint_Statistic(int32_t v) { achievementQuestPointStatistic_ = v; }
  const QuestPtr& GetMyAchievementQuestPointQuestData() const { return achievementQuestPointQuestData_; }
  void SetAchievementQuestPoint(QuestPtr v) { achievementQuestPointQuestData_ = std::move(v); }
  const QuestListPtr& GetTeamBattleAchievement() const { return teamBattleAchiement_; }
  const QuestListPtr& GetContinuousLoginQuestDatas() const { return continuousLoginQuestDatas_; }
  void SetContinuousLoginQuestDatas(QuestListPtr v) { continuousLoginQuestDatas_ = std::move(v); }
  const QuestPtr& GetContinuousLoginQuestDataQuestPoint() const { return continuousLoginQuestDataQuestPoint_; }
  void SetContinuousLoginQuestDataQuestPoint(QuestPtr v) { continuousLoginQuestDataQuestPoint_ = std::move(v); }
  int32_t GetLoginPoint() const { return myLoginPoint_; }
  void SetLoginPoint_Statistic(int32_t v) { myLoginPoint_ = v; }
  int32_t GetNumberLoginOnSeason_Statistic() const { return numberLoginOnSeason_; }
  void SetNumberLoginOnSeason_Statistic(int32_t v) { numberLoginOnSeason_ = v; }
  int32_t GetQuestScore() const { return questScore_; }
  void SetQuestScore_Statistic(int32_t v) { questScore_ = v; }
  const QuestPtr& GetTutorial() const { return tutorial_; }
  void SetTutorial(QuestPtr v) { tutorial_ = std::move(v); }
  const IdListPtr& GetTutorialQuestIdsCompleted() const { return tutorialQuestIdsCompleted_; }
  void SetTutorialQuestIdsCompleted(IdListPtr v) { tutorialQuestIdsCompleted_ = std::move(v); }
  const std::shared_ptr<Quest>& GetTutorialQuestEditor() const { return myTutorial_; }
  void SetTutorialQuestEditor(std::shared_ptr<Quest> v) { myTutorial_ = std::move(v); }
  const QuestPtr& GetMyBeginnerQuestData() const { return beginnerQuestData_; }
  void SetBeginnerQuestData(QuestPtr v) { beginnerQuestData_ = std::move(v); }
  const std::shared_ptr<Quest>& GetMyBeginngerQuestEditor() const { return myBeinngerQuest_; }
  void SetMyBeinngerQuestEditor(std::shared_ptr<Quest> v) { myBeinngerQuest_ = std::move(v); }
  const QuestListPtr& GetMyClanQuestData() const { return myClanQuestData_; }
  void SetMyClanQuestData(QuestListPtr v) { myClanQuestData_ = std::move(v); }
  const QuestListPtr& GetClanQuestPointData() const { return clanQuestPointData_; }
  void SetClanQuestPointData(QuestListPtr v) { clanQuestPointData_ = std::move(v); }
  void SetNullBeginnerQuestData() { beginnerQuestData_ = nullptr; }
  void SetNullTutorialQuestData() { tutorial_ = nullptr; }

  // A list replaces the held one; null empties the held list in place.
  void SetAchievements(QuestListPtr value);
  void SetTeamBattleAchievement(QuestListPtr value);
  void SetOtherClanQuestData(std::shared_ptr<ClanQuestList> value);
  // The other members' rows; an empty list is made and kept when none is held.
  std::shared_ptr<ClanQuestList> GetOtherClanQuestData();
  // Removes the last row of that user name and reloads the clan window's other-quests tab.
  void RemoveOtherClanQuest(const std::string& username);

  // The windows call it whenever they load their data.
  void ResetQuestErrorRetryCount();
  int32_t questErrorRetryCount() const { return questErrorRetryCount_; }
  void MockUpCyclicQuest(QuestPtr questData, QuestPtr questPoint, int32_t point);

  // The return to the login view.
  void OnReload();
  // "[ClientQuestManager] " + value through the game's log call.
  static void Log(const std::string& value, GameLogType gameLogType);

  // ---- IClientQuestManager
  std::shared_ptr<const QuestData> cyclicQuestData() const override { return cyclicQuestData_; }
  std::shared_ptr<QuestData> beginnerQuestData() const override { return beginnerQuestData_; }
  std::shared_ptr<const Quest> beginnerQuest() const override { return myBeinngerQuest_; }
  std::shared_ptr<QuestData> tutorialQuestData() const override { return tutorial_; }
  std::shared_ptr<const Quest> tutorialQuest() const override { return myTutorial_; }

  // ---- storing
  void SetQuestData(const GetQuestDataResponse& response);
  void HandleTutorial(const QuestList& questData, IdListPtr questIds);
  // The beginner line's quest now and its definition (none for a missing quest or id -1).
  void KeepBeginner(const QuestPtr& quest);
  void HandleBeginner(const QuestList& questData);
  void HandleBeginner(const GetQuestDataResponse& response) { HandleBeginner(response.QuestDatas); }

  // ---- bus handlers
  void HandleGetQuest(const GetQuestEvent& event);
  void HandleReroll(const RerollQuestResponse& response);
  void HandleRerollError(const RerollQuestErrorResponse& response);
  void HandleAbandonError(const AbandonQuestErrorResponse& response);
  void HandleUpdateMultiQuest(const EventDataUpdateMultiQuestCallback& event);
  void HandleNewCyclicQuestPoint(const NewCyclicQuestPointReponse& response);
  void HandleClaimQuestResponse(const ClaimQuestResponse& response);
  void HandleFinishBeginner(const FinishBeginnerStep1Response& response);
  void OnQuestScoreChange(const ::OnQuestScoreChange& event);
  void OnLoginPointChange(const ::OnLoginPointChange& event);
  void HandleOtherUserClanQuest(const OtherClanDailyQuestDatas& event);
  void HandleRerollOtherUserClanQuest(const RerollOtherQuestResponse& response);
  void HandleKickClanMemberResponse(const KickClanMemberResponse& response);
  void HandleLeaveClanResponse(const LeaveClanResponse& response);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  template <class F>
  void ForEachHandler(F&& apply);
  // Counts one reroll or abandon error; true when a refresh may still be sent.
  bool CountQuestError();
  // A daily quest in progress whose current level asks for Diamond.
  bool DailyQuestWaitsForDiamond() const;
  platform::Routine DelayedQuestRefresh();

  int32_t achievementQuestPointStatistic_ = 0;
  int32_t achievementRerollNumber_ = 0;
  QuestListPtr myAchievements_;
  QuestPtr achievementQuestPointQuestData_;
  QuestListPtr teamBattleAchiement_;
  QuestPtr beginnerQuestData_;
  std::shared_ptr<Quest> myBeinngerQuest_;
  int32_t cyclicQuestPointStatistic_ = 0;
  int32_t cyclicQuestRerollNumber_ = 0;
  int32_t questScore_ = 0;
  QuestPtr cyclicQuestData_;
  QuestPtr cyclicQuestDataQuestPoint_;
  int32_t myLoginPoint_ = 0;
  int32_t numberLoginOnSeason_ = 0;
  QuestListPtr continuousLoginQuestDatas_;
  QuestPtr continuousLoginQuestDataQuestPoint_;
  int32_t dailyQuestRerollNumber_ = 0;
  int32_t dailyQuestPointStatistic_ = 0;
  QuestListPtr dailyQuestData_;
  QuestPtr dailyQuestPoint_;
  QuestPtr tutorial_;
  std::shared_ptr<Quest> myTutorial_;
  IdListPtr tutorialQuestIdsCompleted_;
  QuestListPtr myClanQuestData_;
  QuestListPtr clanQuestPointData_;
  std::shared_ptr<ClanQuestList> otherClanQuestData_;
  int32_t questErrorRetryCount_ = 0;
  float lastQuestErrorTime_ = 0;
  bool registered_ = false;
  std::optional<platform::ServiceBinding<IClientQuestManager>> binding_;
};
