#pragma once
// The pictures the game names (level pictures, icons, button faces), as OpenGL textures.
// Every PNG under the pictures folder is listed when the library is made, and decoded and
// uploaded the first time it is drawn, so start-up reads no pixels. A picture larger than
// kMaxPictureSide a side is skipped by its header when listed, before it is decoded (a 1 MB
// file can hold 16384x16384 pixels: a gigabyte decoded), with one log line; one that cannot
// be decoded gets one log line at its first use and draws as the plain white texture, as does
// a name that has no picture (logged once), so the element still draws in its colour.
// The UI draws pictures near their own size and takes them without mipmaps; the 3D scene
// takes them with mipmaps, made the first time it asks.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/gl/gl_handle.h"

namespace engine::gl {

inline constexpr int kMaxPictureSide = 8192;

struct Texture {
  unsigned id = 0;
  int width = 0, height = 0;
};

/// A texture and the GL object behind it, deleted with it.
struct OwnedTexture {
  GlHandle handle;
  Texture texture;
};

class PictureLibrary {
 public:
  explicit PictureLibrary(const std::filesystem::path& folder);
  PictureLibrary(const PictureLibrary&) = delete;
  PictureLibrary& operator=(const PictureLibrary&) = delete;

  /// The picture called `name` (file name without extension) with mipmaps, for the 3D
  /// scene; white when there is none.
  const Texture& get(std::string_view name);
  /// The same picture without mipmaps, for the UI.
  const Texture& ui(std::string_view name);
  const Texture& white() const { return white_.texture; }
  /// Pictures uploaded so far.
  size_t size() const;
  /// Pictures listed in the folder (uploaded or not).
  size_t known() const { return pictures_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Picture {
    std::filesystem::path file;
    OwnedTexture texture;
    bool tried = false;  // decoded (or failed to) already
    bool mipmaps = false;
  };
  const Texture& find(std::string_view name, bool mipmaps);

  std::unordered_map<std::string, Picture, Hash, std::equal_to<>> pictures_;
  std::unordered_set<std::string, Hash, std::equal_to<>> reportedMissing_;
  OwnedTexture white_;
};

/// Uploads RGBA pixels (rows from the top) as a linear-filtered, edge-clamped texture, with
/// mipmaps when asked.
OwnedTexture uploadTexture(const unsigned char* rgba, int width, int height, bool mipmaps = true);

}  // namespace engine::gl
