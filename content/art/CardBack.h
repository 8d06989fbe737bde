#pragma once
// The back every card shows while face down.

#include "platform/render/Picture.h"

namespace content {

// Same size as a face; named "back".
platform::Picture buildCardBack();

}  // namespace content
