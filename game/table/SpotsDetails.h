#pragma once
// The record of one spot, a fixed place on the table where a card can lie. Its scene object's
// position is the spot's place; every other part of the game reaches a spot through its index, the
// spot reference.

namespace platform {
class SceneObject;
}

namespace game {

struct SpotsDetails {
  platform::SceneObject* spotObject;

  explicit SpotsDetails(platform::SceneObject* newSpotObject) : spotObject(newSpotObject) {}
};

}  // namespace game
