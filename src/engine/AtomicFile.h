#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes whole files for tools that produce assets. The content goes to a file beside the
// target first and is renamed over it, so that a failed or interrupted run never leaves half
// a file for a reader to take as complete.
class AtomicFile {
 public:
  AtomicFile() = delete;

  // Writes `content` to `path`, creating its folders. Empty on success, else what failed.
  static std::string Write(const std::filesystem::path& path, std::string_view content);
};

}  // namespace engine
