// The simulation's knobs: from config.json and from the headless runner's --ads.
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "platform/ads/AdsSimulation.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"

namespace eng::ads {

namespace {

// One setting as both readers see it. FromApplicationConfig and ParseOptions share these ranges,
// and both hand the option name to Apply, which picks the field by it.
struct Knob {
  const char* option;  // --ads key
  const char* config;  // key under "ads.simulation"
  double min;
  double max;
  bool whole = false;  // a whole number: no fraction is dropped silently
};

// The upper limit of seed is the largest 32-bit unsigned value, so the cast in Apply cannot
// overflow.
constexpr Knob kKnobs[] = {
    {"fill", "fill", 0.0, 1.0},
    {"latency", "latency", 0.0, 3600.0},
    {"showfail", "showFail", 0.0, 1.0},
    {"reward", "rewardSeconds", 0.0, 3600.0},
    {"seed", "seed", 0.0, 4294967295.0, true},
};

// Plain decimal only ("0.25", "5", ".5"): no sign, exponent, hex, "inf" or "nan",
// which strtod would take.
bool IsPlainDecimal(const std::string& s, bool whole) {
  bool digits = false;
  bool dot = false;
  for (const char c : s) {
    if (c >= '0' && c <= '9') digits = true;
    else if (c == '.' && !dot && !whole) dot = true;
    else return false;
  }
  // At least one digit is needed, so an empty text and a lone "." fail. "1.2.3" has already failed
  // at its second dot.
  return digits;
}

void Apply(AdsConfig& c, const std::string& option, double v) {
  if (option == "fill") c.fill = v;
  else if (option == "latency") c.latency = v;
  else if (option == "showfail") c.showFail = v;
  else if (option == "reward") c.rewardSeconds = v;
  else if (option == "seed") c.seed = static_cast<std::uint32_t>(v);
}

std::string Trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

// Fifteen significant digits print the seed limit as 4294967295; the default six would give
// 4.29497e+09 in the error message.
std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", v);
  return text;
}

std::string Range(const Knob& k) {
  return std::string(k.whole ? "a whole number" : "a number") + " from " + Num(k.min) + " to " + Num(k.max);
}

}  // namespace

AdsConfig AdsSimulation::FromApplicationConfig(AdsConfig base) {
  for (const Knob& k : kKnobs) {
    const std::string key = std::string("ads.simulation.") + k.config;
    if (!Application::HasConfig(key)) continue;
    // NAN is the fallback, so a value that cannot be read as a number fails the isfinite test
    // below and is logged like one out of range.
    const double v = Application::ConfigNumber(key, NAN);
    if (!std::isfinite(v) || v < k.min || v > k.max || (k.whole && v != std::floor(v))) {
      Log("Config: " + key + " must be " + Range(k) + "; keeping " + std::string(k.option) + " as it was");
      continue;
    }
    Apply(base, k.option, v);
  }
  return base;
}

bool AdsSimulation::ParseOptions(std::string_view text, AdsConfig& config, std::string& error) {
  // Changes go to a copy, so an error in a later item leaves the caller's config as it was.
  AdsConfig out = config;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string item = Trim(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    // Empty items are skipped, which lets "fill=1,,seed=2" and a trailing comma pass.
    if (item.empty()) continue;
    const std::size_t eq = item.find('=');
    if (eq == std::string::npos) {
      error = "--ads: '" + item + "' needs the form key=value";
      return false;
    }
    const std::string key = Trim(std::string_view(item).substr(0, eq));
    const std::string value = Trim(std::string_view(item).substr(eq + 1));
    const Knob* knob = nullptr;
    for (const Knob& k : kKnobs)
      if (key == k.option) knob = &k;
    if (!knob) {
      error = "--ads: unknown key '" + key + "' (fill, latency, showfail, reward, seed)";
      return false;
    }
    char* end = nullptr;
    const double v = std::strtod(value.c_str(), &end);
    // The text check turns away forms that strtod accepts, such as "1e3". The isfinite test still
    // matters, because a long enough run of digits overflows to infinity.
    if (!IsPlainDecimal(value, knob->whole) || end == nullptr || *end != '\0' || !std::isfinite(v) ||
        v < knob->min || v > knob->max) {
      error = "--ads: " + key + " must be " + Range(*knob);
      return false;
    }
    // A repeated key is applied again, so "fill=0,fill=1" ends with fill 1.
    Apply(out, key, v);
  }
  config = out;
  return true;
}

}  // namespace eng::ads
