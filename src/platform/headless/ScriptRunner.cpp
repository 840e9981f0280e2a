/*
 * Turns script text into a list of commands and plays them on a live engine, ending at the first
 * one that fails. Parse checks the form of each line up front, so a spelling mistake is reported
 * before anything is played, while missing objects and unwritable files come to light in Run.
 * Every frame Run causes, including those inside gestures, goes through one function that checks
 * for a quit, a stop signal and the frame budget. Stop signals only set a flag, which that
 * function and the end of the run look at.
 */
#include "platform/headless/ScriptRunner.h"

#include <signal.h>

#include <csignal>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "platform/loop/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/headless/GameState.h"
#include "platform/headless/InputDriver.h"
#include "platform/services/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace eng {

namespace {
// Carriage return counts as blank, so scripts with Windows line ends read the same. A string of
// blanks gives an empty one.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Marks an ended run in the same string that carries error messages; no message built in Select
// begins with this control byte, so the two cannot be confused.
const std::string kStopped = "\x01stopped";

// Picks option `index` of the drop-down list at `path` as a player would: tap
// the list open, drag it until the row is wholly in view, tap the row. Returns
// what went wrong, kStopped when the run ended on the way, or "".
std::string Select(InputDriver& input, const std::string& path, int index) {
  Engine& engine = input.engine();
  auto frame = [&] { return input.Frame(); };
  GameObject* o = engine.world().Find(path);
  if (!o) return "no active object at '" + path + "'";
  auto* dropdown = o->GetComponent<Dropdown>();
  if (!dropdown) return "'" + path + "' is not a drop-down list";
  const int count = static_cast<int>(dropdown->options().size());
  // Only the upper bound needs a test, as the parser accepts no negative index.
  if (index >= count) return "'" + path + "' has no option " + std::to_string(index) + " (" + std::to_string(count) + " options)";
  // Frames run between the steps below and may destroy objects, so the list is remembered by id
  // and looked up again instead of holding a pointer across frames.
  const std::uint64_t id = o->id();
  auto alive = [&]() -> Dropdown* {
    GameObject* g = engine.world().FindById(id);
    return g ? g->GetComponent<Dropdown>() : nullptr;
  };
  // Only Stopped is tested, because a tap at a point has no path or key that could be wrong.
  if (input.Tap(o->WorldRect().Center()) == InputDriver::Result::Stopped) return kStopped;
  Dropdown* d = alive();
  GameObject* list = d ? d->list() : nullptr;
  if (!list) return "the list of '" + path + "' did not open";
  const std::uint64_t listId = list->id();
  const std::string rowName = "Item " + std::to_string(index);
  // A drag moves the rows by at most most of the viewport, so a long list takes a few.
  for (int attempt = 0;; ++attempt) {
    // The previous pass ran frames, so the list, its content and the row are all fetched afresh.
    // The rows are looked for under the list's first child.
    list = engine.world().FindById(listId);
    GameObject* content = list && list->childCount() > 0 ? list->GetChild(0) : nullptr;
    GameObject* row = content ? content->Find(rowName) : nullptr;
    if (!row) return "the list of '" + path + "' has no row '" + rowName + "'";
    const Rect view = list->WorldRect();
    const Rect r = row->WorldRect();
    // Half a unit of slack at both edges absorbs rounding after scrolling. Only the vertical
    // extent is compared.
    if (r.y >= view.y - 0.5f && r.y + r.h <= view.y + view.h + 0.5f) {
      if (input.Tap(r.Center()) == InputDriver::Result::Stopped) return kStopped;
      break;
    }
    // Ends the loop when the row never comes into view, for instance because the list does not
    // move.
    if (attempt >= 200) return "could not scroll row " + std::to_string(index) + " of '" + path + "' into view";
    // Signed distance from the row's centre to the viewport's centre. With a view from 0 to 100
    // and a row at 300 of height 20, need is 50 - 310 = -260, which the clamp cuts to -80.
    const float need = (view.y + view.h * 0.5f) - (r.y + r.h * 0.5f);
    const float step = std::clamp(need, -view.h * 0.8f, view.h * 0.8f);
    const float x = view.x + view.w * 0.5f;
    // The drag is laid evenly about the middle, so both its ends stay inside the viewport: a step
    // of -80 in a view of 100 starts at 90 and ends at 10.
    const float from = view.y + view.h * 0.5f - step * 0.5f;
    // InputDriver::Drag would let go straight after the last move, so the parts are called one by
    // one to fit the pause in before the release.
    if (input.Press({x, from}) != InputDriver::Result::Done) return kStopped;
    if (input.MoveTo({x, from + step}) != InputDriver::Result::Done) return kStopped;
    // Held still long enough for the list to lose its speed: it does not glide on.
    for (int i = 0; i < 24; ++i)
      if (!frame()) return kStopped;
    if (input.Release({x, from + step}) != InputDriver::Result::Done) return kStopped;
  }
  d = alive();
  if (!d) return "'" + path + "' went away while choosing";
  // A tap can land without choosing anything, so the value itself is compared before success is
  // reported.
  if (d->value() != index)
    return "'" + path + "' shows option " + std::to_string(d->value()) + " after tapping row " + std::to_string(index);
  return "";
}

// Reads a finite number of zero or more that fills the whole string: reaching the end is required,
// so "12px" fails. On failure out may already have been changed.
bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  std::istringstream in(s);
  in >> out;
  return !in.fail() && in.eof() && std::isfinite(out) && out >= 0;
}
// A finite number that may be negative (distances, wheel notches).
bool ParseSigned(const std::string& s, double& out) {
  if (s.empty()) return false;
  std::istringstream in(s);
  in >> out;
  return !in.fail() && in.eof() && std::isfinite(out);
}
// The object at a slash path from a top-level object, active or not.
// The rest of `path` below `at`, through any child of each name: a scene may
// hold two top-level objects of one name (its canvas and the overlay's).
GameObject* FindBelow(GameObject* at, const std::string& path, std::size_t start) {
  // The caller passes the end of the last name plus one, so a start beyond the size means every
  // name has matched. For "Canvas/Tabs", 11 characters long, the last call gets 12. A trailing
  // slash leaves an empty name to match instead.
  if (start > path.size()) return at;
  const std::size_t end = std::min(path.find('/', start), path.size());
  const std::string name = path.substr(start, end - start);
  // A child of the right name whose branch lacks the rest of the path does not end the search; its
  // later namesakes are tried too.
  for (int i = 0; i < at->childCount(); ++i)
    if (GameObject* c = at->GetChild(i); c && c->name() == name)
      if (GameObject* hit = FindBelow(c, path, end + 1)) return hit;
  return nullptr;
}

GameObject* FindAny(World& world, const std::string& path) {
  const std::size_t end = std::min(path.find('/'), path.size());
  const std::string name = path.substr(0, end);
  // Objects of the scene come before the survivors, so a path found in both gives the scene's.
  for (const auto* roots : {&world.sceneObjects(), &world.survivors()})
    for (const auto& o : *roots)
      if (o->name() == name)
        if (GameObject* hit = FindBelow(o.get(), path, end + 1)) return hit;
  return nullptr;
}

// Describes an object and, by recursion, its whole subtree, inactive children included. Keys for
// components appear only where the object has them, whereas "children" is present even when empty.
nlohmann::json Describe(const GameObject& o, const Renderer* renderer) {
  nlohmann::json j = nlohmann::json::object();
  j["name"] = o.name();
  // Without a renderer there is no screen to map to, so the key is left out.
  if (renderer) {
    // Where it is on the screenshot (window pixels, origin top left), for layout checks.
    const Rect r = renderer->ReferenceToScreen(o.WorldRect());
    j["screenRect"] = {r.x, r.y, r.w, r.h};
  }
  j["activeSelf"] = o.activeSelf();
  j["activeInHierarchy"] = o.activeInHierarchy();
  if (const auto* img = o.GetComponent<Image>()) {
    j["image"] = {{"sprite", img->sprite ? nlohmann::json(img->sprite->path) : nlohmann::json(nullptr)},
                  {"enabled", img->enabled()}};
  }
  if (const auto* text = o.GetComponent<Text>()) j["text"] = text->shownText();
  if (const auto* button = o.GetComponent<Button>()) j["button"] = {{"interactable", button->interactable}};
  // Any control the player can press or drag (buttons, toggles, sliders, lists).
  for (const auto& c : o.components())
    if (const auto* control = dynamic_cast<const Selectable*>(c.get())) {
      // The cast matches any class derived from Selectable, and the break keeps to the first such
      // component.
      j["control"] = {{"interactable", control->interactable}, {"enabled", control->enabled()}};
      break;
    }
  if (const auto* anim = o.GetComponent<Animator>())
    j["animator"] = {{"state", anim->currentState()}, {"enabled", anim->enabled()}};
  nlohmann::json children = nlohmann::json::array();
  for (int i = 0; i < o.childCount(); ++i)
    if (const GameObject* c = o.GetChild(i)) children.push_back(Describe(*c, renderer));
  j["children"] = std::move(children);
  return j;
}
}  // namespace

std::string ScriptRunner::InspectJson(Engine& engine, const std::string& path) {
  const GameObject* o = FindAny(engine.world(), path);
  // An empty string means that no object was found; a description is at least a JSON object, so it
  // cannot be mistaken for that. Run relies on this.
  return o ? Describe(*o, engine.renderer()).dump(2) : std::string();
}

// Commands are appended to out, which is not cleared. The first bad line sets error and ends the
// parse, leaving the commands of earlier lines in out.
bool ScriptRunner::Parse(const std::string& text, const std::string& label, std::vector<ScriptCommand>& out,
                         std::string& error) {
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    const std::string line = Trim(raw);
    // Skipped lines have already been counted, so the numbers in messages match the script as an
    // editor shows it.
    if (line.empty() || line[0] == '#') continue;
    const auto space = line.find_first_of(" \t");
    // With no blank in the line, space is npos and the whole line is the word.
    const std::string word = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : Trim(line.substr(space));
    auto fail = [&](const std::string& m) {
      error = label + ":" + std::to_string(lineNo) + ": " + m;
      return false;
    };
    ScriptCommand c;
    c.line = lineNo;
    double number = 0;
    if (word == "wait") {
      // As long as the longest "frames" allows; past that the frame count would not fit.
      if (!ParseNumber(rest, number)) return fail("wait needs a number of seconds");
      // Waits are played at 24 frames a second, so ten million frames come to 416666 whole
      // seconds, the figure named in the message.
      if (number * 24.0 > 1e7) return fail("wait is limited to " + std::to_string(static_cast<int>(1e7 / 24)) + " seconds");
      c.op = ScriptCommand::Op::Wait;
      c.seconds = number;
    } else if (word == "frames") {
      // A value such as 3.0 passes as whole and 2.5 does not. The upper limit keeps the conversion
      // to int in range.
      if (!ParseNumber(rest, number) || number != std::floor(number) || number > 1e7)
        return fail("frames needs a whole number");
      c.op = ScriptCommand::Op::Frames;
      c.frames = static_cast<int>(number);
    } else if (word == "click") {
      if (rest.empty()) return fail("click needs an object path");
      c.op = ScriptCommand::Op::Click;
      c.text = rest;
    } else if (word == "select") {
      // The index is the last word; the path may hold spaces.
      const auto last = rest.find_last_of(" \t");
      if (last == std::string::npos) return fail("select needs an object path and an option index");
      // "select Canvas/My List 3" gives the path "Canvas/My List" and the index 3.
      const std::string path = Trim(rest.substr(0, last));
      if (path.empty() || !ParseNumber(rest.substr(last + 1), number) || number != std::floor(number) ||
          number > 1e6)
        return fail("select needs an object path and an option index");
      c.op = ScriptCommand::Op::Select;
      c.text = path;
      // For Select this field carries the option index, not a number of frames.
      c.frames = static_cast<int>(number);
    } else if (word == "drag" || word == "wheel") {
      // The numbers are the last words; the path may hold spaces.
      const int wanted = word == "drag" ? 2 : 1;
      std::string path = rest;
      double values[2] = {0, 0};
      bool ok = true;
      // Numbers are peeled off from the right, so the last one is read first. "drag Canvas/List 0
      // -300" stores -300 in values[1], then 0 in values[0], and leaves "Canvas/List". Running out
      // of words clears ok and ends the loop.
      for (int k = wanted - 1; k >= 0 && ok; --k) {
        const auto split = path.find_last_of(" \t");
        ok = split != std::string::npos && ParseSigned(path.substr(split + 1), values[k]) &&
             std::abs(values[k]) <= 1e5;
        if (ok) path = Trim(path.substr(0, split));
      }
      if (!ok || path.empty())
        return fail(word == "drag" ? "drag needs an object path and two distances"
                                   : "wheel needs an object path and a number of notches");
      c.op = word == "drag" ? ScriptCommand::Op::Drag : ScriptCommand::Op::Wheel;
      c.text = path;
      if (word == "drag") {
        c.dx = values[0];
        c.dy = values[1];
      } else {
        // The wheel's single number is in values[0] and travels in dy, where Run reads the
        // notches.
        c.dy = values[0];
      }
    } else if (word == "back") {
      if (!rest.empty()) return fail("back takes nothing");
      c.op = ScriptCommand::Op::Back;
    } else if (word == "key") {
      // The chord is tried out here, so Run need not deal with NoKey.
      if (rest.empty() || !KeyChordEvent(rest))
        return fail("key needs a key name (Tab, shift+Tab, Return, space, Escape, Up, Down, Left, Right, ctrl+z, ctrl+y)");
      c.op = ScriptCommand::Op::Key;
      c.text = rest;
    } else if (word == "focus") {
      if (rest == "lost") c.op = ScriptCommand::Op::FocusLost;
      else if (rest == "gained") c.op = ScriptCommand::Op::FocusGained;
      else return fail("focus needs 'lost' or 'gained'");
    } else if (word == "screenshot" || word == "state") {
      // The whole remainder is the file name, so unlike the one for inspect it may hold spaces.
      if (rest.empty()) return fail(word + " needs a file name");
      c.op = word == "state" ? ScriptCommand::Op::State : ScriptCommand::Op::Screenshot;
      c.text = rest;
    } else if (word == "inspect") {
      // The file is the last word, so an object path may hold spaces.
      const auto split = rest.find_last_of(" \t");
      if (split == std::string::npos) return fail("inspect needs an object path and a file name");
      c.op = ScriptCommand::Op::Inspect;
      // The remainder is already trimmed, so a blank inside it has text on both sides: neither the
      // path nor the file can be empty.
      c.text = Trim(rest.substr(0, split));
      c.file = rest.substr(split + 1);
    } else if (word == "quit") {
      if (!rest.empty()) return fail("quit takes nothing");
      c.op = ScriptCommand::Op::Quit;
    } else {
      return fail("unknown command '" + word + "'");
    }
    out.push_back(std::move(c));
  }
  return true;
}

bool ScriptRunner::ParseFile(const std::string& file, std::vector<ScriptCommand>& out, std::string& error) {
  // A folder, a device or a file too large is as much an error as a missing one.
  const std::optional<std::string> text = ReadFileOfKind(file, FileKind::Script);
  if (!text) {
    error = file + ": cannot read the script";
    return false;
  }
  return Parse(*text, file, out, error);
}

namespace {
// A signal handler may safely do very little; storing to a volatile sig_atomic_t is allowed, so
// the handler just records the number and the run polls it between frames.
volatile std::sig_atomic_t g_stopSignal = 0;
void OnStopSignal(int sig) { g_stopSignal = sig; }
}  // namespace

// Replaces the default action, which would kill the process at once, so that a run can finish its
// current frame and report why it ended.
void ScriptRunner::CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

int ScriptRunner::StopSignal() { return static_cast<int>(g_stopSignal); }

std::string ScriptRunner::CutShortMessage(const std::string& label, int sig) {
  return label + ": cut short by " + (sig == SIGINT ? "SIGINT" : sig == SIGTERM ? "SIGTERM" : "a signal") +
         "; the script did not finish";
}

// Plays the commands in order. A negative frameBudget means no limit. A command that cannot be
// carried out returns code 2 with its script line; running out of budget or a quit gives the
// default result, the same as reaching the end.
ScriptResult ScriptRunner::Run(Engine& engine, const std::vector<ScriptCommand>& commands, const std::string& label,
                               long long frameBudget) {
  long long framesRun = 0;
  auto frame = [&]() {
    // Tested before the frame so that nothing more runs after a quit or signal, and the quit again
    // afterwards, so that the frame that asks for it already answers false.
    if (engine.quitRequested() || StopSignal() != 0) return false;
    // With a budget of 10, ten calls run a frame and the eleventh is refused; a budget of 0 runs
    // none.
    if (frameBudget >= 0 && framesRun >= frameBudget) return false;
    engine.Frame();
    ++framesRun;
    return !engine.quitRequested();
  };
  auto where = [&](const ScriptCommand& c) { return label + ":" + std::to_string(c.line) + ": "; };
  // A stop signal ends the run early, which is no pass.
  auto ended = [&]() -> ScriptResult {
    // Follows the shell's convention for a process ended by a signal: SIGINT, 2, gives 130 and
    // SIGTERM, 15, gives 143.
    if (const int sig = StopSignal()) return {128 + sig, CutShortMessage(label, sig)};
    return {};
  };
  // The driver gets the same frame function, so frames spent in gestures count towards the budget
  // too.
  InputDriver input(engine, frame);
  // A gesture on an object: false when the run stops here, with `result` set.
  ScriptResult result;
  // The gesture has already been played when this is called, since it is an argument; only its
  // outcome is sorted here.
  auto gesture = [&](const ScriptCommand& c, const char* what, InputDriver::Result r) {
    if (r == InputDriver::Result::Done) return true;
    result = r == InputDriver::Result::NoObject
                 ? ScriptResult{2, where(c) + what + ": no active object at '" + c.text + "'"}
                 : ended();
    return false;
  };

  for (const ScriptCommand& c : commands) {
    switch (c.op) {
      case ScriptCommand::Op::Wait: {
        // Whole frames of 1/24 s, enough to cover the time asked for.
        const long long n = static_cast<long long>(std::ceil(c.seconds * 24.0 - 1e-6));
        for (long long i = 0; i < n; ++i)
          if (!frame()) return ended();
        break;
      }
      case ScriptCommand::Op::Frames:
        for (int i = 0; i < c.frames; ++i)
          if (!frame()) return ended();
        break;
      case ScriptCommand::Op::Click:
        if (!gesture(c, "click", input.TapObject(c.text))) return result;
        break;
      case ScriptCommand::Op::Select: {
        const std::string problem = Select(input, c.text, c.frames);
        // This test must come first, because the marker is not empty and would otherwise be
        // reported as a failed command.
        if (problem == kStopped) return ended();
        if (!problem.empty()) return {2, where(c) + "select: " + problem};
        break;
      }
      case ScriptCommand::Op::Drag: {
        const Vec2 by{static_cast<float>(c.dx), static_cast<float>(c.dy)};
        if (!gesture(c, "drag", input.DragObject(c.text, by))) return result;
        break;
      }
      case ScriptCommand::Op::Wheel:
        if (!gesture(c, "wheel", input.WheelObject(c.text, static_cast<float>(c.dy)))) return result;
        break;
      case ScriptCommand::Op::Back:
        if (input.Back() == InputDriver::Result::Stopped) return ended();
        break;
      case ScriptCommand::Op::Key:
        // The chord was checked when the line was read.
        if (input.Key(c.text) == InputDriver::Result::Stopped) return ended();
        break;
      case ScriptCommand::Op::FocusLost:
      case ScriptCommand::Op::FocusGained:
        if (input.Focus(c.op == ScriptCommand::Op::FocusGained) == InputDriver::Result::Stopped) return ended();
        break;
      // Takes no frame of its own, so the picture shows what the earlier commands left; a script
      // that needs a later moment has to wait first.
      case ScriptCommand::Op::Screenshot: {
        RgbImage img;
        if (!engine.renderer() || !engine.renderer()->ReadPixels(img))
          return {2, where(c) + "screenshot: nothing has been drawn"};
        if (!WritePng(img, c.text)) return {2, where(c) + "screenshot: cannot write '" + c.text + "'"};
        break;
      }
      case ScriptCommand::Op::State:
        if (!GameState::WriteFile(c.text)) return {2, where(c) + "state: cannot write '" + c.text + "'"};
        break;
      case ScriptCommand::Op::Inspect: {
        const std::string json = InspectJson(engine, c.text);
        if (json.empty()) return {2, where(c) + "inspect: no object at '" + c.text + "'"};
        if (!WriteFileAtomic(c.file, json + "\n")) return {2, where(c) + "inspect: cannot write '" + c.file + "'"};
        break;
      }
      // Leaves the remaining commands unplayed without asking the engine to quit, and still
      // reports a pending stop signal.
      case ScriptCommand::Op::Quit: return ended();
    }
  }
  // A signal may arrive after the last frame, or during a script that runs none, so even a run
  // that reached its end goes through this check.
  return ended();
}

}  // namespace eng
