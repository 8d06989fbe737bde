#pragma once
// The back every card shows while face down.

#include "content/art/Canvas.h"
#include "platform/render/Picture.h"

namespace content {

// Same size as a face; named "back". Printed on `blank` (see drawBlankCard) when given one.
platform::Picture buildCardBack();
platform::Picture buildCardBack(const Canvas& blank);

}  // namespace content
