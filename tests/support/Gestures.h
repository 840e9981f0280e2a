// Gestures: the engine's input driver for tests, where a missing object fails
// the test instead of stopping a script.
//
//   eng::InputDriver input(engine);
//   testsupport::Click(input, "Canvas/Tabs/Ruj");   // a tap and its frame
//   testsupport::Key(input, "shift+Tab");            // a key and its frame
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/InputDriver.h"

namespace testsupport {

inline bool Done(eng::InputDriver::Result r, const std::string& what) {
  if (r == eng::InputDriver::Result::NoObject) ADD_FAILURE() << "no active object at '" << what << "'";
  if (r == eng::InputDriver::Result::NoKey) ADD_FAILURE() << "no key '" << what << "'";
  return r == eng::InputDriver::Result::Done;
}

// A tap at the centre of the active object at path, through real hit-testing,
// and the frame that handles it.
inline bool Click(eng::InputDriver& input, const std::string& path) { return Done(input.TapObject(path), path); }

// A key by name as the window sends it ("Tab", "shift+Tab", "ctrl+z") and its frame.
inline bool Key(eng::InputDriver& input, const std::string& chord) { return Done(input.Key(chord), chord); }

}  // namespace testsupport
