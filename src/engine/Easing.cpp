#include "engine/Easing.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Every curve below is written for a change of 1 from 0 over the fraction t in [0, 1];
// Scaled() maps the result onto the tween's own start and end.
using UnitCurve = float (*)(float t);

constexpr float PI = std::numbers::pi_v<float>;
// The overshoot constant that makes Back dip and overshoot by one tenth of the change.
constexpr float BACK_OVERSHOOT = 1.70158f;
// Elastic's period of swing, as a fraction of the tween's time.
constexpr float ELASTIC_PERIOD = 0.3f;
constexpr float ELASTIC_IN_OUT_PERIOD = ELASTIC_PERIOD * 1.5f;
// Bounce's arcs are laid out in units of 1/2.75 of the tween; the gain is that span squared,
// so that the first arc rises from the start to the end in exactly one unit.
constexpr float BOUNCE_SPAN = 2.75f;
constexpr float BOUNCE_GAIN = BOUNCE_SPAN * BOUNCE_SPAN;

float InQuad(float t) { return t * t; }
float OutQuad(float t) { return -t * (t - 2.0f); }
float InOutQuad(float t) {
  t *= 2.0f;
  if (t < 1.0f) {
    return 0.5f * t * t;
  }
  t -= 1.0f;
  return -0.5f * (t * (t - 2.0f) - 1.0f);
}

float InCubic(float t) { return t * t * t; }
float OutCubic(float t) {
  t -= 1.0f;
  return t * t * t + 1.0f;
}
float InOutCubic(float t) {
  t *= 2.0f;
  if (t < 1.0f) {
    return 0.5f * t * t * t;
  }
  t -= 2.0f;
  return 0.5f * (t * t * t + 2.0f);
}

float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) {
  t -= 1.0f;
  return -(t * t * t * t - 1.0f);
}
float InOutQuart(float t) {
  t *= 2.0f;
  if (t < 1.0f) {
    return 0.5f * t * t * t * t;
  }
  t -= 2.0f;
  return -0.5f * (t * t * t * t - 2.0f);
}

float InQuint(float t) { return t * t * t * t * t; }
float OutQuint(float t) {
  t -= 1.0f;
  return t * t * t * t * t + 1.0f;
}
float InOutQuint(float t) {
  t *= 2.0f;
  if (t < 1.0f) {
    return 0.5f * t * t * t * t * t;
  }
  t -= 2.0f;
  return 0.5f * (t * t * t * t * t + 2.0f);
}

float InSine(float t) { return 1.0f - std::cos(t * PI / 2.0f); }
float OutSine(float t) { return std::sin(t * PI / 2.0f); }
float InOutSine(float t) { return -0.5f * (std::cos(PI * t) - 1.0f); }

// The exponential curves never quite reach their ends on their own (2^-10 is left over), so
// the ends are pinned exactly.
float InExpo(float t) { return t == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f)); }
float OutExpo(float t) { return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
float InOutExpo(float t) {
  if (t == 0.0f || t == 1.0f) {
    return t;
  }
  t *= 2.0f;
  if (t < 1.0f) {
    return 0.5f * std::exp2(10.0f * (t - 1.0f));
  }
  return 0.5f * (2.0f - std::exp2(-10.0f * (t - 1.0f)));
}

float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float OutCirc(float t) {
  t -= 1.0f;
  return std::sqrt(1.0f - t * t);
}
float InOutCirc(float t) {
  t *= 2.0f;
  if (t < 1.0f) {
    return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
  }
  t -= 2.0f;
  return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
}

float LinearCurve(float t) { return t; }

// A wobble that overshoots the end a few times with shrinking swings and a quickening
// rhythm, then settles on it.
float SpringCurve(float t) {
  return (std::sin(t * PI * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
         (1.0f + 1.2f * (1.0f - t));
}

// Four parabolic arcs, each touching the end, of falling height: a ball dropped onto the end.
float OutBounce(float t) {
  if (t < 1.0f / BOUNCE_SPAN) {
    return BOUNCE_GAIN * t * t;
  }
  if (t < 2.0f / BOUNCE_SPAN) {
    t -= 1.5f / BOUNCE_SPAN;
    return BOUNCE_GAIN * t * t + 0.75f;
  }
  if (t < 2.5f / BOUNCE_SPAN) {
    t -= 2.25f / BOUNCE_SPAN;
    return BOUNCE_GAIN * t * t + 0.9375f;
  }
  t -= 2.625f / BOUNCE_SPAN;
  return BOUNCE_GAIN * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
  if (t < 0.5f) {
    return 0.5f * InBounce(2.0f * t);
  }
  return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
}

float InBack(float t) { return t * t * ((BACK_OVERSHOOT + 1.0f) * t - BACK_OVERSHOOT); }
float OutBack(float t) {
  t -= 1.0f;
  return t * t * ((BACK_OVERSHOOT + 1.0f) * t + BACK_OVERSHOOT) + 1.0f;
}
float InOutBack(float t) {
  // The overshoot is widened for the halves, so that the whole curve still dips below the
  // start and passes the end by a tenth of the change, as the simple curves do.
  constexpr float s = BACK_OVERSHOOT * 1.525f;
  t *= 2.0f;
  if (t < 1.0f) {
    return 0.5f * (t * t * ((s + 1.0f) * t - s));
  }
  t -= 2.0f;
  return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

// The elastic curves swing with an amplitude of the whole change. A shift of a quarter period
// makes the growing swing of In arrive at the end exactly, and the fading swing of Out leave
// the start exactly; the other end is only approached, within 2^-10, and is pinned.
float InElastic(float t) {
  if (t == 0.0f || t == 1.0f) {
    return t;
  }
  constexpr float shift = ELASTIC_PERIOD / 4.0f;
  t -= 1.0f;
  return -(std::exp2(10.0f * t) * std::sin((t - shift) * 2.0f * PI / ELASTIC_PERIOD));
}
float OutElastic(float t) {
  if (t == 0.0f || t == 1.0f) {
    return t;
  }
  constexpr float shift = ELASTIC_PERIOD / 4.0f;
  return std::exp2(-10.0f * t) * std::sin((t - shift) * 2.0f * PI / ELASTIC_PERIOD) + 1.0f;
}
float InOutElastic(float t) {
  if (t == 0.0f || t == 1.0f) {
    return t;
  }
  constexpr float shift = ELASTIC_IN_OUT_PERIOD / 4.0f;
  t = 2.0f * t - 1.0f;
  float swing = std::sin((t - shift) * 2.0f * PI / ELASTIC_IN_OUT_PERIOD);
  if (t < 0.0f) {
    return -0.5f * std::exp2(10.0f * t) * swing;
  }
  return 0.5f * std::exp2(-10.0f * t) * swing + 1.0f;
}

template <UnitCurve CURVE>
float Scaled(float start, float end, float fraction) {
  // Written so that NaN, which fails every comparison, reads as the start.
  float t = fraction > 0.0f ? (fraction < 1.0f ? fraction : 1.0f) : 0.0f;
  return start + (end - start) * CURVE(t);
}

constexpr EasingFunction::Function FUNCTIONS[EasingFunction::EASE_COUNT] = {
    Scaled<InQuad>,     Scaled<OutQuad>,    Scaled<InOutQuad>,    Scaled<InCubic>,
    Scaled<OutCubic>,   Scaled<InOutCubic>, Scaled<InQuart>,      Scaled<OutQuart>,
    Scaled<InOutQuart>, Scaled<InQuint>,    Scaled<OutQuint>,     Scaled<InOutQuint>,
    Scaled<InSine>,     Scaled<OutSine>,    Scaled<InOutSine>,    Scaled<InExpo>,
    Scaled<OutExpo>,    Scaled<InOutExpo>,  Scaled<InCirc>,       Scaled<OutCirc>,
    Scaled<InOutCirc>,  Scaled<LinearCurve>, Scaled<SpringCurve>, Scaled<InBounce>,
    Scaled<OutBounce>,  Scaled<InOutBounce>, Scaled<InBack>,      Scaled<OutBack>,
    Scaled<InOutBack>,  Scaled<InElastic>,  Scaled<OutElastic>,   Scaled<InOutElastic>,
};

}  // namespace

EasingFunction::Function EasingFunction::GetEasingFunction(Ease ease) {
  int index = static_cast<int>(ease);
  assert(index >= 0 && index < EASE_COUNT && "not an easing curve");
  return index >= 0 && index < EASE_COUNT ? FUNCTIONS[index] : FUNCTIONS[static_cast<int>(Ease::Linear)];
}

}  // namespace engine
