#pragma once
// Runs routines for code that has no active component of its own (static code, or a window that may
// be hidden while its routine must go on). One per engine context; it survives scene loads.
#include "platform/engine/GameObject.h"
#include "platform/routines/Routine.h"

class CoroutineRunner : public platform::Component {
 public:
  // The runner, made on first use.
  static CoroutineRunner* Instance();
  static platform::RoutineHandle Run(platform::Routine routine);
  // Never makes a runner.
  static void Stop(const platform::RoutineHandle& handle);
  static void StopAll();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static CoroutineRunner* Present();
};
