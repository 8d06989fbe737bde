/*
 * Writes clips to WAV files in the temporary folder and reads the raw bytes back, so the header
 * and samples are checked without a WAV reader. A base fixture gives each test its own path and
 * removes the file afterwards; a derived one adds channel, rate and length parameters for the
 * header test. The remaining tests cover the scaling of samples and the cases where writing must
 * report failure.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/audio/Mastering.h"
#include "content/audio/WavFile.h"

namespace {

class WavFile : public testing::Test {
 protected:
  // Removing a path that does not exist is no error, so tests that write nothing need no special
  // case.
  void TearDown() override { std::filesystem::remove(path); }

  std::vector<unsigned char> written() const {
    std::ifstream file(path, std::ios::binary);
    // Stream buffer iterators take every byte as it is, whereas formatted reading would skip
    // whitespace bytes.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path path = std::filesystem::temp_directory_path() / fileName();

 private:
  // One file per test, so tests running side by side never share one.
  static std::string fileName() {
    // The path is set while the fixture is constructed, when GoogleTest already knows the current
    // test.
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("gin-audio-") + test->test_suite_name() + "-" + test->name();
    // Parameterized tests have slashes in their names, such as Table/WavFormat, which would be
    // taken for folders.
    std::replace(name.begin(), name.end(), '/', '-');
    return name + ".wav";
  }
};

// Reads from the highest byte down: 44 AC 00 00 in hex becomes 0xAC44, which is 44100. A read past
// the end throws. The size may be at most 4.
std::uint32_t readLittle(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = (value << 8) | bytes.at(at + static_cast<std::size_t>(i));
  return value;
}

// The iterators are not bounds-checked, so the file's size must be asserted before calling this.
std::string readTag(const std::vector<unsigned char>& bytes, std::size_t at) {
  return {bytes.begin() + static_cast<std::ptrdiff_t>(at),
          bytes.begin() + static_cast<std::ptrdiff_t>(at + 4)};
}

struct FormatCase {
  int channels;
  int sampleRate;
  std::size_t frames;
};

// Takes the parameter through the interface class because WavFile already is a Test, and stays
// usable with plain TEST_F.
class WavFormat : public WavFile, public testing::WithParamInterface<FormatCase> {};

TEST_P(WavFormat, HeaderDescribesSixteenBitPcmOfTheClip) {
  const auto [channels, rate, frames] = GetParam();
  platform::AudioClip clip{
      .name = "x",
      .sampleRate = rate,
      .channels = channels,
      .samples = std::vector<std::int16_t>(frames * static_cast<std::size_t>(channels), 8192)};
  ASSERT_TRUE(content::writeWav(clip, path));
  const auto bytes = written();
  const std::uint32_t data =
      static_cast<std::uint32_t>(frames * static_cast<std::size_t>(channels) * 2);
  // Three stereo frames are 12 bytes of data, so the file has 56 bytes and the RIFF size is 48,
  // which leaves out the first 8 bytes.
  ASSERT_EQ(bytes.size(), 44u + data);
  EXPECT_EQ(readTag(bytes, 0), "RIFF");
  EXPECT_EQ(readLittle(bytes, 4, 4), 36u + data);
  EXPECT_EQ(readTag(bytes, 8), "WAVE");
  EXPECT_EQ(readTag(bytes, 12), "fmt ");
  EXPECT_EQ(readLittle(bytes, 16, 4), 16u);
  EXPECT_EQ(readLittle(bytes, 20, 2), 1u);  // integer PCM
  EXPECT_EQ(readLittle(bytes, 22, 2), static_cast<std::uint32_t>(channels));
  EXPECT_EQ(readLittle(bytes, 24, 4), static_cast<std::uint32_t>(rate));
  // Bytes per second: 44100 Hz in stereo gives 176400.
  EXPECT_EQ(readLittle(bytes, 28, 4), static_cast<std::uint32_t>(rate * channels * 2));
  EXPECT_EQ(readLittle(bytes, 32, 2), static_cast<std::uint32_t>(channels * 2));
  EXPECT_EQ(readLittle(bytes, 34, 2), 16u);
  EXPECT_EQ(readTag(bytes, 36), "data");
  EXPECT_EQ(readLittle(bytes, 40, 4), data);
}

// The case with no frames must still give a valid file of just the 44 header bytes.
INSTANTIATE_TEST_SUITE_P(Table, WavFormat,
                         testing::Values(FormatCase{1, 44100, 5}, FormatCase{2, 44100, 3},
                                         FormatCase{2, 22050, 1000}, FormatCase{1, 8000, 0}));

// The clip is made from float samples, which are scaled to 16 bits and clamped on the way.
TEST_F(WavFile, StoresSamplesInOrderScaledAndClamped) {
  const float levels[] = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f, 0.25f};
  const platform::AudioClip clip = content::makeClip("x", levels, 2, 44100);
  ASSERT_TRUE(content::writeWav(clip, path));
  const auto bytes = written();
  ASSERT_EQ(bytes.size(), 44u + 16u);
  // The scale is 32767: 0.5 gives 16383.5, rounded to 16384, and 0.25 gives 8191.75, rounded to
  // 8192. Clamping is symmetric, so -32768 never appears.
  const std::int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767, -32767, 8192};
  // The cast brings the sign back: -16384 is read as 49152.
  for (std::size_t i = 0; i < 8; ++i)
    EXPECT_EQ(static_cast<std::int16_t>(readLittle(bytes, 44 + 2 * i, 2)), expected[i]) << i;
}

TEST_F(WavFile, ReportsAFileThatCannotBeWritten) {
  const platform::AudioClip clip{.name = "x", .samples = {0}};
  EXPECT_FALSE(content::writeWav(clip, path.parent_path() / "no-such-folder-for-gin" / "x.wav"));
}

TEST_F(WavFile, RefusesAClipWithoutChannels) {
  const platform::AudioClip clip{.name = "x", .channels = 0, .samples = {0}};
  EXPECT_FALSE(content::writeWav(clip, path));
  // Refusing must also leave no empty file behind.
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
