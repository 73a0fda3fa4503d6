#include "platform/engine/Scene.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace platform {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_)
    if (!r->IsDestroyed()) out.push_back(r.get());
  return out;
}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
  if (!callback) return;
  if (done_)
    callback(*this);
  else
    callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
  progress_ = 1.0f;
  done_ = true;
  auto cbs = std::move(callbacks_);
  callbacks_.clear();
  for (auto& cb : cbs) cb(*this);
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  dontDestroy_ = std::make_unique<Scene>();
  dontDestroy_->name_ = "DontDestroyOnLoad";
  dontDestroy_->handle_ = -1;
  dontDestroy_->loaded_ = true;
  auto first = std::make_unique<Scene>();
  first->name_ = "Untitled";
  first->handle_ = nextHandle_++;
  first->loaded_ = true;
  active_ = first.get();
  scenes_.push_back(std::move(first));
}

SceneManager::~SceneManager() { DestroyAll(); }

void SceneManager::RegisterScene(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
bool SceneManager::HasScene(const std::string& name) const { return builders_.count(name) > 0; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  if (!HasScene(name)) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back({name, mode, op, false, nullptr});
  return op;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (!HasScene(name)) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return nullptr;
  }
  return Activate(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  if (!scene || scene == dontDestroy_.get()) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back({scene->name_, LoadSceneMode::Additive, op, true, scene});
  return op;
}

void SceneManager::Update() {
  if (pending_.empty()) return;
  auto list = std::move(pending_);
  pending_.clear();
  std::vector<Pending> keep;
  const float step = 0.9f / static_cast<float>(loadFrames > 0 ? loadFrames : 1);
  for (auto& p : list) {
    if (p.unload) {
      bool found = false;
      for (auto& s : scenes_) found = found || s.get() == p.target;
      if (found) Unload(p.target);
      p.op->Complete();
      continue;
    }
    if (p.op->progress_ < 0.9f) {
      p.op->progress_ = std::min(0.9f, p.op->progress_ + step);
      if (p.op->progress_ < 0.9f - 1e-6f || !p.op->allowSceneActivation) {
        keep.push_back(std::move(p));
        continue;
      }
      p.op->progress_ = 0.9f;
    }
    if (!p.op->allowSceneActivation) {
      keep.push_back(std::move(p));
      continue;
    }
    Activate(p.name, p.mode);
    p.op->Complete();
  }
  for (auto& k : keep) pending_.push_back(std::move(k));
}

Scene* SceneManager::Activate(const std::string& name, LoadSceneMode mode) {
  auto scene = std::make_unique<Scene>();
  scene->name_ = name;
  scene->handle_ = nextHandle_++;
  Scene* raw = scene.get();
  std::vector<Scene*> old;
  if (mode == LoadSceneMode::Single)
    for (auto& s : scenes_) old.push_back(s.get());
  scenes_.push_back(std::move(scene));
  for (Scene* s : old) Unload(s);
  Scene* activeAfter = (mode == LoadSceneMode::Single || !active_) ? raw : active_;
  // Objects made by the builder land in the scene being built; every Awake runs after the build.
  active_ = raw;
  engine_.RunAwakeSuspended([&] {
    auto it = builders_.find(name);
    if (it != builders_.end() && it->second) it->second(*raw);
  });
  active_ = activeAfter;
  raw->loaded_ = true;
  auto cbs = loaded_;
  for (auto& [id, cb] : cbs) cb(raw, mode);
  return raw;
}

void SceneManager::Unload(Scene* scene) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
  if (it == scenes_.end()) return;
  for (GameObject* root : scene->GetRootGameObjects()) ObjectOps::DestroyImmediate(root);
  scene->loaded_ = false;
  auto dead = std::move(*it);
  scenes_.erase(it);
  if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
  auto cbs = unloaded_;
  for (auto& [id, cb] : cbs) cb(scene);
  if (!active_) {
    // There is always an active scene to put new objects in.
    auto empty = std::make_unique<Scene>();
    empty->name_ = "Untitled";
    empty->handle_ = nextHandle_++;
    empty->loaded_ = true;
    active_ = empty.get();
    scenes_.push_back(std::move(empty));
  }
}

void SceneManager::DestroyAll() {
  EngineScope scope(engine_);
  for (auto& s : scenes_)
    for (GameObject* root : s->GetRootGameObjects()) ObjectOps::DestroyImmediate(root);
  if (dontDestroy_)
    for (GameObject* root : dontDestroy_->GetRootGameObjects()) ObjectOps::DestroyImmediate(root);
}

bool SceneManager::SetActiveScene(Scene* scene) {
  for (auto& s : scenes_)
    if (s.get() == scene && s->loaded_) {
      active_ = scene;
      return true;
    }
  return false;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

int SceneManager::sceneCount() const { return static_cast<int>(scenes_.size()); }

Scene* SceneManager::GetSceneAt(int index) const {
  if (index < 0 || index >= sceneCount()) return nullptr;
  return scenes_[static_cast<std::size_t>(index)].get();
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  out.push_back(dontDestroy_.get());
  return out;
}

int SceneManager::AddSceneLoaded(std::function<void(Scene*, LoadSceneMode)> cb) {
  int id = nextCallback_++;
  loaded_[id] = std::move(cb);
  return id;
}
int SceneManager::AddSceneUnloaded(std::function<void(Scene*)> cb) {
  int id = nextCallback_++;
  unloaded_[id] = std::move(cb);
  return id;
}
void SceneManager::RemoveCallback(int id) {
  loaded_.erase(id);
  unloaded_.erase(id);
}

}  // namespace platform
