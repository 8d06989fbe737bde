#include "platform/scene/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <utility>

#include "platform/log/Log.h"
#include "platform/scene/Camera.h"

namespace platform {

// ---- Component and SceneObject pieces that need the engine

Engine& Component::engine() const { return object_->engine(); }

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (removing_) {
    debugLog("StartCoroutine: \"" + object_->name +
             "\" is being removed; the routine is not started");
    return {};
  }
  Engine& e = engine();
  RoutineHandle handle;
  {
    Engine::BusyScope busy(e.busy_);
    handle = e.scheduler().start(std::move(routine), this);
  }
  e.runPendingLoadsBetweenFrames();
  return handle;
}

void Component::StopCoroutine(RoutineHandle handle) {
  Scheduler& scheduler = engine().scheduler();
  if (scheduler.ownerOf(handle) == this) {
    scheduler.stop(handle);
  }
}

void Component::StopAllCoroutines() {
  engine().scheduler().stopWhere([this](const Component* owner) { return owner == this; });
}

SceneObject::SceneObject(Engine& engine, std::uint64_t id, std::string objectName)
    : name(std::move(objectName)), engine_(&engine), id_(id) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->active_) {
      return false;
    }
  }
  return true;
}

void SceneObject::setParent(SceneObject* newParent) {
  for (SceneObject* o = newParent; o != nullptr; o = o->parent_) {
    if (o == this) {
      debugLog("SceneObject::setParent: \"" + name + "\" cannot become a child of its own subtree");
      return;
    }
  }
  if (parent_ != nullptr) {
    std::erase(parent_->children_, this);
  }
  parent_ = newParent;
  if (newParent != nullptr) {
    newParent->children_.push_back(this);
  }
}

SceneObject* SceneObject::findChild(std::string_view childName) const {
  for (SceneObject* child : children_) {
    if (child->name == childName) {
      return child;
    }
  }
  return nullptr;
}

SceneObject* SceneObject::findDescendant(std::string_view descendantName) const {
  for (SceneObject* child : children_) {
    if (child->name == descendantName) {
      return child;
    }
    if (SceneObject* deeper = child->findDescendant(descendantName)) {
      return deeper;
    }
  }
  return nullptr;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.object_ = this;
  components_.push_back(std::move(component));
  engine_->componentAttached(ref);
}

// ---- Engine

Engine::Engine(Backend& backend) : backend_(backend), screen_(backend.screenSize()) {}

Engine::~Engine() {
  for (Component* component : components_) {
    component->removing_ = true;
  }
  scheduler_.stopAll();
  components_.clear();
  heldCreate_.clear();
  heldStart_.clear();
  objects_.clear();
}

SceneObject& Engine::newObject(std::string name, SceneObject* parent) {
  objects_.push_back(
      std::unique_ptr<SceneObject>(new SceneObject(*this, nextObjectId_++, std::move(name))));
  SceneObject& object = *objects_.back();
  if (parent != nullptr) {
    object.setParent(parent);
  }
  return object;
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
  return newObject(std::move(name), parent);
}

SceneObject& Engine::instantiate(const Template& objectTemplate, SceneObject* parent) {
  SceneObject* made = nullptr;
  {
    BusyScope busy(busy_);
    ++buildDepth_;
    made = &newObject("", parent);
    try {
      if (objectTemplate) {
        objectTemplate(*made);
      }
    } catch (...) {
      --buildDepth_;
      throw;
    }
    --buildDepth_;
    if (buildDepth_ == 0) {
      runCreationHooks();
    }
  }
  SceneObject& object = *made;
  // A load that the template or a hook asked for happens now; `object` is then gone with it.
  runPendingLoadsBetweenFrames();
  return object;
}

void Engine::componentAttached(Component& component) {
  component.order_ = nextComponentOrder_++;
  components_.push_back(&component);
  if (buildDepth_ > 0) {
    heldCreate_.push_back(&component);
    return;
  }
  {
    BusyScope busy(busy_);
    component.created_ = true;
    component.onCreate();
    runSceneStart(component);
  }
  runPendingLoadsBetweenFrames();
}

void Engine::runCreationHooks() {
  while (!heldCreate_.empty()) {
    std::vector<Component*> batch;
    batch.swap(heldCreate_);
    for (Component* component : batch) {
      if (!component->created_) {
        component->created_ = true;
        component->onCreate();
      }
    }
    for (Component* component : batch) {
      runSceneStart(*component);
    }
  }
}

void Engine::runSceneStart(Component& component) {
  if (sceneBuilding_) {
    heldStart_.push_back(&component);
    return;
  }
  if (component.started_ || !component.created_ || component.object().isPendingRemoval()) {
    return;
  }
  component.started_ = true;
  component.onSceneStart();
}

SceneObject* Engine::find(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object->name == name && !object->pendingRemoval_ && object->activeInHierarchy()) {
      return object.get();
    }
  }
  return nullptr;
}

SceneObject* Engine::findIncludingInactive(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object->name == name && !object->pendingRemoval_) {
      return object.get();
    }
  }
  return nullptr;
}

void Engine::destroy(SceneObject& object) {
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->pendingRemoval_ = true;
    stack.insert(stack.end(), o->children_.begin(), o->children_.end());
  }
  removalsPending_ = true;
}

void Engine::keepAcrossSceneLoads(SceneObject& object) {
  if (object.parent_ != nullptr) {
    object.setParent(nullptr);
  }
  object.survives_ = true;
}

Camera* Engine::mainCamera() const { return findComponent<Camera>(); }

void Engine::registerScene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

bool Engine::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void Engine::loadScene(std::string_view name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    debugLog("loadScene: no scene named \"" + std::string(name) +
             "\" is registered; nothing is loaded");
    return;
  }
  requestLoad(PendingLoad{it->second, it->first});
}

void Engine::buildScene(SceneBuilder builder, std::string name) {
  requestLoad(PendingLoad{std::move(builder), std::move(name)});
}

void Engine::requestLoad(PendingLoad load) {
  pendingLoad_ = std::move(load);
  loadAskedBetweenFrames_ = !inFrame_;
  runPendingLoadsBetweenFrames();
}

void Engine::runPendingLoadsBetweenFrames() {
  // A load whose own hooks ask for another one: that one follows once this one is complete.
  while (pendingLoad_ && loadAskedBetweenFrames_ && !inFrame_ && busy_ == 0) {
    PendingLoad load = std::move(*pendingLoad_);
    pendingLoad_.reset();
    performLoad(std::move(load));
  }
}

void Engine::removeObjects(const std::function<bool(const SceneObject&)>& doomed) {
  std::unordered_set<const SceneObject*> dying;
  for (const auto& object : objects_) {
    if (doomed(*object)) {
      dying.insert(object.get());
    }
  }
  if (dying.empty()) {
    return;
  }
  std::unordered_set<const Component*> dyingComponents;
  for (const SceneObject* object : dying) {
    for (const auto& component : object->components_) {
      component->removing_ = true;  // a frame torn down below may try to start a routine on it
      dyingComponents.insert(component.get());
    }
  }
  // Routines first: their frames may refer to the components and objects.
  scheduler_.stopWhere([&](const Component* owner) { return dyingComponents.count(owner) > 0; });
  for (const SceneObject* object : dying) {
    ui_.forget(object);
  }
  auto isDyingComponent = [&](const Component* c) { return dyingComponents.count(c) > 0; };
  std::erase_if(components_, isDyingComponent);
  std::erase_if(heldCreate_, isDyingComponent);
  std::erase_if(heldStart_, isDyingComponent);
  std::vector<std::unique_ptr<SceneObject>> removed;
  std::vector<std::unique_ptr<SceneObject>> kept;
  kept.reserve(objects_.size());
  for (auto& object : objects_) {
    if (dying.count(object.get()) > 0) {
      SceneObject* parent = object->parent_;
      if (parent != nullptr && dying.count(parent) == 0) {
        std::erase(parent->children_, object.get());
      }
      removed.push_back(std::move(object));
    } else {
      if (object->parent_ != nullptr && dying.count(object->parent_) > 0) {
        object->parent_ = nullptr;  // its parent goes, it stays: moved to the root
      }
      kept.push_back(std::move(object));
    }
  }
  objects_.swap(kept);
  removed.clear();  // destructors run with the engine's lists already consistent
}

void Engine::processRemovals() {
  if (!removalsPending_) {
    return;
  }
  removalsPending_ = false;
  // Children attached after destroy() go with their parent too.
  removeObjects([](const SceneObject& object) {
    for (const SceneObject* o = &object; o != nullptr; o = o->parent_) {
      if (o->pendingRemoval_) {
        return true;
      }
    }
    return false;
  });
}

void Engine::performLoad(PendingLoad load) {
  BusyScope busy(busy_);
  // Survivors keep their children.
  removeObjects([](const SceneObject& object) {
    for (const SceneObject* o = &object; o != nullptr; o = o->parent_) {
      if (o->survives_) {
        return false;
      }
    }
    return true;
  });
  // A window may have changed shape since the last scene: the new one is laid out for its shape.
  backend_.sceneLoading();
  screen_ = backend_.screenSize();
  sceneName_ = std::move(load.name);
  sceneBuilding_ = true;
  ++buildDepth_;
  try {
    load.builder(*this);
  } catch (...) {
    --buildDepth_;
    sceneBuilding_ = false;
    throw;
  }
  --buildDepth_;
  runCreationHooks();
  sceneBuilding_ = false;
  std::vector<Component*> starts;
  starts.swap(heldStart_);
  std::sort(starts.begin(), starts.end(),
            [](const Component* a, const Component* b) { return a->order_ < b->order_; });
  for (Component* component : starts) {
    runSceneStart(*component);
  }
}

void Engine::wakeAt(double at) {
  if (!std::isnan(at)) {
    wakeAt_ = std::min(wakeAt_, at);
  }
}

double Engine::nextDueTime() const {
  if (pointer_.queued() > 0 || pendingLoad_ || removalsPending_) {
    return time_;
  }
  return std::max(time_, std::min(scheduler_.nextDueTime(), wakeAt_));
}

void Engine::step() {
  struct FrameScope {
    bool& flag;
    explicit FrameScope(bool& f) : flag(f) { flag = true; }
    ~FrameScope() { flag = false; }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
  } frameScope(inFrame_);
  // 1. clock (a step that is negative or not finite counts as no time, so time never runs back)
  deltaTime_ = backend_.nextFrameStep();
  if (!(deltaTime_ >= 0.0) || !std::isfinite(deltaTime_)) {
    deltaTime_ = 0.0;
  }
  wakeAt_ = std::numeric_limits<double>::infinity();
  ++frame_;
  time_ += deltaTime_;
  screen_ = backend_.screenSize();
  scheduler_.setClock(frame_, time_);
  // 2. backend input
  eventScratch_.clear();
  backend_.pollPointerEvents(frame_, eventScratch_);
  for (const PointerEvent& event : eventScratch_) {
    pointer_.queue(event);
  }
  keyScratch_.clear();
  backend_.pollKeyEvents(frame_, keyScratch_);
  for (const KeyEvent& event : keyScratch_) {
    keyboard_.queue(event);
  }
  // 3. pointer and key state, UI presses and clicks
  pointer_.beginFrame();
  keyboard_.beginFrame();
  ui_.update(*this);
  // 4. updates; components added during the pass wait for the next frame
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = components_[i];
    if (component->started_ && component->object().activeInHierarchy()) {
      component->onUpdate();
    }
  }
  // 5. due routines
  scheduler_.resumeDue();
  // 6. render
  backend_.render(*this);
  // 7. end-of-frame waits
  scheduler_.resumeEndOfFrame();
  // 8. removals
  processRemovals();
  // 9. pending scene load
  if (pendingLoad_) {
    PendingLoad load = std::move(*pendingLoad_);
    pendingLoad_.reset();
    performLoad(std::move(load));
  }
}

}  // namespace platform
