/*
 * Checks writePng from outside: stb_image, a separate decoder built into this test by the macro
 * below, must read back the very pixels written, and bad paths, sizes or buffers must give a
 * failed result whose message holds the path. Each test has its own temporary folder, made before
 * it and removed after it.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/software/Png.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace platform {

namespace {

class PngTest : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests running in parallel from deleting each other's
    // files.
    folder = std::filesystem::temp_directory_path() /
             ("gin-png-" + std::to_string(::getpid()) + "-" +
              testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path folder;
};

}  // namespace

TEST_F(PngTest, WrittenPixelsReadBackUnchanged) {
  // Unequal sides would reveal swapped dimensions. The casts wrap modulo 256: x * y reaches 36 *
  // 18 = 648, stored as 136, while alpha runs from 255 down to 201.
  Picture picture("gradient", 37, 19);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      std::uint8_t* p = picture.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(x * 7);
      p[1] = static_cast<std::uint8_t>(y * 13);
      p[2] = static_cast<std::uint8_t>(x * y);
      p[3] = static_cast<std::uint8_t>(255 - x - y);
    }
  }
  const std::string path = (folder / "frame.png").string();
  const PngResult result = writePng(path, picture);
  ASSERT_TRUE(result.ok) << result.message;

  int width = 0;
  int height = 0;
  int channels = 0;
  // The final 4 asks for RGBA output whatever the file holds; channels still reports the file's
  // own count, so checking it proves alpha was stored.
  stbi_uc* read = stbi_load(path.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(read, nullptr) << stbi_failure_reason();
  EXPECT_EQ(width, picture.width);
  EXPECT_EQ(height, picture.height);
  EXPECT_EQ(channels, 4);
  const std::vector<std::uint8_t> pixels(read, read + picture.rgba.size());
  stbi_image_free(read);
  EXPECT_EQ(pixels, picture.rgba);
}

TEST_F(PngTest, FailuresSayWhyAndNameTheFile) {
  const Picture picture("small", 2, 2);
  struct Case {
    std::string path;
    int width;
    int height;
    std::size_t bytes;
  };
  const std::string missingFolder = (folder / "no such folder" / "x.png").string();
  const std::string isAFolder = folder.string();
  const std::string good = (folder / "x.png").string();
  // A 2x2 picture needs 2 * 2 * 4 = 16 bytes, so 15 is one short. 100000 x 100000 would need
  // 40,000,000,000 bytes, more than 32 bits can hold.
  for (const Case& c :
       {Case{missingFolder, 2, 2, 16}, Case{isAFolder, 2, 2, 16}, Case{good, 2, 2, 15},
        Case{good, 0, 2, 0}, Case{good, -3, 2, 16}, Case{good, 100000, 100000, 16}}) {
    const PngResult result =
        writePng(c.path, c.width, c.height, std::span(picture.rgba.data(), c.bytes));
    EXPECT_FALSE(result.ok) << c.path << " " << c.width << "x" << c.height;
    EXPECT_NE(result.message.find(c.path), std::string::npos) << result.message;
  }
  // Four of the cases used this writable path, and none may leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(good));
}

}  // namespace platform
