/*
 * Lists a folder's PNG files by name and turns each into a texture when it is first asked for. The
 * constructor fills pictures_, and get() and ui() both go through find(), which decodes, uploads
 * and remembers the outcome. Both share one texture per picture and differ only in whether they
 * ask for mipmaps. Where there is nothing to show, find() hands back the 1 x 1 white texture, so
 * callers need no null check.
 */
#include "platform/gl/pictures.h"

#include <stb/stb_image.h>
#include "platform/gl/gl_api.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/core/log.h"

namespace engine::gl {

namespace {
// The filter changes together with the levels: a mipmap filter on a texture that has only level 0
// would leave it incomplete, and it could not be sampled properly.
void addMipmaps(unsigned id) {
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glGenerateMipmap(GL_TEXTURE_2D);
}
}  // namespace

OwnedTexture uploadTexture(const unsigned char* rgba, int width, int height, bool mipmaps) {
  OwnedTexture t{GlHandle::create(GlHandle::Kind::Texture), {}};
  t.texture = {t.handle.id(), width, height};
  glBindTexture(GL_TEXTURE_2D, t.handle.id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (mipmaps) addMipmaps(t.handle.id());
  return t;
}

PictureLibrary::PictureLibrary(const std::filesystem::path& folder) {
  const unsigned char whitePixel[4] = {255, 255, 255, 255};
  white_ = uploadTexture(whitePixel, 1, 1, false);
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // Stepped with increment(ec): the range-for's ++ would throw on a folder that fails
  // midway.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    // A file whose type cannot be read counts as not regular and is skipped; the listing goes on.
    std::error_code typeError;
    if (it->is_regular_file(typeError) && it->path().extension() == ".png")
      files.push_back(it->path());
  }
  if (ec) log::warning(fmt::format("pictures: cannot list {}: {}", folder.string(), ec.message()));
  // Directory order is unspecified; sorting gives the log lines below a steady order.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    int w = 0, h = 0, channels = 0;
    // The size from the header: decoding takes four bytes a pixel whatever the file's.
    if (stbi_info(file.string().c_str(), &w, &h, &channels) &&
        (w > kMaxPictureSide || h > kMaxPictureSide)) {
      log::warning(fmt::format("pictures: {} is {}x{} pixels, more than {}x{}; not loaded",
                               file.string(), w, h, kMaxPictureSide, kMaxPictureSide));
      continue;
    }
    // A file whose header stbi_info cannot read is listed too; find() reports it if it is ever
    // drawn.
    pictures_[file.stem().string()].file = file;
  }
}

size_t PictureLibrary::size() const {
  return static_cast<size_t>(std::count_if(pictures_.begin(), pictures_.end(), [](const auto& p) {
    return p.second.texture.handle.id() != 0;
  }));
}

const Texture& PictureLibrary::get(std::string_view name) { return find(name, true); }
const Texture& PictureLibrary::ui(std::string_view name) { return find(name, false); }

const Texture& PictureLibrary::find(std::string_view name, bool mipmaps) {
  if (name.empty()) return white_.texture;
  auto it = pictures_.find(name);
  if (it == pictures_.end()) {
    if (reportedMissing_.insert(std::string(name)).second)
      log::warning(
          fmt::format("pictures: no picture called \"{}\"; drawn as a plain colour", name));
    return white_.texture;
  }
  Picture& p = it->second;
  if (!p.tried) {
    // Set before decoding, so a file that fails is logged once and later calls fall through to the
    // white texture below without reading it again.
    p.tried = true;
    int w = 0, h = 0, channels = 0;
    // The last argument asks stb for RGBA whatever the file holds, which is what uploadTexture()
    // takes.
    unsigned char* pixels = stbi_load(p.file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
      log::warning(
          fmt::format("pictures: cannot read {}: {}", p.file.string(), stbi_failure_reason()));
      return white_.texture;
    }
    p.texture = uploadTexture(pixels, w, h, mipmaps);
    p.mipmaps = mipmaps;
    stbi_image_free(pixels);
  }
  if (!p.texture.handle) return white_.texture;
  // A picture first drawn by the UI gets its mipmaps here when the scene asks; they stay, so the
  // UI then draws the same mipmapped texture.
  if (mipmaps && !p.mipmaps) {
    addMipmaps(p.texture.handle.id());
    p.mipmaps = true;
  }
  return p.texture.texture;
}

}  // namespace engine::gl
