#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioOptions.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Display.h"
#include "engine/platform/FramePacer.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

class AudioSystem;

class Engine;

// The frame loop around the engine: it opens the display, turns the platform's events into
// input for the event system, steps the engine, draws every frame and presents it.
//
// Windowed, frames follow real time and are capped at the target frame rate (also under
// vsync, so that a game asking for 30 frames gets 30). Minimising the window or losing focus
// raises the application pause; restoring and regaining focus raise the resume. F11 toggles
// full screen; Escape is the device back key.
//
// Headless, frames are stepped at a fixed frame time into an off-screen 1080×1920 picture,
// drawn exactly as on screen, for tests and screenshots.
class Application {
 public:
  explicit Application(Engine& engine);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Opens the window and runs until the game quits or the window is closed; returns the
  // process exit code (non-zero when the window cannot open).
  int RunWindowed(const WindowOptions& options);
  // Opens the window (when no display is open) without running the loop, for code that steps
  // and presents frames itself.
  bool OpenWindow(const WindowOptions& options, std::string* error);
  // Opens the off-screen display (when none is open) and steps the given frames.
  bool RunHeadless(int frames, double frameSeconds);
  bool OpenHeadless(std::string* error, int width = 1080, int height = 1920);

  // Ends the loop at the end of the frame (the game's quit).
  void Quit();

  // Handles one platform event: window events raise the application pause and resume, input
  // events reach the event system. The frame loop feeds every polled event here.
  void HandleEvent(const SDL_Event& e);

  Display* display() const { return display_.get(); }
  // The game's audio, started with the display: the sound device for a window, the silent
  // backend off screen. None when the display is not open yet or another audio system was
  // made first (tests make their own).
  AudioSystem* audio() const { return audio_.get(); }
  EventSystem& events() { return *events_; }
  SceneRenderer& sceneRenderer() { return renderer_; }
  // The last error of opening the display.
  const std::string& error() const { return error_; }

 private:
  void StartAudio(AudioBackend backend);
  void PollEvents();
  void HandleWindowEvent(const SDL_WindowEvent& e);
  void UpdatePause();
  void Draw();

  Engine& engine_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<AudioSystem> audio_;
  SceneRenderer renderer_;
  FramePacer pacer_;
  int pollHook_ = 0;
  int drawHook_ = 0;
  bool closeRequested_ = false;
  bool minimized_ = false;
  bool focused_ = true;
  Vec2 mousePosition_;
  std::string error_;
};

}  // namespace engine
