#include "core/DefaultComponents.h"

#include <cassert>
#include <map>

namespace Tovenik {
namespace {

// Ordered by the bytes of the type name, which is the attachment order.
std::map<std::string, DefaultComponents::Factory, std::less<>>& Registered() {
  static std::map<std::string, DefaultComponents::Factory, std::less<>> registered;
  return registered;
}

}  // namespace

void DefaultComponents::Register(std::string typeName, Factory factory) {
  assert(factory && "a default component needs a factory");
  [[maybe_unused]] bool added = Registered().emplace(std::move(typeName), std::move(factory)).second;
  assert(added && "a default component is registered once");
}

void DefaultComponents::Unregister(std::string_view typeName) {
  auto it = Registered().find(typeName);
  if (it != Registered().end()) Registered().erase(it);
}

std::vector<DefaultComponents::Entry> DefaultComponents::Entries() {
  return {Registered().begin(), Registered().end()};
}

}  // namespace Tovenik
