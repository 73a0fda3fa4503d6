#pragma once
// A scene component base that keeps one instance per type and engine context, finding or making it
// on demand:
//
//   class AudioHub : public SingletonComponent<AudioHub> { ... };
//   AudioHub::Instance()->Play(...);
//
// A derived class that overrides Awake, OnDestroy or OnApplicationQuit calls the base's first.
#include <string>

#include "core/scene/SceneUtilsText.h"
#include "core/utils/DataUtilsCommon.h"
#include "core/utils/TypeName.h"
#include "platform/engine/Application.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/GameObject.h"

template <class T>
class SingletonComponent : public platform::Component {
 public:
  // The instance: the one set, else an active one of the loaded scenes, else a new temporary one.
  // None after the end of the run, or when nothing is playing and none was set.
  static T* Instance() {
    State& st = state();
    if (!st.instance && !st.shuttingDown && platform::Application::isPlaying()) {
      T* found = platform::FindObjectOfType<T>();
      if (!found) {
        std::string name = KDR::TypeFullName<T>();
        KDR::DataModel::Utils::DataUtils::Log("No instance of " + name + ", a temporary one is created.");
        found = platform::GameObject::Create("Temp Instance of " + name)->AddComponent<T>();
      }
      if (!st.instance) st.instance = found;
    }
    return st.instance.get();
  }

 protected:
  void Awake() override {
    State& st = state();
    if (!st.instance) {
      st.instance = static_cast<T*>(this);
      platform::DontDestroyOnLoad(&gameObject());
    } else if (st.instance.get() != this) {
      KDR::DataModel::Utils::DataUtils::Log(KDR::Scene::SceneUtils::AddColorFormat(
          "Another instance of " + KDR::TypeFullName<T>() + " is already exist! Destroying self...", "yellow"));
      // Out of the scene at once; freed at the end of the frame (the engine cannot free an object
      // from inside its own Awake).
      gameObject().SetActive(false);
      platform::Destroy(&gameObject());
    }
  }
  void OnDestroy() override {
    State& st = state();
    if (st.instance.get() == this) st.instance = nullptr;
  }
  void OnApplicationQuit() override {
    State& st = state();
    st.instance = nullptr;
    st.shuttingDown = true;
  }

 private:
  struct State {
    platform::Ref<T> instance;
    bool shuttingDown = false;
  };
  static State& state() {
    static const platform::ContextLocal<State> s;
    return s.Get();
  }
};
