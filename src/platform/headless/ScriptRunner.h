// ScriptRunner: drives the real game from a script of inputs, one command a line.
//
//   wait SECONDS        run frames until that much game time has passed
//   frames N            run N frames
//   click PATH          press and release at the centre of the active object at PATH
//   select PATH INDEX   open the drop-down list at PATH, scroll it until option
//                       INDEX shows and tap that row
//   drag PATH DX DY     press at the centre of the active object at PATH, move
//                       the finger by DX, DY canvas units over six frames and
//                       let go at once (a list may glide on, as after a flick)
//   wheel PATH NOTCHES  turn the mouse wheel over the centre of the active
//                       object at PATH (NOTCHES > 0: away from the player)
//   back                the device's back key
//   key NAME            a key press as the window sends it: Tab, shift+Tab,
//                       Return, space, Escape (the back key), Up, Down, Left,
//                       Right, ctrl+z, ctrl+y
//   focus lost|gained   the window loses or gains focus
//   screenshot FILE     the last drawn frame as PNG
//   state FILE          the game-wide state as JSON
//   inspect PATH FILE   JSON of the object at PATH (active or not) and its
//                       subtree: active flags, image sprite and enabled flag,
//                       text, button interactable, animator state
//   quit                stop here
// Blank lines and lines starting with '#' are skipped. A syntax error, a
// click, drag or wheel on a missing or inactive object, or a selection that cannot be made
// stops the run with a message naming the script line (exit status 2).
#pragma once

#include <string>
#include <vector>

namespace eng {

class Engine;

struct ScriptCommand {
  enum class Op { Wait, Frames, Click, Select, Drag, Wheel, Back, Key, FocusLost, FocusGained, Screenshot, State, Inspect, Quit };
  Op op = Op::Frames;
  double seconds = 0.0;
  int frames = 0;  // also the option of a select
  double dx = 0.0;   // drag: the finger's move; wheel: notches in dy
  double dy = 0.0;
  std::string text;  // path or file name
  std::string file;  // inspect: the output file
  int line = 0;
};

struct ScriptResult {
  int exitCode = 0;
  std::string message;  // what went wrong, for stderr
};

class ScriptRunner {
 public:
  // Parses a whole script; on a syntax error returns false and sets error.
  static bool Parse(const std::string& text, const std::string& label, std::vector<ScriptCommand>& out,
                    std::string& error);
  static bool ParseFile(const std::string& file, std::vector<ScriptCommand>& out, std::string& error);

  // Runs the commands; frameBudget < 0 means no limit.
  // The object at `path` as inspect writes it; "" when there is none.
  static std::string InspectJson(Engine& engine, const std::string& path);

  // A SIGTERM or SIGINT stops the run at the next frame with exit status
  // 128 + the signal and CutShortMessage.
  static ScriptResult Run(Engine& engine, const std::vector<ScriptCommand>& commands, const std::string& label,
                          long long frameBudget = -1);

  // Catches SIGTERM and SIGINT for the headless runs (the handler only notes
  // the signal); StopSignal is the one caught, 0 when none.
  static void CatchStopSignals();
  static int StopSignal();
  static std::string CutShortMessage(const std::string& label, int sig);
};

}  // namespace eng
