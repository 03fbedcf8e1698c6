#pragma once
// The pictures the game names (level pictures, icons, button faces), as OpenGL textures.
// Every PNG under the pictures folder is loaded when the library is made; a picture that
// cannot be read is skipped with one log line. Looking up a name that has no picture logs
// once and returns the plain white texture, so the element still draws in its colour.
// A picture larger than kMaxPictureSide a side is skipped the same way, by its header,
// before it is decoded (a 1 MB file can hold 16384x16384 pixels: a gigabyte decoded).

#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine::gl {

inline constexpr int kMaxPictureSide = 8192;

struct Texture {
  unsigned id = 0;
  int width = 0, height = 0;
};

class PictureLibrary {
 public:
  explicit PictureLibrary(const std::filesystem::path& folder);
  ~PictureLibrary();
  PictureLibrary(const PictureLibrary&) = delete;
  PictureLibrary& operator=(const PictureLibrary&) = delete;

  /// The picture called `name` (file name without extension); white when there is none.
  const Texture& get(const std::string& name);
  const Texture& white() const { return white_; }
  size_t size() const { return pictures_.size(); }

 private:
  std::unordered_map<std::string, Texture> pictures_;
  std::unordered_set<std::string> reportedMissing_;
  Texture white_;
};

/// Uploads RGBA pixels (rows from the top) as a linear-filtered, edge-clamped texture.
Texture uploadTexture(const unsigned char* rgba, int width, int height);
void deleteTexture(Texture& texture);

}  // namespace engine::gl
