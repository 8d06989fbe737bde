#pragma once
// The base class of everything that lives on a scene object: game components derive from it and
// override the hooks they need.
//
// Hooks, all called by the engine on the main thread:
//   onCreate()      creation: when the component's object is created (for a scene or a template,
//                   once the whole scene / template has been built, in creation order)
//   onSceneStart()  scene start: once every object of a freshly built scene exists (all creation
//                   hooks of the scene have run); for objects created later (no scene build in
//                   progress) at once, right after creation. Skipped for an object already marked
//                   for removal.
//   onUpdate()      once per frame while the object is active in the hierarchy, in creation order
// Hooks run whether or not the object is active; only onUpdate looks at the active flag.

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Routine.h"
#include "platform/scene/Scheduler.h"

namespace platform {

class Component;
class Engine;
class SceneObject;

// The identity of one component class: every component records the type it was made as, so a
// lookup by type compares two pointers instead of walking the class hierarchy by name. Whether a
// type is a kind of another (a base class it derives from) is worked out once per pair of types
// and remembered. Lookups run on the main thread, as the engine does.
class ComponentType {
 public:
  template <class T>
  static const ComponentType* of() {
    return &tag<std::remove_cv_t<T>>;
  }

  // The component (made as this type) as a U, or nullptr when it is not one.
  template <class U>
  U* cast(Component* component) const;

 private:
  template <class T>
  static ComponentType tag;

  // Whether this type is a U, found with dynamic_cast on the first lookup of U.
  template <class U>
  bool isA(Component* component) const;

  mutable std::vector<std::pair<const ComponentType*, bool>> kinds;
};

// Defined outside the class, where ComponentType is complete (clang requires it).
template <class T>
ComponentType ComponentType::tag{};

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual void onCreate() {}
  virtual void onSceneStart() {}
  virtual void onUpdate() {}

  // The object the component is on, and the engine that owns it.
  SceneObject& object() const { return *ownerObject; }
  Engine& engine() const;

  // The first component of type T on the same object (nullptr when none).
  template <class T>
  T* getComponent() const;
  // This component as a T (or a class derived from T), nullptr when it is not one.
  template <class T>
  const T* as() const {
    return type->template cast<T>(const_cast<Component*>(this));
  }

  // Runs the routine at once up to its first wait; it then belongs to this component and is
  // destroyed with its object. Refused (with a log line; the routine is dropped unrun) once the
  // object is being removed, e.g. from the destructor of a local of a routine being torn down.
  RoutineHandle StartCoroutine(Routine routine);
  // Destroys one routine started by this component (no-op when it has ended or is another's).
  void StopCoroutine(RoutineHandle handle);
  // Destroys every routine started by this component.
  void StopAllCoroutines();

 private:
  friend class SceneObject;
  friend class Engine;
  SceneObject* ownerObject = nullptr;
  const ComponentType* type = nullptr;
  std::uint64_t order = 0;  // creation order
  bool updates = false;     // its class (or one between it and Component) overrides onUpdate
  bool created = false;
  bool started = false;
  bool removing = false;  // its object is being torn down: no more routines
};

template <class U>
U* ComponentType::cast(Component* component) const {
  if constexpr (!std::is_base_of_v<Component, U>) {
    return dynamic_cast<U*>(component);
  } else {
    if (this == of<U>()) {
      return static_cast<U*>(component);
    }
    if constexpr (std::is_final_v<U>) {
      return nullptr;
    } else {
      return isA<U>(component) ? static_cast<U*>(component) : nullptr;
    }
  }
}

template <class U>
bool ComponentType::isA(Component* component) const {
  const ComponentType* wanted = of<U>();
  for (const auto& [kind, answer] : kinds) {
    if (kind == wanted) {
      return answer;
    }
  }
  const bool answer = dynamic_cast<U*>(component) != nullptr;
  kinds.emplace_back(wanted, answer);
  return answer;
}

}  // namespace platform
