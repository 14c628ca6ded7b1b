/*
 * Keeps the scene history as a linked list of records, newest in chainData_, and turns moves
 * through it into coroutines that load and unload scenes. A forward, back or replace move sets
 * isSceneLoading_, passes through the screen's fader, takes the old screen's arguments, changes
 * the record and starts the load. The arguments wait in args_ until the arriving screen calls
 * Register. LoadRoutine clears the flag when its load completes; until then further moves of these
 * kinds are ignored.
 */
#include "vantic/core/SceneTransitioner.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "vantic/core/IFade.h"

namespace Vantic {

namespace {
// Tests false once the component is destroyed, so the next GetHandler call builds a new one.
engine::Ref<SceneTransitioner> g_handler;
}

SceneTransitioner* SceneTransitioner::GetHandler() {
  if (!g_handler) {
    auto* go = engine::GameObject::Create("SceneTransitioner");
    engine::GameObject::DontDestroyOnLoad(go);
    g_handler = go->AddComponent<SceneTransitioner>();
  }
  return g_handler.Get();
}

void SceneTransitioner::Awake() {
  // The listener holds a Ref instead of a bare this, because the event can outlive the component.
  // The id is kept so that Dispose can remove it.
  loadedListener_ = engine::SceneManager::sceneLoaded().Add(
      [self = engine::Ref<SceneTransitioner>(this)](engine::Scene s, engine::LoadSceneMode m) {
        if (self) self->SceneLoaded(s, m);
      });
}

void SceneTransitioner::OnDestroy() { Dispose(); }

void SceneTransitioner::Dispose() {
  if (loadedListener_ && engine::App::Current()) engine::SceneManager::sceneLoaded().Remove(loadedListener_);
  // Zeroed so that a second Dispose, such as the one from OnDestroy after an explicit call, skips
  // the removal.
  loadedListener_ = 0;
  // An empty record, not null: the other methods dereference chainData_ without a check.
  chainData_ = std::make_shared<SceneChain>();
  args_.reset();
}

void SceneTransitioner::SceneLoaded(engine::Scene scene, engine::LoadSceneMode mode) {
  // An additive scene that arrives for a history move becomes the screen.
  if (mode == engine::LoadSceneMode::Additive && isSceneLoading_) engine::SceneManager::SetActiveScene(scene);
}

IScene* SceneTransitioner::CurrentScene() const {
  return currentScene_.Get();
}

std::string SceneTransitioner::prevSceneName() const {
  return chainData_->prev ? chainData_->prev->sceneName : std::string();
}

std::vector<std::string> SceneTransitioner::subSceneNames() const { return chainData_->subSceneNames; }

void SceneTransitioner::Register(IScene* scene) {
  if (!scene) return;
  scene->SetArgs(std::move(args_));
  // A moved-from std::any may still hold something, so the reset makes sure the next screen to
  // register gets no leftovers.
  args_.reset();
  currentScene_ = scene;
  // Applies only to a nameless record. If "Title" registers first, it becomes the record; a later
  // NextScene("Game") pushes "Game" itself, so that screen's Register leaves the chain alone.
  if (chainData_->sceneName.empty())
    chainData_ = SceneChain::Make(scene->GetSceneName(), engine::LoadSceneMode::Single, nullptr);
}

// Without a fader, next runs before this returns; with one it may run later, which is why the
// callbacks test self again. A null scene counts as having no fader.
void SceneTransitioner::ThroughFader(IScene* scene, std::function<void()> next) {
  IFade* f = scene ? scene->Fader() : nullptr;
  if (f)
    f->FadeOut(std::move(next));
  else
    next();
}

std::any SceneTransitioner::TakeArgs(IScene* scene) {
  if (!scene) return {};
  std::any a = std::move(scene->args());
  scene->args().reset();
  return a;
}

std::vector<std::string> SceneTransitioner::CurrentRecordScenes() const {
  std::vector<std::string> names = chainData_->subSceneNames;
  names.push_back(chainData_->sceneName);
  return names;
}

void SceneTransitioner::NextScene(const std::string& next, engine::LoadSceneMode mode) {
  NextScene(CurrentScene(), next, mode);
}

void SceneTransitioner::NextScene(IScene* now, const std::string& next, engine::LoadSceneMode mode) {
  if (isSceneLoading_) return;
  isSceneLoading_ = true;
  engine::Ref<SceneTransitioner> self(this);
  ThroughFader(now, [self, now, next, mode] {
    if (!self) return;
    std::any taken = self->TakeArgs(now);
    auto previous = self->chainData_;
    self->chainData_ = SceneChain::Make(next, mode, previous);
    // A single-mode load replaces every loaded scene anyway; unloading the previous one first
    // would only ask the engine to unload the last loaded scene, which it refuses.
    if (previous->isLoaded && mode != engine::LoadSceneMode::Single)
      self->StartCoroutine(self->UnloadRoutine({previous->sceneName}));
    // Stored before the load starts, so the arguments are in place when the new screen registers.
    self->args_ = std::move(taken);
    self->StartCoroutine(self->LoadRoutine(next, mode));
  });
}

void SceneTransitioner::PrevScene(const std::string& prevSceneName) { PrevScene(CurrentScene(), prevSceneName); }

void SceneTransitioner::PrevScene(IScene* scene, const std::string& name) {
  engine::Ref<SceneTransitioner> self(this);
  if (name.empty()) {
    // Tested before the flag is set, so a back request with no history leaves later moves
    // possible.
    if (!chainData_->prev) {
      engine::Debug::Log("前の画面の履歴がありません");
      return;
    }
    if (isSceneLoading_) return;
    isSceneLoading_ = true;
    ThroughFader(scene, [self, scene] {
      if (!self) return;
      std::any taken = self->TakeArgs(scene);
      // The names are collected while chainData_ is still the record being left; after the next
      // line they would be those of the screen being returned to.
      self->StartCoroutine(self->UnloadRoutine(self->CurrentRecordScenes()));
      self->chainData_ = self->chainData_->prev;
      self->args_ = std::move(taken);
      self->StartCoroutine(self->LoadRoutine(self->chainData_->sceneName, self->chainData_->mode));
    });
    return;
  }
  if (isSceneLoading_) return;
  std::shared_ptr<SceneChain> found;
  // The search starts behind the current record and stops at the nearest match. With A, B, A, C (C
  // newest), "A" finds the second A, whose prev is B.
  for (auto c = chainData_->prev; c; c = c->prev)
    if (c->sceneName == name) {
      found = c;
      break;
    }
  if (!found) return;
  isSceneLoading_ = true;
  ThroughFader(scene, [self, scene, found] {
    if (!self) return;
    std::any taken = self->TakeArgs(scene);
    self->StartCoroutine(self->UnloadRoutine(self->CurrentRecordScenes()));
    self->chainData_ = found;  // the records after it are dropped
    self->args_ = std::move(taken);
    self->StartCoroutine(self->LoadRoutine(found->sceneName, found->mode));
  });
}

void SceneTransitioner::ReplaceScene(const std::string& sceneName, const std::vector<std::string>& prevSceneNames) {
  if (isSceneLoading_) return;
  isSceneLoading_ = true;
  engine::Ref<SceneTransitioner> self(this);
  IScene* now = CurrentScene();
  ThroughFader(now, [self, now, sceneName, prevSceneNames] {
    if (!self) return;
    std::any taken = self->TakeArgs(now);
    // Cleared first, so the records pushed below don't link back to the old history. Names are
    // pushed oldest first: {"A", "B"} with "C" gives C, then B, then A behind it.
    self->ResetSceneChain();
    std::vector<std::string> unload;
    for (IScene* s : engine::SceneManager::FindObjectsOfInterface<IScene>())
      if (s->IsReplace()) unload.push_back(s->GetSceneName());
    if (!unload.empty()) self->StartCoroutine(self->UnloadRoutine(unload));
    for (const auto& n : prevSceneNames) self->RegisterSceneChain(n, engine::LoadSceneMode::Additive);
    self->RegisterSceneChain(sceneName, engine::LoadSceneMode::Additive);
    self->args_ = std::move(taken);
    self->StartCoroutine(self->LoadRoutine(sceneName, engine::LoadSceneMode::Additive));
  });
}

void SceneTransitioner::AddSubScene(const std::string& sceneName, std::any args) {
  auto& subs = chainData_->subSceneNames;
  // A repeated request returns here, leaving args_ untouched as well.
  if (std::find(subs.begin(), subs.end(), sceneName) != subs.end()) return;
  subs.push_back(sceneName);
  args_ = std::move(args);
  StartCoroutine(LoadRoutine(sceneName, engine::LoadSceneMode::Additive));
}

void SceneTransitioner::RemoveSubScene(const std::string& sceneName) {
  auto& subs = chainData_->subSceneNames;
  auto it = std::find(subs.begin(), subs.end(), sceneName);
  // A name the current record doesn't list is ignored, so scenes of other records can't be closed
  // this way.
  if (it == subs.end()) return;
  StartCoroutine(UnloadRoutine({sceneName}));
  subs.erase(it);
}

void SceneTransitioner::RegisterSceneChain(const std::string& nextSceneName, engine::LoadSceneMode mode) {
  // The new record starts with isLoaded false, so NextScene won't ask to unload its scene unless a
  // load has finished for it.
  chainData_ = SceneChain::Make(nextSceneName, mode, chainData_);
}

void SceneTransitioner::RegisterSceneChain(IScene*, const std::string& nextSceneName, engine::LoadSceneMode mode) {
  RegisterSceneChain(nextSceneName, mode);
}

// Unlike Dispose, this keeps args_ and the load listener.
void SceneTransitioner::ResetSceneChain() { chainData_ = std::make_shared<SceneChain>(); }

bool SceneTransitioner::HasPrev(const std::string& name) const {
  // The current record doesn't count, matching the named search in PrevScene.
  for (auto c = chainData_->prev; c; c = c->prev)
    if (c->sceneName == name) return true;
  return false;
}

void SceneTransitioner::FirstLoad(const std::string& sceneName, std::any args) {
  for (const auto& n : CurrentRecordScenes())
    if (!n.empty()) engine::SceneManager::UnloadSceneAsync(n);
  chainData_ = SceneChain::Make(engine::SceneManager::GetActiveScene().name(), engine::LoadSceneMode::Additive,
                                chainData_->prev);
  args_ = std::move(args);
  engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
}

void SceneTransitioner::SpecialLoad(const std::string& sceneName, std::any args) {
  for (const auto& n : CurrentRecordScenes())
    if (!n.empty()) engine::SceneManager::UnloadSceneAsync(n);
  // With no prev, going back from here only logs.
  chainData_ = SceneChain::Make(sceneName, engine::LoadSceneMode::Single, nullptr);
  args_ = std::move(args);
  engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
}

void SceneTransitioner::LoadScene(const std::string& sceneName, engine::LoadSceneMode mode, std::any args) {
  args_ = std::move(args);
  StartCoroutine(LoadRoutine(sceneName, mode));
}

void SceneTransitioner::UnLoadScene(const std::vector<std::string>& sceneNames) {
  StartCoroutine(UnloadRoutine(sceneNames));
}

// The name is taken by value because the coroutine outlives the caller's string while it waits.
engine::Routine SceneTransitioner::LoadRoutine(std::string sceneName, engine::LoadSceneMode mode) {
  auto op = engine::SceneManager::LoadSceneAsync(sceneName, mode);
  co_await op;
  chainData_->isLoaded = true;
  isSceneLoading_ = false;
}

engine::Routine SceneTransitioner::UnloadRoutine(std::vector<std::string> sceneNames) {
  // Count down one per scene-unloaded event. An unload the engine refuses (the scene is not
  // loaded, or it is the last one) will never raise one, so it counts as done at once; otherwise
  // the routine and its listener would wait for ever.
  auto remaining = std::make_shared<int>(static_cast<int>(sceneNames.size()));
  // Added before the unload requests so that no event is missed. With three names and one refused,
  // the count drops from 3 to 2 at once, and two events bring it to 0.
  int listener = engine::SceneManager::sceneUnloaded().Add([remaining](engine::Scene) { --*remaining; });
  for (const auto& n : sceneNames)
    if (!engine::SceneManager::UnloadSceneAsync(n)) --*remaining;
  auto allUnloaded = [remaining] { return *remaining <= 0; };
  co_await engine::WaitUntil(allUnloaded);
  engine::SceneManager::sceneUnloaded().Remove(listener);
}

}  // namespace Vantic
