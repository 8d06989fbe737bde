#include "content/audio/Echo.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "content/audio/Filter.h"

namespace content {

void addEcho(std::span<const float> send, std::span<float> out, int channels,
             const EchoSettings& settings, int sampleRate) {
  const std::size_t delay =
      std::max<std::size_t>(1, static_cast<std::size_t>(settings.delaySeconds * sampleRate));
  const std::size_t frames = std::min(send.size(), out.size() / static_cast<std::size_t>(channels));
  OnePoleLowPass dampLeft(settings.damping, sampleRate);
  OnePoleLowPass dampRight(settings.damping, sampleRate);

  if (channels == 1) {
    std::vector<float> line(delay, 0.0f);
    std::size_t at = 0;
    for (std::size_t i = 0; i < frames; ++i) {
      const float echo = line[at];
      out[i] += settings.wet * echo;
      line[at] = send[i] + settings.feedback * dampLeft.process(echo);
      at = at + 1 == delay ? 0 : at + 1;
    }
    return;
  }

  // Ping-pong: the input enters the left line, whose output feeds the right line, whose
  // output feeds the left again.
  std::vector<float> left(delay, 0.0f);
  std::vector<float> right(delay, 0.0f);
  std::size_t at = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    const float echoLeft = left[at];
    const float echoRight = right[at];
    out[2 * i] += settings.wet * echoLeft;
    out[2 * i + 1] += settings.wet * echoRight;
    left[at] = send[i] + settings.feedback * dampRight.process(echoRight);
    right[at] = settings.feedback * dampLeft.process(echoLeft);
    at = at + 1 == delay ? 0 : at + 1;
  }
}

}  // namespace content
