/*
 * Builds objects, runs or holds back their components' hooks, steps the frame and takes objects
 * apart. An attached component runs its hooks at once, or waits in heldCreate while buildDepth is
 * above 0 and in heldStart while a scene is being built. destroy() only marks objects; the frame's
 * end and scene loads both go through removeObjects, which stops routines before it frees the
 * objects they may refer to. frameRunning, busyDepth and loadAskedBetweenFrames together decide
 * when a requested load may run. Changes to the object tree raise the hierarchy version, which
 * makes remembered lookups stale.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/scene/Camera.h"
#include "platform/ui/UiCache.h"

namespace platform {

// ---- Component and SceneObject pieces that need the engine

Engine& Component::engine() const { return ownerObject->engine(); }

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (removing) {
    debugLog("StartCoroutine: \"" + ownerObject->name +
             "\" is being removed; the routine is not started");
    return {};
  }
  // Fetched before the routine runs, because a load performed below may destroy this component;
  // from there on only locals are used.
  Engine& e = engine();
  RoutineHandle handle;
  {
    // While this scope lives, a load asked for in the routine's first run is held back. It has to
    // close before the pending loads are tried, as they run only at busyDepth 0.
    Engine::BusyScope busy(e.busyDepth);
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
    : name(std::move(objectName)), ownerEngine(&engine), serial(id) {}

SceneObject::~SceneObject() = default;

// The hierarchy version rises only on a real change, so setting the same value every frame keeps
// the remembered lookups.
void SceneObject::setActive(bool active) {
  if (isActive != active) {
    isActive = active;
    ownerEngine->hierarchyChanged();
  }
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o != nullptr; o = o->parentObject) {
    if (!o->isActive) {
      return false;
    }
  }
  return true;
}

void SceneObject::setParent(SceneObject* newParent) {
  // Walks up from the new parent; meeting this object there would mean a loop of parents, and
  // walks such as activeInHierarchy would never end. A null parent skips the walk and makes the
  // object a root.
  for (SceneObject* o = newParent; o != nullptr; o = o->parentObject) {
    if (o == this) {
      debugLog("SceneObject::setParent: \"" + name + "\" cannot become a child of its own subtree");
      return;
    }
  }
  // Leaves the old parent's list before joining the new one. Giving an object the parent it
  // already has therefore moves it behind its siblings.
  if (parentObject != nullptr) {
    std::erase(parentObject->childObjects, this);
  }
  ownerEngine->hierarchyChanged();
  parentObject = newParent;
  if (newParent != nullptr) {
    newParent->childObjects.push_back(this);
  }
}

SceneObject* SceneObject::findChild(std::string_view childName) const {
  for (SceneObject* child : childObjects) {
    if (child->name == childName) {
      return child;
    }
  }
  return nullptr;
}

// Searches depth first: with children A and X, where A also holds an X, the X under A is returned,
// not the direct child.
SceneObject* SceneObject::findDescendant(std::string_view descendantName) const {
  for (SceneObject* child : childObjects) {
    if (child->name == descendantName) {
      return child;
    }
    if (SceneObject* deeper = child->findDescendant(descendantName)) {
      return deeper;
    }
  }
  return nullptr;
}

// The owner is set and the component stored before the engine hears of it, because
// componentAttached may run onCreate at once, and that hook may call object() or engine().
void SceneObject::attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.ownerObject = this;
  attachedComponents.push_back(std::move(component));
  ownerEngine->componentAttached(ref);
}

// ---- Engine

Engine::Engine(Backend& backend)
    : platformBackend(backend),
      screen(backend.screenSize()),
      uiLists(std::make_unique<UiCache>()) {}

Engine::~Engine() {
  // Marked before the routines are stopped: a local destroyed with a routine may call
  // StartCoroutine, which refuses once this flag is set.
  for (Component* component : components) {
    component->removing = true;
  }
  routineScheduler.stopAll();
  components.clear();
  updaters.clear();
  heldCreate.clear();
  heldStart.clear();
  objects.clear();
}

SceneObject& Engine::newObject(std::string name, SceneObject* parent) {
  objects.push_back(
      std::unique_ptr<SceneObject>(new SceneObject(*this, nextObjectId++, std::move(name))));
  // The reference outlives later growth of the list, since the vector holds pointers and the
  // object itself does not move.
  SceneObject& object = *objects.back();
  hierarchyChanged();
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
    BusyScope busy(busyDepth);
    ++buildDepth;
    made = &newObject("", parent);
    try {
      if (objectTemplate) {
        objectTemplate(*made);
      }
    } catch (...) {
      // Without this, a template that throws would leave buildDepth above 0, and every component
      // attached later would wait in heldCreate.
      --buildDepth;
      throw;
    }
    --buildDepth;
    // Only the outermost build runs the hooks. A template used inside another template or a scene
    // builder leaves its components in heldCreate for that outer build.
    if (buildDepth == 0) {
      runCreationHooks();
    }
  }
  SceneObject& object = *made;
  // A load that the template or a hook asked for happens now; `object` is then gone with it.
  runPendingLoadsBetweenFrames();
  return object;
}

void Engine::componentAttached(Component& component) {
  // The number grows with each attachment, so appending keeps the lists in creation order;
  // performLoad sorts by it.
  component.order = nextComponentOrder++;
  components.push_back(&component);
  if (component.updates) {
    updaters.push_back(&component);
  }
  hierarchyChanged();
  if (buildDepth > 0) {
    heldCreate.push_back(&component);
    return;
  }
  {
    BusyScope busy(busyDepth);
    component.created = true;
    component.onCreate();
    // During a load's creation hooks buildDepth is already 0 but sceneBuilding is still set, so a
    // component attached there gets onCreate now and its scene start is parked in heldStart.
    runSceneStart(component);
  }
  runPendingLoadsBetweenFrames();
}

void Engine::runCreationHooks() {
  while (!heldCreate.empty()) {
    std::vector<Component*> batch;
    // The batch is taken out first because a hook may instantiate a template, which calls this
    // function again; that inner call then sees only the new components. The loop repeats for any
    // still held afterwards.
    batch.swap(heldCreate);
    for (Component* component : batch) {
      if (!component->created) {
        component->created = true;
        component->onCreate();
      }
    }
    for (Component* component : batch) {
      runSceneStart(*component);
    }
  }
}

void Engine::runSceneStart(Component& component) {
  if (sceneBuilding) {
    heldStart.push_back(&component);
    return;
  }
  // A component whose object was marked for removal before its start stays unstarted, and step()
  // never updates it.
  if (component.started || !component.created || component.object().isPendingRemoval()) {
    return;
  }
  component.started = true;
  component.onSceneStart();
}

SceneObject* Engine::find(std::string_view name) const {
  for (const auto& object : objects) {
    if (object->name == name && !object->pendingRemoval && object->activeInHierarchy()) {
      return object.get();
    }
  }
  return nullptr;
}

SceneObject* Engine::findIncludingInactive(std::string_view name) const {
  for (const auto& object : objects) {
    if (object->name == name && !object->pendingRemoval) {
      return object.get();
    }
  }
  return nullptr;
}

// Uses its own stack to reach the whole subtree. The objects stay in the engine's lists, so
// pointers to them hold until processRemovals runs.
void Engine::destroy(SceneObject& object) {
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->pendingRemoval = true;
    stack.insert(stack.end(), o->childObjects.begin(), o->childObjects.end());
  }
  // Besides letting processRemovals return early on other frames, this makes nextDueTime report
  // the current time, so a sleeping window still runs the frame that removes them.
  removalsPending = true;
  hierarchyChanged();
}

void Engine::keepAcrossSceneLoads(SceneObject& object) {
  if (object.parentObject != nullptr) {
    object.setParent(nullptr);
  }
  // Children need no mark of their own: performLoad looks for this one up the parent chain.
  object.survives = true;
}

Camera* Engine::mainCamera() const { return findComponent<Camera>(); }

void Engine::registerScene(std::string name, SceneBuilder builder) {
  scenes[std::move(name)] = std::move(builder);
}

bool Engine::hasScene(std::string_view name) const { return scenes.find(name) != scenes.end(); }

void Engine::loadScene(std::string_view name) {
  auto it = scenes.find(name);
  if (it == scenes.end()) {
    debugLog("loadScene: no scene named \"" + std::string(name) +
             "\" is registered; nothing is loaded");
    return;
  }
  // The builder is copied, so a scene that registers its own name again while it is being built
  // does not replace the function that is running.
  requestLoad(PendingLoad{it->second, it->first});
}

void Engine::buildScene(SceneBuilder builder, std::string name) {
  requestLoad(PendingLoad{std::move(builder), std::move(name)});
}

void Engine::requestLoad(PendingLoad load) {
  pendingLoad = std::move(load);
  // A load requested by a hook during the load that ends step() stays pending after the frame.
  // This flag keeps a call made between frames from running it early; it waits for the next
  // frame's end.
  loadAskedBetweenFrames = !frameRunning;
  runPendingLoadsBetweenFrames();
}

void Engine::runPendingLoadsBetweenFrames() {
  // A load whose own hooks ask for another one: that one follows once this one is complete.
  while (pendingLoad && loadAskedBetweenFrames && !frameRunning && busyDepth == 0) {
    PendingLoad load = std::move(*pendingLoad);
    // Emptied before the load runs: a moved-from optional still holds a value, and clearing it
    // afterwards would drop a load requested by the new scene's hooks.
    pendingLoad.reset();
    performLoad(std::move(load));
  }
}

void Engine::removeObjects(const std::function<bool(const SceneObject&)>& doomed) {
  // Marks, not sets: a scene of a thousand objects goes without hashing each of them.
  std::size_t dyingCount = 0;
  // Every object is judged before anything is taken apart, because the conditions passed in walk
  // the parent links that are changed further down.
  for (const auto& object : objects) {
    if (doomed(*object)) {
      object->dying = true;
      ++dyingCount;
    }
  }
  if (dyingCount == 0) {
    return;
  }
  hierarchyChanged();
  for (const auto& object : objects) {
    if (object->dying) {
      for (const auto& component : object->attachedComponents) {
        // A frame torn down below may try to start a routine on it; and the lists below drop it.
        component->removing = true;
      }
    }
  }
  // Routines first: their frames may refer to the components and objects. Only the components
  // marked above are being removed.
  routineScheduler.stopWhere(
      [](const Component* owner) { return owner != nullptr && owner->removing; });
  for (const auto& object : objects) {
    if (object->dying) {
      uiInput.forget(object.get());
    }
  }
  auto isDyingComponent = [](const Component* c) { return c->removing; };
  std::erase_if(components, isDyingComponent);
  std::erase_if(updaters, isDyingComponent);
  std::erase_if(heldCreate, isDyingComponent);
  std::erase_if(heldStart, isDyingComponent);
  std::vector<std::unique_ptr<SceneObject>> removed;
  std::vector<std::unique_ptr<SceneObject>> kept;
  removed.reserve(dyingCount);
  kept.reserve(objects.size());
  for (auto& object : objects) {
    if (object->dying) {
      SceneObject* parent = object->parentObject;
      // Only a parent that stays has its child list edited; a dying parent's list goes with it.
      if (parent != nullptr && !parent->dying) {
        std::erase(parent->childObjects, object.get());
      }
      removed.push_back(std::move(object));
    } else {
      // Arises on a scene load when a surviving object was later put under one that does not
      // survive. In processRemovals a marked parent takes its children along.
      if (object->parentObject != nullptr && object->parentObject->dying) {
        object->parentObject = nullptr;  // its parent goes, it stays: moved to the root
      }
      kept.push_back(std::move(object));
    }
  }
  objects.swap(kept);
  removed.clear();  // destructors run with the engine's lists already consistent
}

void Engine::processRemovals() {
  if (!removalsPending) {
    return;
  }
  // Cleared first, so a destroy() called from a destructor during the removal sets it again for
  // the next frame.
  removalsPending = false;
  // Children attached after destroy() go with their parent too.
  removeObjects([](const SceneObject& object) {
    for (const SceneObject* o = &object; o != nullptr; o = o->parentObject) {
      if (o->pendingRemoval) {
        return true;
      }
    }
    return false;
  });
}

void Engine::performLoad(PendingLoad load) {
  BusyScope busy(busyDepth);
  // Survivors keep their children.
  removeObjects([](const SceneObject& object) {
    for (const SceneObject* o = &object; o != nullptr; o = o->parentObject) {
      if (o->survives) {
        return false;
      }
    }
    return true;
  });
  // A window may have changed shape since the last scene: the new one is laid out for its shape.
  platformBackend.sceneLoading();
  screen = platformBackend.screenSize();
  loadedSceneName = std::move(load.name);
  sceneBuilding = true;
  ++buildDepth;
  try {
    load.builder(*this);
  } catch (...) {
    // Both are put back before the exception leaves; otherwise hooks of components attached later
    // would be held back.
    --buildDepth;
    sceneBuilding = false;
    throw;
  }
  --buildDepth;
  // sceneBuilding stays set here, so scene starts collect in heldStart and every creation hook
  // finishes before the first start.
  runCreationHooks();
  sceneBuilding = false;
  std::vector<Component*> starts;
  starts.swap(heldStart);
  // Parking order can differ from creation order. With components 1 and 2, if 1 attaches 3 in
  // onCreate, the list becomes 3, 1, 2, and sorting gives 1, 2, 3.
  std::sort(starts.begin(), starts.end(),
            [](const Component* a, const Component* b) { return a->order < b->order; });
  for (Component* component : starts) {
    runSceneStart(*component);
  }
}

void Engine::wakeAt(double at) {
  if (!std::isnan(at)) {
    // The earliest request wins: 5.0 and 3.0, in either order, leave 3.0.
    wakeTime = std::min(wakeTime, at);
  }
}

void Engine::setTimeScale(double scale) {
  // Written as a negated comparison so that NaN, for which every comparison is false, is refused
  // along with zero and negatives.
  if (!(scale > 0.0) || !std::isfinite(scale)) {
    debugLog("Engine::setTimeScale: " + std::to_string(scale) +
             " is not a positive number; the time scale stays " + std::to_string(scaleOfTime));
    return;
  }
  scaleOfTime = scale;
}

double Engine::nextDueTime() const {
  if (pointerState.queued() > 0 || pendingLoad || removalsPending) {
    return runningTime;
  }
  double due = std::min(routineScheduler.nextDueTime(), wakeTime);
  const double realDue = routineScheduler.nextRealDueTime();
  if (std::isfinite(realDue)) {
    // Converts a real-clock wait to running time. At running time 10, real time 8 and scale 2, a
    // wait due at real time 9 gives 10 + (9 - 8) * 2 = 12.
    due = std::min(due, runningTime + (realDue - realRunningTime) * scaleOfTime);
  }
  // A time already past counts as now: a wake asked for at 3 when the clock shows 5 gives 5.
  return std::max(runningTime, due);
}

void Engine::step() {
  // A destructor clears the flag even when a hook throws; left set, it would keep loads from
  // running between frames.
  struct FrameScope {
    bool& flag;
    explicit FrameScope(bool& f) : flag(f) { flag = true; }
    ~FrameScope() { flag = false; }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
  } frameScope(frameRunning);
  // 1. clock (a step that is negative or not finite counts as no time, so time never runs back)
  realFrameDelta = platformBackend.nextFrameStep();
  if (!(realFrameDelta >= 0.0) || !std::isfinite(realFrameDelta)) {
    realFrameDelta = 0.0;
  }
  frameDelta = realFrameDelta * scaleOfTime;
  wakeTime = std::numeric_limits<double>::infinity();
  ++frame;
  runningTime += frameDelta;
  realRunningTime += realFrameDelta;
  screen = platformBackend.screenSize();
  routineScheduler.setClock(frame, runningTime, realRunningTime);
  // 2. backend input
  eventScratch.clear();
  platformBackend.pollPointerEvents(frame, eventScratch);
  for (const PointerEvent& event : eventScratch) {
    pointerState.queue(event);
  }
  keyScratch.clear();
  platformBackend.pollKeyEvents(frame, keyScratch);
  for (const KeyEvent& event : keyScratch) {
    keyboardState.queue(event);
  }
  // 3. pointer and key state, UI presses and clicks
  pointerState.beginFrame();
  keyboardState.beginFrame();
  uiInput.update(*this);
  // 4. updates; components added during the pass wait for the next frame. Only components with an
  // onUpdate of their own are visited: the others' would do nothing.
  const std::size_t count = updaters.size();
  // Goes by index because an onUpdate that attaches a component may reallocate the list. Entries
  // are erased only by removals and loads, which wait for the stages below, so i stays in range.
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = updaters[i];
    if (component->started && component->object().activeInHierarchy()) {
      component->onUpdate();
    }
  }
  // 5. due routines
  routineScheduler.resumeDue();
  // 6. render
  platformBackend.render(*this);
  // 7. end-of-frame waits
  routineScheduler.resumeEndOfFrame();
  // 8. removals
  processRemovals();
  // 9. pending scene load
  if (pendingLoad) {
    // Comes last because a load destroys objects that the earlier stages still use.
    PendingLoad load = std::move(*pendingLoad);
    pendingLoad.reset();
    performLoad(std::move(load));
  }
}

}  // namespace platform
