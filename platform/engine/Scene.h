#pragma once
#include "platform/engine/EngineForward.h"
// Scenes and the scene manager. A scene is built by a registered builder function; loading is
// asynchronous (an operation with progress and completion) and takes a few frames.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  std::size_t rootCount() const { return roots_.size(); }

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class Engine;
  friend class Transform;
  friend struct ObjectOps;
  std::string name_;
  int handle_ = 0;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  // Called once when the operation completes (at once when it already has).
  void OnCompleted(std::function<void(AsyncOperation&)> callback);

 private:
  friend class SceneManager;
  void Complete();
  float progress_ = 0;
  bool done_ = false;
  std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  // Frames a scene load takes before it can activate.
  int loadFrames = 2;

  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void RegisterScene(const std::string& name, Builder builder);
  bool HasScene(const std::string& name) const;

  // Null (and an error line) for a scene that was never registered.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads at once.
  Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

  Scene* GetActiveScene() const { return active_; }
  bool SetActiveScene(Scene* scene);
  Scene* GetSceneByName(const std::string& name) const;
  int sceneCount() const;  // loaded scenes, not counting the keep-across-loads one
  Scene* GetSceneAt(int index) const;
  Scene* dontDestroyOnLoadScene() const { return dontDestroy_.get(); }
  // Every loaded scene, the keep-across-loads one last.
  std::vector<Scene*> LoadedScenes() const;

  int AddSceneLoaded(std::function<void(Scene*, LoadSceneMode)> callback);
  int AddSceneUnloaded(std::function<void(Scene*)> callback);
  void RemoveCallback(int id);

  void Update();  // the engine calls it once per frame

 private:
  friend class Engine;
  struct Pending {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
    bool unload = false;
    Scene* target = nullptr;
  };
  Scene* Activate(const std::string& name, LoadSceneMode mode);
  void Unload(Scene* scene);
  void DestroyAll();

  Engine& engine_;
  std::map<std::string, Builder> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> dontDestroy_;
  Scene* active_ = nullptr;
  std::vector<Pending> pending_;
  int nextHandle_ = 1;
  int nextCallback_ = 1;
  std::map<int, std::function<void(Scene*, LoadSceneMode)>> loaded_;
  std::map<int, std::function<void(Scene*)>> unloaded_;
};

}  // namespace platform
