/*
 * Keeps a copy of the last remembered draw list and compares new lists with it, so matches() is
 * false until remember() has run once.
 */
#include "platform/render/ShownFrame.h"

namespace platform {

namespace {}  // namespace

bool ShownFrame::matches(const DrawList& list) const {
  if (!anyShown || list.width != shown.width || list.height != shown.height ||
      list.clear != shown.clear || list.quads.size() != shown.quads.size()) {
    return false;
  }
  for (std::size_t i = 0; i < list.quads.size(); ++i) {
    const DrawQuad& p = list.quads[i];
    const DrawQuad& q = shown.quads[i];
    // The stored quad's picture is compared by address and not read. A picture repainted in place
    // keeps its address, so the version noted by remember() is what tells it apart.
    if (p.picture != q.picture || p.source != q.source || p.dest != q.dest || p.color != q.color ||
        (p.picture != nullptr && p.picture->version != versions[i])) {
      return false;
    }
  }
  return true;
}

void ShownFrame::remember(const DrawList& list) {
  anyShown = true;
  shown.width = list.width;
  shown.height = list.height;
  shown.clear = list.clear;
  shown.quads.assign(list.quads.begin(), list.quads.end());
  versions.resize(list.quads.size());
  for (std::size_t i = 0; i < list.quads.size(); ++i) {
    const Picture* picture = list.quads[i].picture;
    versions[i] = picture != nullptr ? picture->version : 0;
  }
}

}  // namespace platform
