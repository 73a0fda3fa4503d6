#pragma once
// A clan building that notices players of other clans inside its range and warns the clan: it keeps
// the intruders' user names (the server's list) and sends one push message to every clan member's
// phone through the admin web API, at most once a minute for a clan. The members' push tokens and
// the request never reach a log line.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "mobs/PlayerSkill.h"
#include "mobs/RangeMembership.h"

class StatRangeSyncBehavior;

class WatchTowerSkill : public PlayerSkill {
 public:
  static constexpr float ATTACKER_CHECK_INTERVAL = 1.0f;
  static constexpr float kPushInterval = 60.0f;
  static constexpr const char* kPushTitle = "Clan Warning";
  static constexpr const char* kPushMessage = "Urgent!! There's an intruder attack our village.";

  platform::Ref<platform::CircleCollider2D> rangeCollider;
  platform::Ref<StatRangeSyncBehavior> syncRange;
  float timeNotify = 0;
  float attackerCheckTimer = 0;
  std::vector<std::string> attackers;

  void OnUpdateStats() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  void OnTriggerExit2D(platform::Collider2D& other) override;
  // Server: one frame of the checks; every second the new intruders are told to the clan and a
  // push warning is tried.
  void Step(float deltaTime);
  // The clan's notice of one intruder (once per visit).
  void NotifyClanMember(const std::string& intruder);
  // The clan-wide push warning; true when a request went out.
  bool PushNotification();
  // Intruders told to the clan during their current visit.
  const std::set<std::string>& Notified() const { return notified_; }

 protected:
  void Update() override;

 private:
  RangeMembership inRange_;
  std::set<std::string> notified_;
};
