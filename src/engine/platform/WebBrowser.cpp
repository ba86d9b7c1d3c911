#include "engine/platform/WebBrowser.h"

#include <SDL2/SDL.h>

#include <cctype>

namespace engine {

bool WebBrowser::IsAllowedAddress(std::string_view url) {
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return false;
  std::string scheme = lower(url.substr(0, schemeEnd));
  if (scheme != "http" && scheme != "https") return false;
  // Spaces and control characters have no place in an address and could split it into
  // several arguments for whatever opens it.
  for (char c : url) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  std::string_view rest = url.substr(schemeEnd + 3);
  size_t hostEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, hostEnd);
  size_t at = authority.rfind('@');
  std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  if (size_t colon = host.rfind(':'); colon != std::string_view::npos && host.find(']') == std::string_view::npos)
    host = host.substr(0, colon);
  return !host.empty();
}

DeviceResult WebBrowser::Open(const std::string& url) {
  if (!IsAllowedAddress(url)) return DeviceResult::Failure("refused to open \"" + url + "\": not an http or https address");
  // SDL starts the desktop's opener (xdg-open) with the address as its only argument.
  if (SDL_OpenURL(url.c_str()) != 0)
    return DeviceResult::Failure("cannot open \"" + url + "\": " + SDL_GetError());
  return DeviceResult::Success();
}

}  // namespace engine
