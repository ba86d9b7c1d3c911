#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Display.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Screen.h"
#include "support/EngineTest.h"

namespace {

using engine::Display;

// The screen area of a window: the game's portrait screen keeps a shape between tall phones
// (9:21) and tablets (3:4); any other window shows it centred between black bars.
TEST(WindowLayoutTest, ScreenAreaLetterboxesWindowsOutsideThePortraitRange) {
  struct Case {
    const char* what;
    int width, height;
    SDL_Rect area;
  };
  const Case cases[] = {
      {"the default window", 540, 960, {0, 0, 540, 960}},
      {"full HD portrait", 1080, 1920, {0, 0, 1080, 1920}},
      {"exactly 3:4", 900, 1200, {0, 0, 900, 1200}},
      {"exactly 9:21", 900, 2100, {0, 0, 900, 2100}},
      {"a square window gets bars at the sides", 1000, 1000, {125, 0, 750, 1000}},
      {"a landscape desktop in full screen", 1920, 1080, {555, 0, 810, 1080}},
      {"a very tall window gets bars above and below", 400, 1200, {0, 133, 400, 933}},
      {"a window shrunk to nothing still has a pixel", 0, 0, {0, 0, 1, 1}},
  };
  const float narrowest = 9.f / 21.f, widest = 3.f / 4.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Rect area = Display::ScreenArea(c.width, c.height, narrowest, widest);
    EXPECT_EQ(area.x, c.area.x);
    EXPECT_EQ(area.y, c.area.y);
    EXPECT_EQ(area.w, c.area.w);
    EXPECT_EQ(area.h, c.area.h);
  }
}

// Runs a simulated frame loop: each frame takes its work time, then sleeps as the pacer says
// (rounded down to whole milliseconds when the system sleeps that coarsely); returns when each
// frame started.
std::vector<double> FrameStarts(const std::vector<double>& work, int fps, bool wholeMilliseconds) {
  engine::FramePacer pacer;
  std::vector<double> starts;
  double now = 0;
  for (double seconds : work) {
    starts.push_back(now);
    now += seconds;
    double wait = pacer.WaitAfterFrame(now, fps);
    if (wholeMilliseconds) wait = std::floor(wait * 1000) / 1000;
    now += wait;
  }
  return starts;
}

// Frames start at the target rate whatever each frame costs below it, and coarse sleeps never
// make the game run fast: after a second of frames, a second has passed.
TEST(FramePacerTest, FramesStartAtTheTargetRate) {
  struct Case {
    const char* what;
    int fps;
    double work;
    bool wholeMilliseconds;
  };
  const Case cases[] = {
      {"60 frames a second, exact sleeps", 60, 0.004, false},
      {"60 frames a second, millisecond sleeps", 60, 0.004, true},
      {"30 frames a second, millisecond sleeps", 30, 0.011, true},
      {"a minimised window at 10 frames a second", 10, 0.001, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first frame starts the schedule, so the second follows it at once.
    std::vector<double> starts =
        FrameStarts(std::vector<double>(static_cast<size_t>(c.fps) + 2, c.work), c.fps, c.wholeMilliseconds);
    EXPECT_NEAR(starts.back() - starts[1], 1.0, 0.002) << "the frame after a second of frames";
    for (size_t i = 2; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / c.fps, 0.0011);
  }
}

// A frame a little late is made up at once; a long stall (loading, a dragged window) is not:
// the frames after it keep the normal spacing instead of running back to back.
TEST(FramePacerTest, LateFramesAreCaughtUpButStallsAreNot) {
  const double period = 1.0 / 60;
  std::vector<double> slightlyLate = FrameStarts({0.004, 0.020, 0.004, 0.004}, 60, false);
  EXPECT_NEAR(slightlyLate[2], slightlyLate[1] + 0.020, 1e-9) << "no sleep after the late frame";
  EXPECT_NEAR(slightlyLate[3], slightlyLate[1] + 2 * period, 1e-9) << "back on the schedule";

  std::vector<double> stalled = FrameStarts({0.004, 0.500, 0.004, 0.004, 0.004}, 60, false);
  for (size_t i = 3; i < stalled.size(); ++i) EXPECT_NEAR(stalled[i] - stalled[i - 1], period, 1e-9);
}

TEST(FramePacerTest, NoTargetRateMeansNoSleep) {
  engine::FramePacer pacer;
  for (double now : {0.001, 0.002, 0.5})
    EXPECT_EQ(pacer.WaitAfterFrame(now, 0), 0);
  EXPECT_EQ(pacer.WaitAfterFrame(0.6, -1), 0);
}

// Records the application pause and resume as the game's components receive them.
class PauseLog : public engine::Component {
 public:
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
  std::vector<std::string> calls;
};

// Counts the keys that reach the selected object; it uses none of them, so an unused Escape
// goes on to be the back key.
class KeyLog : public engine::Component, public engine::KeyboardHandler {
 public:
  bool OnKeyDown(const engine::KeyEvent&) override {
    ++keys;
    return false;
  }
  void OnTextInput(std::string_view) override {}
  void OnTextComposition(std::string_view, int) override {}
  int keys = 0;
};

class WindowEventsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(app.OpenHeadless(&error, 54, 96)) << error;
    log = engine::GameObject::Create("Listener")->AddComponent<PauseLog>();
  }

  void Feed(Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    app.HandleEvent(e);
  }

  engine::Application app{engine};
  PauseLog* log = nullptr;
};

// Minimising or losing focus pauses the game once; it resumes only when the window is both
// shown and focused again, and repeated or unrelated window events raise nothing.
TEST_F(WindowEventsTest, MinimiseAndFocusLossPauseAndRestoreResumes) {
  struct Case {
    const char* what;
    std::vector<Uint8> events;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"minimise then restore", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, {"pause", "resume"}},
      {"focus lost then gained", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {"pause", "resume"}},
      {"minimising also loses focus; restoring alone is not enough",
       {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED},
       {"pause"}},
      {"restored and focused again",
       {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED,
        SDL_WINDOWEVENT_FOCUS_GAINED},
       {"pause", "resume"}},
      {"moving and exposing the window change nothing", {SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_EXPOSED}, {}},
      {"a window shown again after minimising", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_SHOWN}, {"pause", "resume"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Feed(SDL_WINDOWEVENT_RESTORED);
    Feed(SDL_WINDOWEVENT_FOCUS_GAINED);
    log->calls.clear();
    for (Uint8 event : c.events) Feed(event);
    EXPECT_EQ(log->calls, c.calls);
    EXPECT_EQ(engine.applicationPaused(), !c.calls.empty() && c.calls.back() == "pause");
  }
}

// A held key repeats. Editing keys go on repeating, but the back key acts once per press, so
// that holding Escape does not close one screen after another.
TEST_F(WindowEventsTest, TheBackKeyActsOncePerPressWhileEditingKeysRepeat) {
  struct Case {
    const char* what;
    SDL_Keycode key;
    bool repeat;
    int backs;
    int keys;
  };
  const Case cases[] = {
      {"a press of Escape", SDLK_ESCAPE, false, 1, 1},
      {"a held Escape repeating", SDLK_ESCAPE, true, 0, 0},
      {"a held back key repeating", SDLK_AC_BACK, true, 0, 0},
      {"a held Backspace repeating", SDLK_BACKSPACE, true, 0, 1},
  };
  int backs = 0;
  app.events().backKey.AddListener([&backs] { ++backs; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    backs = 0;
    engine::GameObject* field = engine::GameObject::Create("Field");
    auto* keys = field->AddComponent<KeyLog>();
    app.events().SetSelected(field);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = c.key;
    e.key.repeat = c.repeat ? 1 : 0;
    app.HandleEvent(e);
    Step();
    EXPECT_EQ(keys->keys, c.keys);
    EXPECT_EQ(backs, c.backs);
    app.events().SetSelected(nullptr);
    engine::GameObject::Destroy(field);
  }
}

SDL_Event F11(bool repeat) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F11;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// The game's window as SDL's dummy video driver opens it: portrait 540×960, resizable, and the
// screen is the whole window; a resize letterboxes the screen when the shape is off. F11 switches to full screen, where the landscape desktop shows
// the portrait screen at full height between bars; holding the key does not switch back and
// forth, and pressing it again leaves full screen.
TEST(GameWindowTest, OpensPortraitAndF11SwitchesFullScreen) {
  engine::Engine engine;
  engine::Application app{engine};
  std::string error;
  ASSERT_TRUE(app.OpenWindow(engine::WindowOptions{}, &error)) << error;
  SDL_Window* window = app.display()->window();
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE, 0u);
  EXPECT_FALSE(app.display()->fullscreen());
  EXPECT_EQ(engine::Screen::width(), 540);
  EXPECT_EQ(engine::Screen::height(), 960);

  // A square window, once its resize arrives, shows the screen at 3:4 in the middle.
  SDL_SetWindowSize(window, 800, 800);
  for (SDL_Event e; SDL_PollEvent(&e) != 0;) app.HandleEvent(e);
  EXPECT_EQ(engine::Screen::width(), 600);
  EXPECT_EQ(engine::Screen::height(), 800);
  EXPECT_EQ(app.display()->viewport().x, 100);

  app.HandleEvent(F11(false));
  ASSERT_TRUE(app.display()->fullscreen());
  SDL_GetWindowSize(window, &w, &h);
  ASSERT_GT(w, h) << "the dummy driver's desktop is landscape";
  const SDL_Rect& area = app.display()->viewport();
  EXPECT_EQ(area.h, h);
  EXPECT_EQ(area.w, h * 3 / 4);
  EXPECT_EQ(area.x, (w - area.w) / 2);
  EXPECT_EQ(engine::Screen::width(), area.w);
  EXPECT_EQ(engine::Screen::height(), area.h);

  app.HandleEvent(F11(true));
  EXPECT_TRUE(app.display()->fullscreen()) << "a held key repeats; it must not switch back";
  app.HandleEvent(F11(false));
  EXPECT_FALSE(app.display()->fullscreen());
}

}  // namespace
