#include "engine/platform/Screen.h"

#include <cassert>

#include "engine/ScreenMetrics.h"

namespace engine {
namespace {

struct ScreenState {
  int width = Screen::REFERENCE_WIDTH;
  int height = Screen::REFERENCE_HEIGHT;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return float(ScreenMetrics::Dpi()); }

Rect Screen::safeArea() {
  return {0, 0, static_cast<float>(State().width), static_cast<float>(State().height)};
}

void Screen::SetSize(int width, int height) {
  assert(width > 0 && height > 0 && "a screen has a size");
  State().width = width;
  State().height = height;
}


}  // namespace engine
