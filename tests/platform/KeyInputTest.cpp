// [Platform][Keys] key presses as the window and the headless runner send
// them: chord names, one press a frame per handler, and the runner's key line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/loop/Engine.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"
#include "platform/headless/InputDriver.h"
#include "platform/headless/ScriptRunner.h"

namespace {

using eng::Input;
using eng::InputEvent;
using eng::Key;

// Checks key presses from their text form to the code that handles them. KeyChordEvent turns a
// chord name into an input event, InputDriver::Key plays such a chord through an engine frame, and
// ScriptRunner::Parse accepts the same names in script lines. Within the frame, handlers either
// look at a press or consume it.
TEST(KeyChords, NamesBecomeTheEventsTheWindowSends) {
  struct Case {
    const char* name;
    Key key;
    std::uint8_t mods;
  } cases[] = {
      {"Tab", Key::Tab, eng::kNoMods},          {"shift+Tab", Key::Tab, eng::kShift},
      {"Return", Key::Return, eng::kNoMods},    {"enter", Key::Return, eng::kNoMods},
      {"space", Key::Space, eng::kNoMods},      {"Up", Key::Up, eng::kNoMods},
      {"down", Key::Down, eng::kNoMods},        {"Left", Key::Left, eng::kNoMods},
      {"RIGHT", Key::Right, eng::kNoMods},      {"ctrl+z", Key::Z, eng::kCtrl},
      {"ctrl+Y", Key::Y, eng::kCtrl},           {"ctrl+shift+z", Key::Z, eng::kCtrl | eng::kShift},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The result may hold no event, so it is asserted before it is dereferenced. Names match in
    // any letter case, as "enter" and "RIGHT" show.
    const auto e = eng::KeyChordEvent(c.name);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, InputEvent::Type::KeyDown);
    EXPECT_EQ(e->key, c.key);
    EXPECT_EQ(e->mods, c.mods);
  }
  const auto escape = eng::KeyChordEvent("Escape");
  ASSERT_TRUE(escape);
  EXPECT_EQ(escape->type, InputEvent::Type::Back) << "Escape is the back key";
  // Refused here are unknown keys, a modifier with no key after it, an unsupported modifier, a
  // longer word that starts with a key name, and a modifier alone.
  for (const char* bad : {"", "F13", "ctrl+", "alt+z", "tabs", "shift"}) EXPECT_FALSE(eng::KeyChordEvent(bad)) << bad;
}

TEST(KeyInput, APressLastsOneFrameAndGoesToTheFirstTaker) {
  eng::Engine engine(std::make_unique<eng::VirtualClock>());
  bool ctrlZ = false, plainZ = false, first = false, second = false;
  // The hand-off runs right after the frame's input, where behaviours would read it.
  eng::MainThread::Post([&] {
    // Both looks come before the first ConsumeKey, because a consumed press is gone for later
    // callers, as the second ConsumeKey shows.
    ctrlZ = Input::GetKeyDown(Key::Z, eng::kCtrl);
    plainZ = Input::GetKeyDown(Key::Z);
    first = Input::ConsumeKey(Key::Z, eng::kCtrl);
    second = Input::ConsumeKey(Key::Z, eng::kCtrl);
  });
  // Key runs the frame before it returns, so the posted action has already filled the locals it
  // captured by reference.
  ASSERT_EQ(eng::InputDriver(engine).Key("ctrl+z"), eng::InputDriver::Result::Done);
  EXPECT_TRUE(ctrlZ);
  EXPECT_FALSE(plainZ) << "a chord matches only its own modifiers";
  EXPECT_TRUE(first);
  EXPECT_FALSE(second) << "one handler takes the press";
  EXPECT_FALSE(Input::GetKeyDown(Key::Z, eng::kCtrl)) << "the press ends with its frame";
}

TEST(KeyInput, TheRunnerParsesKeyLines) {
  std::vector<eng::ScriptCommand> out;
  std::string error;
  ASSERT_TRUE(eng::ScriptRunner::Parse("key Tab\nkey shift+Tab\nkey ctrl+z\nkey Escape\n", "s", out, error)) << error;
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].op, eng::ScriptCommand::Op::Key);
  EXPECT_EQ(out[1].text, "shift+Tab");
  out.clear();
  EXPECT_FALSE(eng::ScriptRunner::Parse("frames 1\nkey Hyper\n", "s.txt", out, error));
  // rfind with position 0 tests for a prefix. The message starts with the source name given to
  // Parse and a line number counted from 1: "key Hyper" is the second line, hence "s.txt:2:".
  EXPECT_EQ(error.rfind("s.txt:2: key needs a key name", 0), 0u) << error;
  EXPECT_FALSE(eng::ScriptRunner::Parse("key\n", "s.txt", out, error));
}

}  // namespace
