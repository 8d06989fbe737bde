/*
 * Builds the whole WAV file in memory, a 44-byte header followed by the samples, and writes it out
 * in one go.
 */
#include "content/audio/WavFile.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace content {
namespace {

// WAV is little-endian whatever the machine.
void put(std::string& out, std::uint32_t value, int bytes) {
  // Lowest byte first: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool writeWav(const platform::AudioClip& clip, const std::filesystem::path& path) {
  if (clip.channels < 1 || clip.sampleRate < 1) return false;
  const std::uint32_t channels = static_cast<std::uint32_t>(clip.channels);
  const std::uint32_t rate = static_cast<std::uint32_t>(clip.sampleRate);
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.frames() * channels * 2);

  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The size counts what follows this field: the 44-byte header less its first 8 bytes, plus the
  // samples.
  put(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  put(out, 16, 4);  // size of the format chunk
  put(out, 1, 2);   // integer PCM
  put(out, channels, 2);
  put(out, rate, 4);
  put(out, rate * channels * 2, 4);  // bytes per second
  put(out, channels * 2, 2);         // bytes per frame
  put(out, 16, 2);                   // bits per sample
  out += "data";
  put(out, dataBytes, 4);
  const std::size_t count = clip.frames() * channels;
  std::size_t at = out.size();
  out.resize(at + 2 * count);
  for (std::size_t i = 0; i < count; ++i, at += 2) {
    // Going unsigned keeps the two's complement bits, so -2 becomes 0xFFFE and is stored as FE FF.
    const auto value = static_cast<std::uint16_t>(clip.samples[i]);
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>(value >> 8);
  }

  // Binary mode keeps Windows from turning each 0x0A byte into two.
  std::ofstream file(path, std::ios::binary);
  if (!file) return false;
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace content
