// Pictures larger than the library takes are refused by their header, before decoding,
// with one line naming the file; the others load, each when it is first drawn.

#include "platform/gl/pictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/gl/desktop.h"
#include "tests/platform/gl/window_fixture.h"
#include "tests/support/game_process.h"

namespace window_test {
namespace {

/// A PNG signature and header chunk claiming `width` x `height`, with no pixel data.
std::string pngHeader(uint32_t width, uint32_t height) {
  std::string out = "\x89PNG\r\n\x1a\n";
  auto be32 = [&out](uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  be32(13);
  out += "IHDR";
  be32(width);
  be32(height);
  out += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
  be32(0);                                        // CRC, not checked by the header read
  return out;
}

class PicturesTest : public WindowTest {};

TEST_F(PicturesTest, APictureLargerThanTheLimitIsSkippedByItsHeaderWithOneLine) {
  testing_support::TempFolder folder;
  std::string error;
  ASSERT_TRUE(engine::gl::writePng(folder.path() + "/small.png",
                                   std::vector<uint8_t>(2 * 2 * 4, 200), 2, 2, error))
      << error;
  struct Case {
    const char* name;
    uint32_t width, height;
    bool tooLarge;
  };
  const Case cases[] = {
      {"huge", 16384, 16384, true},
      {"wide", 8193, 16, true},
      {"tall", 16, 8193, true},
      {"at_limit", 8192, 8192, false},  // passes the check; its missing pixels fail the decode
  };
  for (const Case& c : cases) {
    std::ofstream(folder.path() + "/" + c.name + ".png", std::ios::binary)
        << pngHeader(c.width, c.height);
  }
  engine::gl::PictureLibrary pictures(folder.path());
  // Pictures are decoded when first drawn: ask for each once, as a frame would.
  EXPECT_NE(pictures.ui("small").id, pictures.white().id);
  for (const Case& c : cases) EXPECT_EQ(pictures.ui(c.name).id, pictures.white().id) << c.name;
  EXPECT_EQ(pictures.size(), 1u) << "only the small picture loads";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder.path() + "/" + c.name + ".png";
    const std::string line = "pictures: " + file + " is " + std::to_string(c.width) + "x" +
                             std::to_string(c.height) + " pixels, more than 8192x8192; not loaded";
    EXPECT_EQ(logs.count(line), c.tooLarge ? 1u : 0u);
    EXPECT_EQ(logs.count("pictures: cannot read " + file), c.tooLarge ? 0u : 1u);
  }
}

TEST_F(PicturesTest, APictureIsUploadedWhenFirstDrawnAndOnlyOnce) {
  testing_support::TempFolder folder;
  std::string error;
  for (const char* name : {"red", "green", "blue"})
    ASSERT_TRUE(engine::gl::writePng(folder.path() + "/" + name + ".png",
                                     std::vector<uint8_t>(4 * 2 * 4, 90), 4, 2, error))
        << error;
  std::ofstream(folder.path() + "/broken.png", std::ios::binary) << pngHeader(4, 4);
  engine::gl::PictureLibrary pictures(folder.path());
  EXPECT_EQ(pictures.known(), 4u);
  EXPECT_EQ(pictures.size(), 0u) << "nothing is decoded before it is drawn";
  const engine::gl::Texture first = pictures.ui("green");
  EXPECT_NE(first.id, pictures.white().id);
  EXPECT_EQ(first.width, 4);
  EXPECT_EQ(first.height, 2);
  EXPECT_EQ(pictures.size(), 1u);
  // Asked again, and by the 3D scene (which adds mipmaps), it is the same texture.
  EXPECT_EQ(pictures.ui("green").id, first.id);
  EXPECT_EQ(pictures.get("green").id, first.id);
  EXPECT_EQ(pictures.size(), 1u);
  // A file that cannot be decoded is reported once, at its first use, and draws white.
  const std::string line = "pictures: cannot read " + folder.path() + "/broken.png";
  EXPECT_EQ(logs.count(line), 0u);
  EXPECT_EQ(pictures.ui("broken").id, pictures.white().id);
  EXPECT_EQ(pictures.get("broken").id, pictures.white().id);
  EXPECT_EQ(logs.count(line), 1u);
}

}  // namespace
}  // namespace window_test
