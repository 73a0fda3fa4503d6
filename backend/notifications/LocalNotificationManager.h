#pragma once
// Schedules the game's reminders as local notifications while the player is away: when the app
// loses focus, one notice for each upcoming arena, quest reset and event moment the client knows
// of, plus three reminders to come back; when it gets focus again, every scheduled notice is
// cancelled. Texts are dialogs of the localised table and notification records of the static data,
// all in the player's language; times come from the event schedules held on the client.
//
// A component of the game scene; main thread only. Each pass reads the current data afresh.
#include <cstdint>
#include <string>

#include "data/records/GameEvent.h"
#include "platform/engine/Component.h"
#include "platform/records/DateTime.h"
#include "platform/routines/Routine.h"

class LocalNotificationManager : public platform::Component {
 public:
  // The registered component, or null.
  static LocalNotificationManager* Instance();

  void RequestPermission();
  // One scheduling pass.
  void CreateNotification();
  // The name of an event in notices: its dialog text for the events 1 to 8, else the member's name.
  static std::string GetEventID(KDR::DataModels::BaseModels::GameEventId gameEventId);
  // The app's focus: regained cancels every scheduled notice, lost runs one pass.
  void OnApplicationFocus(bool hasFocus);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PermissionGranted(bool hasPermission, const std::string& message);
  void CreateArena(const std::string& server);
  void CreateQuest(const std::string& server);
  void CreateEvent(const std::string& server);
  void CreateLastVisit();
  platform::Routine StartRoutine();
};
