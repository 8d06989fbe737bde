#pragma once
// A card's size on the table, in world units: one card width is the table's unit of length. The
// card pictures (CardFaces.h) have the same 5:7 shape.

namespace content {

inline constexpr float kCardWidth = 1.0f;
inline constexpr float kCardHeight = 1.4f;

}  // namespace content
