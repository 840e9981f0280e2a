/*
 * Turns JSON text into a RecordValue tree for the record readers, and escapes strings for the
 * writers. Parse checks bracket depth on the raw text, runs the JSON library without exceptions,
 * then has Convert copy the result into the tree. A failure at any stage gives nothing, with a
 * reason if the caller passed somewhere to put it.
 */
#include "platform/serial/PlainRecord.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace eng {

namespace {

constexpr int kMaxDepth = 64;

bool Convert(const nlohmann::json& j, RecordValue& out, int depth) {
  // The outermost value has depth 0, so a number inside 64 nested arrays arrives with depth 64 and
  // still passes, which matches the limit in NestsTooDeep.
  if (depth > kMaxDepth) return false;
  using T = nlohmann::json::value_t;
  switch (j.type()) {
    case T::null: out.kind = RecordValue::Kind::Null; return true;
    case T::boolean:
      out.kind = RecordValue::Kind::Bool;
      out.boolean = j.get<bool>();
      return true;
    case T::number_integer:
      out.kind = RecordValue::Kind::Int;
      out.integer = j.get<std::int64_t>();
      return true;
    case T::number_unsigned: {
      const std::uint64_t u = j.get<std::uint64_t>();
      // 9223372036854775807 still becomes an Int; one more becomes a Float, so an Int field
      // rejects it instead of reading a wrapped negative number.
      if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        out.kind = RecordValue::Kind::Float;
      } else {
        out.kind = RecordValue::Kind::Int;
        out.integer = static_cast<std::int64_t>(u);
      }
      return true;
    }
    case T::number_float: out.kind = RecordValue::Kind::Float; return true;
    case T::string: out.kind = RecordValue::Kind::String; return true;
    case T::array:
      out.kind = RecordValue::Kind::Array;
      out.values.resize(j.size());
      for (std::size_t i = 0; i < j.size(); ++i)
        if (!Convert(j[i], out.values[i], depth + 1)) return false;
      return true;
    case T::object:
      out.kind = RecordValue::Kind::Object;
      out.keys.reserve(j.size());
      out.values.reserve(j.size());
      for (const auto& [key, value] : j.items()) {
        out.keys.push_back(key);
        out.values.emplace_back();
        if (!Convert(value, out.values.back(), depth + 1)) return false;
      }
      return true;
    default: return false;  // binary and discarded values never come from text
  }
}

// Counts bracket depth before handing the text to the parser, so a hostile
// file cannot make any later recursive walk run deep.
bool NestsTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string and brackets after it stay
      // uncounted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // The 65th open bracket fails. Bracket kinds are not paired here; the parser rejects
      // mismatches.
      if (++depth > kMaxDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

const RecordValue* RecordValue::Member(std::string_view key) const {
  if (kind != Kind::Object) return nullptr;
  // Runs from the last key to the first and stops cleanly on an empty object. The returned pointer
  // is into values, so it lasts only as long as this record is alive and unchanged.
  for (std::size_t i = keys.size(); i-- > 0;)
    if (keys[i] == key) return &values[i];
  return nullptr;
}

std::optional<RecordValue> RecordValue::Parse(std::string_view text, std::string* error) {
  if (NestsTooDeep(text)) {
    if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return std::nullopt;
  }
  // No exceptions: a parse failure gives a discarded value.
  const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    if (error) *error = text.empty() ? "the text is empty" : "the text is not JSON";
    return std::nullopt;
  }
  RecordValue out;
  if (!Convert(j, out, 0)) {
    if (error) *error = "the text is not plain JSON";
    return std::nullopt;
  }
  return out;
}

namespace detail {

void AppendJsonString(std::string_view s, std::string& out) {
  out += '"';
  for (const char ch : s) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the c < 0x20 test;
    // as unsigned they are copied through unchanged.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

}  // namespace detail

}  // namespace eng
