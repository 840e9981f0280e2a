// Readable names for parameterised widget tests: CTest lists each case by its
// name and printed value instead of a dump of the parameter's bytes.
#pragma once

#include <cctype>
#include <cstddef>
#include <string>

namespace uitest {

// "3_a_b_bold_b_c" for case 3 described as "a<b>bold</b>c": the index keeps
// names unique, the rest says which case it is.
inline std::string ParamName(std::size_t index, const std::string& description) {
  std::string out = std::to_string(index);
  bool gap = true;
  for (unsigned char ch : description) {
    if (std::isalnum(ch)) {
      if (gap) out += '_';
      out += static_cast<char>(ch);
      gap = false;
    } else {
      gap = true;
    }
    if (out.size() >= 48) break;
  }
  return out;
}

}  // namespace uitest
