// Gestures: the engine's input driver for tests, where a missing object fails
// the test instead of stopping a script.
//
//   eng::InputDriver input(engine);
//   testsupport::Click(input, "Canvas/Tabs/Ruj");   // a tap and its frame
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/InputDriver.h"

namespace testsupport {

inline bool Done(eng::InputDriver::Result r, const std::string& path) {
  if (r == eng::InputDriver::Result::NoObject) ADD_FAILURE() << "no active object at '" << path << "'";
  return r == eng::InputDriver::Result::Done;
}

// A tap at the centre of the active object at path, through real hit-testing,
// and the frame that handles it.
inline bool Click(eng::InputDriver& input, const std::string& path) { return Done(input.TapObject(path), path); }

}  // namespace testsupport
