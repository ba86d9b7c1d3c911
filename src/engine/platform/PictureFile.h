#pragma once

#include <string>

#include "engine/platform/DeviceResult.h"
#include "engine/platform/Picture.h"

namespace engine {

// Writes pictures to files, for sharing and screenshots.
class PictureFile {
 public:
  static DeviceResult WritePng(const Picture& picture, const std::string& path);
  // quality: 0..100.
  static DeviceResult WriteJpeg(const Picture& picture, const std::string& path, int quality = 90);
  // Reads a picture file back (tests look at what was written).
  static Picture Read(const std::string& path, std::string* error);
};

}  // namespace engine
