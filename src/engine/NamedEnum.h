#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/FieldCodec.h"

namespace engine {

// Reads an enumeration field of a scene file by the enumerator's name ("Filled") or, for
// files written by tools, by its number.
template <class E>
bool ReadNamedEnum(const nlohmann::json& v, E& out, std::initializer_list<std::pair<const char*, E>> names,
                   FieldReadContext& ctx) {
  if (v.is_number_integer()) {
    // Only the numbers of listed enumerators: users keep tables indexed by the value, which
    // any other number would read past.
    for (const auto& [name, value] : names)
      if (v.get<std::int64_t>() == static_cast<std::int64_t>(value)) {
        out = value;
        return true;
      }
  } else if (v.is_string()) {
    for (const auto& [name, value] : names)
      if (v.get<std::string>() == name) {
        out = value;
        return true;
      }
  }
  std::string expected;
  for (const auto& [name, value] : names) expected += (expected.empty() ? "" : ", ") + std::string(name);
  ctx.Fail("expected one of " + expected);
  return false;
}

// Declares the scene-file codec of an enumeration with its names:
//   ENGINE_NAMED_ENUM(ImageType, {"Simple", ImageType::Simple}, {"Filled", ImageType::Filled})
#define ENGINE_NAMED_ENUM(E, ...)                                                        \
  template <>                                                                            \
  struct FieldCodec<E> {                                                                 \
    static bool Read(const nlohmann::json& v, E& out, FieldReadContext& ctx) {           \
      return ReadNamedEnum<E>(v, out, {__VA_ARGS__}, ctx);                               \
    }                                                                                    \
    static void Copy(E& target, const E& source, const CloneMap&) { target = source; }   \
  }

}  // namespace engine
