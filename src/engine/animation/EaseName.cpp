#include "engine/animation/EaseName.h"

#include <array>
#include <utility>

namespace engine {
namespace {

using Ease = EasingFunction::Ease;

constexpr std::array<std::pair<std::string_view, Ease>, EasingFunction::EASE_COUNT> NAMES = {{
    {"EaseInQuad", Ease::EaseInQuad},         {"EaseOutQuad", Ease::EaseOutQuad},
    {"EaseInOutQuad", Ease::EaseInOutQuad},   {"EaseInCubic", Ease::EaseInCubic},
    {"EaseOutCubic", Ease::EaseOutCubic},     {"EaseInOutCubic", Ease::EaseInOutCubic},
    {"EaseInQuart", Ease::EaseInQuart},       {"EaseOutQuart", Ease::EaseOutQuart},
    {"EaseInOutQuart", Ease::EaseInOutQuart}, {"EaseInQuint", Ease::EaseInQuint},
    {"EaseOutQuint", Ease::EaseOutQuint},     {"EaseInOutQuint", Ease::EaseInOutQuint},
    {"EaseInSine", Ease::EaseInSine},         {"EaseOutSine", Ease::EaseOutSine},
    {"EaseInOutSine", Ease::EaseInOutSine},   {"EaseInExpo", Ease::EaseInExpo},
    {"EaseOutExpo", Ease::EaseOutExpo},       {"EaseInOutExpo", Ease::EaseInOutExpo},
    {"EaseInCirc", Ease::EaseInCirc},         {"EaseOutCirc", Ease::EaseOutCirc},
    {"EaseInOutCirc", Ease::EaseInOutCirc},   {"Linear", Ease::Linear},
    {"Spring", Ease::Spring},                 {"EaseInBounce", Ease::EaseInBounce},
    {"EaseOutBounce", Ease::EaseOutBounce},   {"EaseInOutBounce", Ease::EaseInOutBounce},
    {"EaseInBack", Ease::EaseInBack},         {"EaseOutBack", Ease::EaseOutBack},
    {"EaseInOutBack", Ease::EaseInOutBack},   {"EaseInElastic", Ease::EaseInElastic},
    {"EaseOutElastic", Ease::EaseOutElastic}, {"EaseInOutElastic", Ease::EaseInOutElastic},
}};

}  // namespace

std::optional<EasingFunction::Ease> EaseFromName(std::string_view name) {
  for (const auto& [text, ease] : NAMES)
    if (text == name) return ease;
  return std::nullopt;
}

}  // namespace engine
