#include "platform/gl/pictures.h"

#include "platform/gl/gl_api.h"
#include <stb/stb_image.h>

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "platform/core/log.h"

namespace engine::gl {

Texture uploadTexture(const unsigned char* rgba, int width, int height) {
  Texture t{0, width, height};
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenerateMipmap(GL_TEXTURE_2D);
  return t;
}

void deleteTexture(Texture& texture) {
  if (texture.id) glDeleteTextures(1, &texture.id);
  texture = {};
}

PictureLibrary::PictureLibrary(const std::filesystem::path& folder) {
  const unsigned char whitePixel[4] = {255, 255, 255, 255};
  white_ = uploadTexture(whitePixel, 1, 1);
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // Stepped with increment(ec): the range-for's ++ would throw on a folder that fails
  // midway.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError) && it->path().extension() == ".png")
      files.push_back(it->path());
  }
  if (ec) log::warning(fmt::format("pictures: cannot list {}: {}", folder.string(), ec.message()));
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    int w = 0, h = 0, channels = 0;
    // The size from the header first: decoding takes four bytes a pixel whatever the file's.
    if (stbi_info(file.string().c_str(), &w, &h, &channels) &&
        (w > kMaxPictureSide || h > kMaxPictureSide)) {
      log::warning(fmt::format("pictures: {} is {}x{} pixels, more than {}x{}; not loaded",
                               file.string(), w, h, kMaxPictureSide, kMaxPictureSide));
      continue;
    }
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
      log::warning(
          fmt::format("pictures: cannot read {}: {}", file.string(), stbi_failure_reason()));
      continue;
    }
    pictures_[file.stem().string()] = uploadTexture(pixels, w, h);
    stbi_image_free(pixels);
  }
}

PictureLibrary::~PictureLibrary() {
  for (auto& [name, t] : pictures_) deleteTexture(t);
  deleteTexture(white_);
}

const Texture& PictureLibrary::get(const std::string& name) {
  if (name.empty()) return white_;
  auto it = pictures_.find(name);
  if (it != pictures_.end()) return it->second;
  if (reportedMissing_.insert(name).second)
    log::warning(fmt::format("pictures: no picture called \"{}\"; drawn as a plain colour", name));
  return white_;
}

}  // namespace engine::gl
