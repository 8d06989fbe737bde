#pragma once
// The TrueType files of DejaVu Sans, regular and bold, embedded in the binary.

#include <cstdint>
#include <span>

namespace platform {

std::span<const std::uint8_t> fontRegular();
std::span<const std::uint8_t> fontBold();

}  // namespace platform
