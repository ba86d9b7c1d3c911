#include "engine/platform/PictureFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine {
namespace {

// A picture of four flat quarters (red, green, blue, white), so that both a lossless and a
// lossy file can be checked pixel by pixel and any mix-up of rows, columns or channels shows.
Picture Quarters(int width, int height) {
  Picture picture{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 3)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int quarter = (y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1);
      static constexpr std::uint8_t COLOURS[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
      std::uint8_t* p = &picture.pixels[(static_cast<size_t>(y) * width + x) * 3];
      for (int c = 0; c < 3; ++c) p[c] = COLOURS[quarter][c];
    }
  return picture;
}

class PictureFileTest : public ::testing::Test {
 protected:
  PictureFileTest() { std::filesystem::create_directories(folder); }
  std::string folder = std::string(EGO_TEST_OUTPUT_DIR) + "/picture-file";
};

TEST_F(PictureFileTest, WrittenPicturesReadBackAsTheyWere) {
  struct Case {
    const char* name;
    DeviceResult (*write)(const Picture&, const std::string&);
    int tolerance;
  };
  const Case cases[] = {
      {"quarters.png", [](const Picture& p, const std::string& path) { return PictureFile::WritePng(p, path); }, 0},
      {"quarters.jpg", [](const Picture& p, const std::string& path) { return PictureFile::WriteJpeg(p, path, 95); }, 24},
  };
  // An odd width makes every row's length a non-multiple of four bytes.
  const Picture original = Quarters(33, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = folder + "/" + c.name;
    DeviceResult written = c.write(original, path);
    ASSERT_TRUE(written) << written.error;
    std::string error;
    Picture back = PictureFile::Read(path, &error);
    ASSERT_EQ(back.width, original.width) << error;
    ASSERT_EQ(back.height, original.height);
    // Lossy files blur the borders between quarters; the middle of each quarter stays true.
    for (int y : {4, 15})
      for (int x : {6, 26})
        for (int channel = 0; channel < 3; ++channel)
          EXPECT_NEAR(back.At(x, y)[channel], original.At(x, y)[channel], c.tolerance) << x << "," << y;
  }
}

TEST_F(PictureFileTest, FailuresSayWhatFailed) {
  DeviceResult empty = PictureFile::WritePng(Picture{}, folder + "/empty.png");
  EXPECT_FALSE(empty);
  EXPECT_NE(empty.error.find("empty.png"), std::string::npos) << empty.error;

  std::string unwritable = folder + "/no-such-folder/shot.jpg";
  DeviceResult missingFolder = PictureFile::WriteJpeg(Quarters(4, 4), unwritable);
  EXPECT_FALSE(missingFolder);
  EXPECT_NE(missingFolder.error.find(unwritable), std::string::npos) << missingFolder.error;

  std::string error;
  Picture none = PictureFile::Read(folder + "/never-written.png", &error);
  EXPECT_TRUE(none.empty());
  EXPECT_NE(error.find("never-written.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
