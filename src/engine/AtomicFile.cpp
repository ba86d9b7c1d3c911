#include "engine/AtomicFile.h"

#include <fstream>

namespace engine {

std::string AtomicFile::Write(const std::filesystem::path& path, std::string_view content) {
  std::error_code failure;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), failure);
  std::filesystem::path temporary = path;
  temporary += ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << content;
    file.close();
    if (!file) return "cannot write " + temporary.string();
  }
  std::filesystem::rename(temporary, path, failure);
  if (failure) return "cannot write " + path.string() + ": " + failure.message();
  return {};
}

}  // namespace engine
