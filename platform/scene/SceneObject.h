#pragma once
// A scene object: name, tag, active flag, parent and children, world position, local scale and a
// list of components. Objects are made and owned by the Engine (Engine::createObject,
// Engine::instantiate) and removed with Engine::destroy at the end of the frame.
//
// `position` is the world position (x right, y up, z away from the camera: larger z is farther).
// There is no transform hierarchy: moving a parent does not move its children. UI objects are
// placed by their RectTransform instead (platform/ui).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {

class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  std::string name;
  std::string tag;
  Vec3 position;
  Vec3 localScale{1.0f, 1.0f, 1.0f};

  // The object's own flag, and whether it and all its ancestors are active.
  bool activeSelf() const { return isActive; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  SceneObject* parent() const { return parentObject; }
  const std::vector<SceneObject*>& children() const { return childObjects; }
  // Moves the object under `newParent` (nullptr: the scene's root). Refused, with a log line,
  // when it would make a cycle.
  void setParent(SceneObject* newParent);
  // Direct child with this name, active or not (nullptr when none).
  SceneObject* findChild(std::string_view childName) const;
  // Child, grandchild, ... with this name, depth first, active or not (nullptr when none).
  SceneObject* findDescendant(std::string_view descendantName) const;

  // Adds a component built from `args`. On a live object its creation hook runs at once (and its
  // scene-start hook, unless a scene build is in progress); inside a template or a scene builder
  // the hooks run when the template or the scene is complete.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from platform::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->type = ComponentType::of<T>();
    // A component whose onUpdate is Component's own is left out of the frame's update pass.
    component->updates = !std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>;
    T& ref = *component;
    attach(std::move(component));
    return ref;
  }

  // The first component of type T (or derived from it), nullptr when none.
  template <class T>
  T* getComponent() const {
    for (const auto& component : attachedComponents) {
      if (T* match = component->type->template cast<T>(component.get())) {
        return match;
      }
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return attachedComponents; }
  Engine& engine() const { return *ownerEngine; }
  // Unique per engine, in creation order.
  std::uint64_t id() const { return serial; }
  // Engine::destroy was called on it or an ancestor; it goes at the end of the frame.
  bool isPendingRemoval() const { return pendingRemoval; }
  // Engine::keepAcrossSceneLoads was called on it.
  bool survivesSceneLoads() const { return survives; }

 private:
  friend class Engine;
  SceneObject(Engine& engine, std::uint64_t id, std::string objectName);
  void attach(std::unique_ptr<Component> component);

  Engine* ownerEngine;
  std::uint64_t serial;
  bool isActive = true;
  bool pendingRemoval = false;
  bool survives = false;
  bool dying = false;  // being removed by Engine::removeObjects
  SceneObject* parentObject = nullptr;
  std::vector<SceneObject*> childObjects;
  std::vector<std::unique_ptr<Component>> attachedComponents;
};

template <class T>
T* Component::getComponent() const {
  return ownerObject->getComponent<T>();
}

}  // namespace platform
