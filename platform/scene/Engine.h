#pragma once
// The engine: owns the scene objects, the routine scheduler, the frame clock, the pointer and the
// registry of scenes, and runs one frame per step().
//
// One frame, always in this order:
//   1. clock: deltaTime = backend step x time scale, time += deltaTime, realTime += backend step,
//      frameCount += 1
//   2. backend input (pointer events, key presses), 3. pointer and key state, then UI presses and
//      clicks
//   4. onUpdate() of every component of an active object, in creation order
//   5. due routines (next-frame waits and elapsed WaitForSeconds), in waiting order
//   6. render (Backend::render)
//   7. end-of-frame waits
//   8. removals (objects passed to destroy(), with their children, components and routines)
//   9. a pending scene load
//
// Scene build protocol (loadScene, buildScene): the builder runs with every hook held back, then
// every creation hook of the new objects runs in creation order, then every scene-start hook in
// creation order. Objects created later (from a template, or bare) get their creation hooks when
// their template is complete and their scene-start hooks right after.

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Keyboard.h"
#include "platform/input/Pointer.h"
#include "platform/scene/Backend.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scheduler.h"
#include "platform/ui/UiInput.h"

namespace platform {

class Camera;
struct UiCache;

// Builds an object: sets its name, tag, position, components, and creates its children with
// engine.createObject(name, &object) or engine.instantiate(other, &object).
using Template = std::function<void(SceneObject&)>;
// Builds a scene: creates its objects with createObject / instantiate.
using SceneBuilder = std::function<void(Engine&)>;

class Engine {
 public:
  explicit Engine(Backend& backend);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();  // destroys every routine, then every object

  // ---- Objects
  // A new object, active, under `parent` (nullptr: root). Inside a template or a scene builder it
  // joins that build; otherwise it is live at once (components added later run their hooks at
  // once).
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  // A new object under `parent`, built by the template; then the creation hooks of every component
  // of the new objects run, then their scene-start hooks (held back while a scene build is in
  // progress, see the top of this file).
  SceneObject& instantiate(const Template& objectTemplate, SceneObject* parent = nullptr);
  // The first object (in creation order) with this name that is active in the hierarchy and not
  // marked for removal; nullptr when none.
  SceneObject* find(std::string_view name) const;
  // Same, but inactive objects count too.
  SceneObject* findIncludingInactive(std::string_view name) const;
  // Marks the object and its children for removal at the end of the frame. They keep working until
  // then, but find() no longer returns them.
  void destroy(SceneObject& object);
  // The object (and its children) survive scene loads, with their routines. A child is first moved
  // to the root.
  void keepAcrossSceneLoads(SceneObject& object);

  std::size_t objectCount() const { return objects.size(); }
  // f(SceneObject&) for every object, in creation order. Objects that f creates are not visited.
  template <class F>
  void forEachObject(F&& f) const {
    const std::size_t count = objects.size();
    for (std::size_t i = 0; i < count; ++i) {
      f(*objects[i]);
    }
  }
  // f(T&) for every component of type T, in creation order, whatever the active state.
  // Components that f adds are not visited.
  template <class T, class F>
  void forEachComponent(F&& f) const {
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
      Component* component = components[i];
      if (T* match = component->type->template cast<T>(component)) {
        f(*match);
      }
    }
  }
  // The components of type T (or derived from it), in creation order, whatever the active state:
  // kept until the hierarchy changes. For a caller that walks them without making, removing or
  // moving anything (a ray test); each is a T.
  template <class T>
  const std::vector<Component*>& componentsOfType() const {
    const void* type = ComponentType::of<T>();
    Kept* kept = nullptr;
    for (const std::unique_ptr<Kept>& each : keptLists) {
      if (each->type == type) {
        kept = each.get();
        break;
      }
    }
    if (kept == nullptr) {
      kept = keptLists.emplace_back(std::make_unique<Kept>()).get();
      kept->type = type;
    }
    if (!kept->made || kept->version != hierarchy) {
      kept->components.clear();
      for (Component* component : components) {
        if (component->type->template cast<T>(component) != nullptr) {
          kept->components.push_back(component);
        }
      }
      kept->version = hierarchy;
      kept->made = true;
    }
    return kept->components;
  }
  // The first component of type T on an object active in the hierarchy (nullptr when none).
  // Remembered per type until the hierarchy changes (see hierarchyVersion).
  template <class T>
  T* findComponent() const {
    const void* type = ComponentType::of<T>();
    for (Found& found : foundComponents) {
      if (found.type == type) {
        if (found.version != hierarchy) {
          found.component = erased(findComponentNow<T>());
          found.version = hierarchy;
        }
        return static_cast<T*>(found.component);
      }
    }
    T* match = findComponentNow<T>();
    foundComponents.push_back({type, hierarchy, erased(match)});
    return match;
  }
  // Changes whenever what the scene holds or how it hangs together changes: an object made,
  // marked for removal or removed, made active or inactive, given another parent or a component.
  // What follows from those alone (which objects are active, the paint order of canvases and
  // their elements, the hit-test lists) can be kept while it stays the same.
  std::uint64_t hierarchyVersion() const { return hierarchy; }
  // The first Camera on an active object, in creation order.
  Camera* mainCamera() const;

  // ---- Drawing
  // Whether any frame of this run may be drawn (true at first). A headless run that keeps no
  // picture sets it false: what only changes how a frame looks (shadows, breathing signs) may then
  // skip its work, since nothing else reads it.
  bool framesDrawn() const { return drawsFrames; }
  void setFramesDrawn(bool drawn) { drawsFrames = drawn; }

  // ---- Scenes
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  // Loads a registered scene: the objects that do not survive scene loads are destroyed with their
  // routines, then the builder runs (see the top of this file). Called during a frame, this happens
  // at the end of the frame (the last request wins); called between frames, at once, except from
  // inside the engine's own calls (a scene builder, a template, a creation or scene-start hook, the
  // first run of a routine in StartCoroutine): then it happens as soon as the outermost of those
  // has returned, so no code is left running on a destroyed object. An unknown name writes a log
  // line and changes nothing.
  void loadScene(std::string_view name);
  // Same with a builder given directly (tests); `name` becomes sceneName().
  void buildScene(SceneBuilder builder, std::string name = "");
  // The name of the last scene loaded ("" before any).
  const std::string& sceneName() const { return loadedSceneName; }
  // A scene load is requested for the end of this frame.
  bool sceneLoadPending() const { return pendingLoad.has_value(); }

  // ---- Frame
  void step();
  // Frames run so far (the number of the current frame while one runs); 0 before the first.
  std::int64_t frameCount() const { return frame; }
  // Running time in seconds: the sum of the frame steps so far (0 before the first frame).
  double time() const { return runningTime; }
  // Duration of the current frame in seconds (0 before the first frame).
  double deltaTime() const { return frameDelta; }

  // ---- Time scale
  // The game clock (time, deltaTime, WaitForSeconds, due times) runs `scale` times as fast as the
  // backend's steps; the real clock (realTime, realDeltaTime, WaitForRealSeconds) keeps their
  // pace, for what must stay in step with the listener's ear: the music and the mixer. 1 at first,
  // so both clocks agree; a new scale counts from the next frame. Not a positive finite number: a
  // log line, and the scale is kept.
  void setTimeScale(double scale);
  double timeScale() const { return scaleOfTime; }
  // The sum of the backend's frame steps, and the current one (0 before the first frame).
  double realTime() const { return realRunningTime; }
  double realDeltaTime() const { return realFrameDelta; }
  // True while step() runs.
  bool inFrame() const { return frameRunning; }

  // ---- Due times (for a window that sleeps while the scene stands still)
  // Asks for a frame at running time `at`, or the first one after it, for something that changes
  // with time outside any routine (a sign that breathes in steps). Holds until the next frame
  // starts: a frame that still needs one asks again.
  void wakeAt(double at);
  // The running time from which the next frame has something due without new input: a routine's
  // wait ends (a wait on the real clock counted at the current time scale), a frame asked for by
  // wakeAt, or (the current time) the next frame itself while a routine waits for it or for a
  // frame's end, or a press made by the game waits for its frame. Infinity while nothing is due.
  // Changes made in onUpdate from the frame's step alone (a settling shadow) are not seen here: a
  // frame that shows something new calls for the next.
  double nextDueTime() const;

  const Pointer& pointer() const { return pointerState; }
  // A pointer event made by the game itself (keyboard play presses through the pointer): it is
  // taken with the next frame's pointer state, before that frame's backend events.
  void queuePointerEvent(const PointerEvent& event) { pointerState.queue(event); }
  const Keyboard& keyboard() const { return keyboardState; }
  UiInput& ui() { return uiInput; }
  const UiInput& ui() const { return uiInput; }
  int screenWidth() const { return screen.width; }
  int screenHeight() const { return screen.height; }
  Scheduler& scheduler() { return routineScheduler; }
  // Kept by the UI's layout queries (platform/ui/Layout.h) between calls.
  UiCache& uiCache() const { return *uiLists; }
  Backend& backend() { return platformBackend; }

 private:
  friend class Component;
  friend class SceneObject;
  struct PendingLoad {
    SceneBuilder builder;
    std::string name;
  };

  // Marks one of the engine's own calls (see loadScene) for as long as it lives.
  struct BusyScope {
    int& depth;
    explicit BusyScope(int& d) : depth(d) { ++depth; }
    ~BusyScope() { --depth; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
  };

  // A remembered findComponent answer.
  struct Found {
    const void* type = nullptr;
    std::uint64_t version = 0;
    void* component = nullptr;
  };

  // A remembered componentsOfType list.
  struct Kept {
    const void* type = nullptr;
    std::uint64_t version = 0;
    bool made = false;
    std::vector<Component*> components;
  };

  template <class T>
  T* findComponentNow() const {
    for (Component* component : components) {
      if (T* match = component->type->template cast<T>(component);
          match != nullptr && component->object().activeInHierarchy()) {
        return match;
      }
    }
    return nullptr;
  }
  template <class T>
  static void* erased(T* component) {
    return const_cast<void*>(static_cast<const void*>(component));
  }
  void hierarchyChanged() { ++hierarchy; }
  void requestLoad(PendingLoad load);
  void runPendingLoadsBetweenFrames();
  SceneObject& newObject(std::string name, SceneObject* parent);
  void componentAttached(Component& component);
  void runCreationHooks();
  void runSceneStart(Component& component);
  void removeObjects(const std::function<bool(const SceneObject&)>& doomed);
  void processRemovals();
  void performLoad(PendingLoad load);

  Backend& platformBackend;
  Scheduler routineScheduler;
  Pointer pointerState;
  Keyboard keyboardState;
  UiInput uiInput;
  ScreenSize screen;
  std::vector<std::unique_ptr<SceneObject>> objects;
  std::vector<Component*> components;  // creation order
  std::vector<Component*> updaters;    // those with an onUpdate of their own, creation order
  std::vector<Component*> heldCreate;  // creation hooks held back by a build in progress
  std::vector<Component*> heldStart;   // scene-start hooks held back by a scene build
  std::vector<PointerEvent> eventScratch;
  std::vector<KeyEvent> keyScratch;
  std::map<std::string, SceneBuilder, std::less<>> scenes;
  std::optional<PendingLoad> pendingLoad;
  std::string loadedSceneName;
  int buildDepth = 0;  // > 0 while a template or scene builder runs
  int busyDepth = 0;   // > 0 while one of the engine's own calls runs (see loadScene)
  bool sceneBuilding = false;
  bool removalsPending = false;
  bool loadAskedBetweenFrames = false;  // the pending load was asked for outside a frame
  bool frameRunning = false;
  bool drawsFrames = true;
  std::uint64_t hierarchy = 0;
  mutable std::vector<Found> foundComponents;
  mutable std::vector<std::unique_ptr<Kept>> keptLists;  // stay put while others are added
  std::unique_ptr<UiCache> uiLists;
  std::uint64_t nextObjectId = 1;
  std::uint64_t nextComponentOrder = 1;
  std::int64_t frame = 0;
  double runningTime = 0.0;
  double frameDelta = 0.0;
  double realRunningTime = 0.0;
  double realFrameDelta = 0.0;
  double scaleOfTime = 1.0;
  double wakeTime = std::numeric_limits<double>::infinity();  // no frame asked for
};

}  // namespace platform
