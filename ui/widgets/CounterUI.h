#pragma once
// The number over a character's health bar (a mob's remaining life time): whole seconds below 1000,
// whole minutes ("16m") from 1000 up. It shows the value it was given; the owner sets it again.
#include <string>

#include "platform/engine/Component.h"
#include "platform/widgets/Text.h"

class CounterUI : public platform::Component {
 public:
  platform::Ref<platform::RichText> countdownText;
  float remainingTime = 0;
  bool isSetUp = false;

  void SetUp(float countDownTime);
  void CountDown();

 protected:
  void Update() override {
    if (isSetUp) CountDown();
  }

 private:
  std::string& Builder();
  // The UI manager's shared text builder while there is one.
  std::string* stringBuilder = nullptr;
  std::string ownBuilder_;
};
