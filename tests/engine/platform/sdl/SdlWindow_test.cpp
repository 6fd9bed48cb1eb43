#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/platform/Platform.h"

namespace {

// The platform's window offscreen, 480 x 480: the canvas is 270 wide in the middle. Events are pushed
// into SDL's queue and taken by the window's one pump, as a player's would be.
struct Pump : ::testing::Test {
  PlatformParts platform;
  void SetUp() override {
    PlatformOptions o;
    o.width = o.height = 480;
    o.offscreen = true;
    o.vsync = false;
    o.audio = false;
    platform = Platform::Open(o);
    ASSERT_TRUE(platform.window) << "no window on SDL's dummy video driver";
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what opening the window queued
    Input::Reset();
  }
  void TearDown() override { Input::Reset(); }
  // One frame's events: Input's this-frame flags start clear, then the pump runs.
  void Frame(std::vector<SDL_Event> events) {
    Input::BeginFrame();
    for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    platform.window->PumpEvents();
  }
  static SDL_Event Key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;  // touch positions are fractions of the window
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }
};

const KeyCode NONE = KeyCode::None;
std::string Named(const char* what, KeyCode k, const char* more = "") { return std::string(what) + KeyName(k) + more; }

}  // namespace

TEST_F(Pump, KeysMapThroughTheOneKeyMap) {
  // The keypad's Enter and digits and the phone's Back key included, which the game once dropped.
  struct Case {
    SDL_Keycode sym;
    KeyCode key;
  };
  const std::vector<Case> cases = {
      {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_KP_5, KeyCode::Num5}, {SDLK_AC_BACK, KeyCode::Escape},
      {SDLK_RETURN, KeyCode::Return},   {SDLK_KP_0, KeyCode::Num0}, {SDLK_z, KeyCode::Z},
      {SDLK_F11, KeyCode::F11},         {SDLK_LEFT, KeyCode::Left}, {SDLK_F13, NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.sym));
    // Without key handlers a key reaches Input directly.
    platform.window->SetListener({});
    Frame({Key(SDL_KEYDOWN, c.sym)});
    int down = 0;
    for (int k = 1; k < int(KeyCode::Count); ++k) down += Input::GetKeyDown(KeyCode(k)) ? 1 : 0;
    EXPECT_EQ(down, c.key == NONE ? 0 : 1);
    if (c.key != NONE) {
      EXPECT_TRUE(Input::GetKeyDown(c.key));
    }
    Frame({Key(SDL_KEYUP, c.sym)});
    if (c.key != NONE) {
      EXPECT_FALSE(Input::GetKey(c.key));
    }

    // With them (the app's key actions), the key goes there instead, once per press and release.
    std::vector<std::string> seen;
    Window::Listener keys;
    keys.keyDown = [&](KeyCode k, bool repeat) { seen.push_back(Named("down ", k, repeat ? " again" : "")); };
    keys.keyUp = [&](KeyCode k) { seen.push_back(Named("up ", k)); };
    platform.window->SetListener(std::move(keys));
    SDL_Event repeat = Key(SDL_KEYDOWN, c.sym);
    repeat.key.repeat = 1;
    Frame({Key(SDL_KEYDOWN, c.sym), repeat, Key(SDL_KEYUP, c.sym)});
    std::vector<std::string> expected;
    if (c.key != NONE) expected = {Named("down ", c.key), Named("down ", c.key, " again"), Named("up ", c.key)};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(c.key != NONE && Input::GetKeyDown(c.key)) << "the handlers took it";
  }
}

TEST_F(Pump, TheFirstFingerDrivesThePointerAndATapIsOnePress) {
  // SDL's emulations between touch and mouse are off: a tap is not also a synthetic click.
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
  EXPECT_NE(std::string(SDL_GetHint(SDL_HINT_ORIENTATIONS)).find("Portrait"), std::string::npos);
  int presses = 0, releases = 0;
  auto frame = [&](std::vector<SDL_Event> events) {
    Frame(std::move(events));
    presses += Input::GetPointerDown() ? 1 : 0;
    releases += Input::GetPointerUp() ? 1 : 0;
  };
  frame({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)});
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(Input::GetPointer());
  EXPECT_NEAR(Input::PointerPosition().x, 540, 3);  // canvas units, not window fractions
  EXPECT_NEAR(Input::PointerPosition().y, 480, 3);
  // A second finger, and a mouse event SDL made from the touch, change nothing.
  frame({Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f),
         Mouse(SDL_MOUSEBUTTONDOWN, 400, 400, SDL_TOUCH_MOUSEID)});
  EXPECT_EQ(presses, 1);
  EXPECT_NEAR(Input::PointerPosition().y, 480, 3);
  frame({Finger(SDL_FINGERMOTION, 7, 0.5f, 0.75f)});
  EXPECT_NEAR(Input::PointerPosition().y, 1440, 3);
  frame({Finger(SDL_FINGERUP, 8, 0.8f, 0.8f)});
  EXPECT_EQ(releases, 0) << "the second finger's lift is not the first one's";
  frame({Finger(SDL_FINGERUP, 7, 0.02f, 0.75f), Mouse(SDL_MOUSEBUTTONUP, 10, 400, SDL_TOUCH_MOUSEID)});
  EXPECT_EQ(releases, 1);
  EXPECT_FALSE(Input::GetPointer());
  EXPECT_FLOAT_EQ(Input::PointerPosition().x, 0) << "lifted over the left bar: the canvas's left edge";
  // The next tap, by any finger, is the next press.
  frame({Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f)});
  frame({Finger(SDL_FINGERUP, 9, 0.5f, 0.5f)});
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(releases, 2);
  // The mouse drives the same pointer, in canvas units.
  frame({Mouse(SDL_MOUSEBUTTONDOWN, 240, 120)});
  EXPECT_EQ(presses, 3);
  EXPECT_NEAR(Input::PointerPosition().y, 480, 3);
}

TEST_F(Pump, TextQuitAndWhetherTheGameIsInFront) {
  std::vector<std::string> seen;
  Window::Listener l;
  l.quit = [&] { seen.push_back("quit"); };
  l.inFront = [&](bool front) { seen.push_back(front ? "front" : "away"); };
  platform.window->SetListener(std::move(l));
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "é");
  Frame({text});
  EXPECT_EQ(Input::TypedText(), "é");

  // Each change is told once; the game is in front only when focused, not minimised and not away.
  struct Step {
    SDL_Event event;
    std::vector<std::string> told;
  };
  SDL_Event background{}, foreground{}, quit{};
  background.type = SDL_APP_DIDENTERBACKGROUND;
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  quit.type = SDL_QUIT;
  const std::vector<Step> steps = {
      {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {"away"}},
      {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {}},
      {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), {}},
      {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {}},  // still minimised
      {WindowEvent(SDL_WINDOWEVENT_RESTORED), {"front"}},
      {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), {"away"}},
      {WindowEvent(SDL_WINDOWEVENT_RESTORED), {"front"}},
      {background, {"away"}},
      {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {}},  // still in the background
      {foreground, {"front"}},
      {quit, {"quit"}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    seen.clear();
    Frame({steps[i].event});
    EXPECT_EQ(seen, steps[i].told) << "step " << i;
  }
  EXPECT_TRUE(platform.window->InFront());
}
