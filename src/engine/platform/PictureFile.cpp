#include "engine/platform/PictureFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace engine {
namespace {

template <class Write>
DeviceResult WriteWith(const Picture& picture, const std::string& path, Write write) {
  if (picture.empty()) return DeviceResult::Failure("no picture to write to " + path);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.pixels.data()),
                                                            picture.width, picture.height, 24, picture.width * 3,
                                                            SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) return DeviceResult::Failure(std::string("cannot prepare the picture: ") + SDL_GetError());
  int status = write(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (status != 0) return DeviceResult::Failure("cannot write " + path + ": " + IMG_GetError());
  return DeviceResult::Success();
}

}  // namespace

DeviceResult PictureFile::WritePng(const Picture& picture, const std::string& path) {
  return WriteWith(picture, path, [](SDL_Surface* s, const char* p) { return IMG_SavePNG(s, p); });
}

DeviceResult PictureFile::WriteJpeg(const Picture& picture, const std::string& path, int quality) {
  return WriteWith(picture, path, [quality](SDL_Surface* s, const char* p) { return IMG_SaveJPG(s, p, quality); });
}

Picture PictureFile::Read(const std::string& path, std::string* error) {
  Picture picture;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) {
    if (error != nullptr) *error = "cannot read " + path + ": " + IMG_GetError();
    return picture;
  }
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (rgb == nullptr) {
    if (error != nullptr) *error = std::string("cannot convert ") + path + ": " + SDL_GetError();
    return picture;
  }
  picture.width = rgb->w;
  picture.height = rgb->h;
  picture.pixels.resize(static_cast<size_t>(rgb->w) * rgb->h * 3);
  for (int y = 0; y < rgb->h; ++y)
    std::memcpy(&picture.pixels[static_cast<size_t>(y) * rgb->w * 3], static_cast<std::uint8_t*>(rgb->pixels) + y * rgb->pitch,
                static_cast<size_t>(rgb->w) * 3);
  SDL_FreeSurface(rgb);
  return picture;
}

}  // namespace engine
