#include "engine/platform/Application.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Wheel notches become this many pixels of scrolling.
constexpr float WHEEL_PIXELS = 60;
constexpr int MINIMIZED_FRAME_RATE = 10;

int FingerId(SDL_FingerID id) { return static_cast<int>(id & 0x7fffffff); }

}  // namespace

Application::Application(Engine& engine) : engine_(engine) {
  // Events are read before the event system handles them, in the same frame-begin step.
  pollHook_ = engine_.AddFrameBeginHook([this] { PollEvents(); });
  events_ = std::make_unique<EventSystem>(engine_);
  drawHook_ = engine_.AddRenderHook([this] { Draw(); });
}

Application::~Application() {
  engine_.RemoveHook(pollHook_);
  engine_.RemoveHook(drawHook_);
  audio_.reset();
  events_.reset();
  display_.reset();
}

void Application::Quit() { engine_.RequestQuit(); }

void Application::Draw() {
  if (!display_ || minimized_) return;
  display_->BeginFrame(SceneRenderer::Background());
  renderer_.Render(display_->renderer(), display_->drawnPicture());
}

bool Application::OpenHeadless(std::string* error, int width, int height) {
  if (display_) return true;
  display_ = Display::OpenHeadless(width, height, &error_);
  if (!display_) {
    if (error != nullptr) *error = error_;
    Log::Error("Application: ", error_);
    return false;
  }
  StartAudio(AudioBackend::Silent);
  return true;
}

void Application::StartAudio(AudioBackend backend) {
  if (AudioSystem::Exists()) return;
  AudioOptions options;
  options.backend = backend;
  audio_ = std::make_unique<AudioSystem>(options);
}

bool Application::RunHeadless(int frames, double frameSeconds) {
  if (!OpenHeadless(nullptr)) return false;
  for (int i = 0; i < frames && !engine_.quitRequested(); ++i) engine_.Step(frameSeconds);
  return true;
}

bool Application::OpenWindow(const WindowOptions& options, std::string* error) {
  if (display_) return true;
  display_ = Display::OpenWindow(options, &error_);
  if (!display_) {
    if (error != nullptr) *error = error_;
    Log::Error("Application: ", error_);
    return false;
  }
  StartAudio(AudioBackend::Automatic);
  return true;
}

int Application::RunWindowed(const WindowOptions& options) {
  if (!OpenWindow(options, nullptr)) return 1;
  events_->SetTextInputService([this](bool active, Rect caret) {
    if (!active) {
      SDL_StopTextInput();
      return;
    }
    SDL_Rect r = display_->ScreenToWindowRect(caret);
    SDL_SetTextInputRect(&r);
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
  });
  SDL_StopTextInput();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!engine_.quitRequested() && !closeRequested_) {
    Uint64 start = SDL_GetPerformanceCounter();
    double delta = static_cast<double>(start - last) / frequency;
    last = start;
    engine_.Step(delta);
    if (!minimized_) display_->Present();
    // A minimised window only keeps the clock and the store going, a few times a second.
    int fps = minimized_ ? MINIMIZED_FRAME_RATE : Time::targetFrameRate();
    double now = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
    double wait = pacer_.WaitAfterFrame(now, fps);
    if (wait >= 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
  }
  events_->SetTextInputService(nullptr);
  return 0;
}

void Application::UpdatePause() {
  bool paused = minimized_ || !focused_;
  if (paused != engine_.applicationPaused()) engine_.RaiseApplicationPause(paused);
}

void Application::HandleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: display_->UpdateLayout(); break;
    case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: minimized_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    default: return;
  }
  UpdatePause();
}

void Application::PollEvents() {
  if (!display_ || display_->headless()) return;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) HandleEvent(e);
}

void Application::HandleEvent(const SDL_Event& e) {
  if (!display_) return;
  switch (e.type) {
    case SDL_QUIT: closeRequested_ = true; break;
    case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
    case SDL_KEYDOWN: {
      SDL_Keycode key = e.key.keysym.sym;
      // The function keys (full screen and other shortcuts) and the back key act once per
      // press. A held key repeats, and a held Escape would otherwise end an edit and then close
      // one screen after another.
      bool oncePerPress = (key >= SDLK_F1 && key <= SDLK_F12) || key == SDLK_ESCAPE || key == SDLK_AC_BACK;
      if (oncePerPress && e.key.repeat != 0) break;
      if (key == SDLK_F11) display_->ToggleFullscreen();
      else events_->QueueKey({key, e.key.keysym.mod});
      break;
    }
    case SDL_AUDIODEVICEADDED:
    case SDL_AUDIODEVICEREMOVED:
      if (AudioSystem::Exists()) AudioSystem::Current().HandleEvent(e);
      break;
    case SDL_TEXTINPUT: events_->QueueText(e.text.text); break;
    case SDL_TEXTEDITING: events_->QueueComposition(e.edit.text, e.edit.start); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; SDL's mouse copies of them would count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mousePosition_ = display_->WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      if (e.type == SDL_MOUSEBUTTONDOWN) events_->QueuePointerDown(PointerEvent::MOUSE, mousePosition_);
      else events_->QueuePointerUp(PointerEvent::MOUSE, mousePosition_);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      mousePosition_ = display_->WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      events_->QueuePointerMove(PointerEvent::MOUSE, mousePosition_);
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      events_->QueueScroll(mousePosition_, {e.wheel.preciseX * WHEEL_PIXELS, e.wheel.preciseY * WHEEL_PIXELS});
      break;
    case SDL_FINGERDOWN:
      events_->QueuePointerDown(FingerId(e.tfinger.fingerId), display_->NormalizedToScreen(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      events_->QueuePointerMove(FingerId(e.tfinger.fingerId), display_->NormalizedToScreen(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      events_->QueuePointerUp(FingerId(e.tfinger.fingerId), display_->NormalizedToScreen(e.tfinger.x, e.tfinger.y));
      break;
    default: break;
  }
}

}  // namespace engine
