/*
 * Feeds a mono send through circular delay lines and adds what comes out to the output, scaled by
 * wet. Both lines share one read and write position, which survives between calls together with
 * their contents and the damping filters.
 */
#include "content/audio/Echo.h"

#include <algorithm>

namespace content {

Echo::Echo(int channels, const EchoSettings& settings, int sampleRate)
    : channels(channels),
      settings(settings),
      dampLeft(settings.damping, sampleRate),
      dampRight(settings.damping, sampleRate) {
  // At least one sample, as add() reads left[at] before it writes there.
  const std::size_t delay =
      std::max<std::size_t>(1, static_cast<std::size_t>(settings.delaySeconds * sampleRate));
  left.assign(delay, 0.0f);
  if (channels == 2) right.assign(delay, 0.0f);
}

void Echo::add(std::span<const float> send, std::span<float> out) {
  const std::size_t delay = left.size();
  const std::size_t frames = std::min(send.size(), out.size() / static_cast<std::size_t>(channels));
  if (channels == 1) {
    for (std::size_t i = 0; i < frames; ++i) {
      const float echo = left[at];
      out[i] += settings.wet * echo;
      left[at] = send[i] + settings.feedback * dampLeft.process(echo);
      at = at + 1 == delay ? 0 : at + 1;
    }
    return;
  }
  // Ping-pong: the input enters the left line, whose output feeds the right line, whose
  // output feeds the left again.
  for (std::size_t i = 0; i < frames; ++i) {
    // Both slots are read before either is overwritten. A single 1 in send sounds left after one
    // delay at wet, then right after two at no more than wet * feedback.
    const float echoLeft = left[at];
    const float echoRight = right[at];
    out[2 * i] += settings.wet * echoLeft;
    out[2 * i + 1] += settings.wet * echoRight;
    left[at] = send[i] + settings.feedback * dampRight.process(echoRight);
    right[at] = settings.feedback * dampLeft.process(echoLeft);
    at = at + 1 == delay ? 0 : at + 1;
  }
}

void addEcho(std::span<const float> send, std::span<float> out, int channels,
             const EchoSettings& settings, int sampleRate) {
  Echo(channels, settings, sampleRate).add(send, out);
}

}  // namespace content
