/*
 * Turns a buffer of float samples into a complete 16-bit WAV image in memory, then puts it on
 * disk. The input is checked first, so a rejected sound touches no file. The header and samples
 * are appended to one byte vector strictly in file order, because the small helpers only push to
 * its end. Both size fields are computed up front from the sample count, so nothing is patched
 * afterwards.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <system_error>
#include <vector>

namespace soundgen {

namespace {

// RIFF is little-endian whatever the host is, so bytes are laid out by hand.
void PutU16(std::vector<char>& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void PutU32(std::vector<char>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// Taking an array of exactly five chars makes a tag of any other length a compile error; the
// terminating zero is not written.
void PutTag(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWav(const std::filesystem::path& path, const Audio& audio, std::string& error) {
  // This check must come before the next one, which divides by the channel count.
  if (audio.channels < 1 || audio.channels > 2) {
    error = "unsupported channel count " + std::to_string(audio.channels);
    return false;
  }
  if (audio.samples.size() % static_cast<std::size_t>(audio.channels) != 0) {
    error = "sample count is not a whole number of frames";
    return false;
  }
  constexpr std::uint16_t kBits = 16;
  const auto channels = static_cast<std::uint16_t>(audio.channels);
  const std::uint16_t blockAlign = channels * (kBits / 8);
  const std::uint64_t dataBytes = static_cast<std::uint64_t>(audio.samples.size()) * 2;
  // The RIFF size field counts the 36 header bytes after itself plus the data, and that sum must
  // fit in 32 bits.
  if (dataBytes > std::numeric_limits<std::uint32_t>::max() - 36) {
    error = "sound too long for a WAV file";
    return false;
  }

  std::vector<char> bytes;
  bytes.reserve(44 + static_cast<std::size_t>(dataBytes));
  PutTag(bytes, "RIFF");
  PutU32(bytes, static_cast<std::uint32_t>(36 + dataBytes));
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  PutU32(bytes, 16);
  PutU16(bytes, 1);  // PCM
  PutU16(bytes, channels);
  PutU32(bytes, kSampleRate);
  // Bytes per second: stereo gives 44100 * 4 = 176400.
  PutU32(bytes, static_cast<std::uint32_t>(kSampleRate) * blockAlign);
  PutU16(bytes, blockAlign);
  PutU16(bytes, kBits);
  PutTag(bytes, "data");
  PutU32(bytes, static_cast<std::uint32_t>(dataBytes));
  for (float s : audio.samples) {
    // Clamping would let NaN through, and rounding NaN to an integer has no defined value, so
    // non-finite samples become silence.
    const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    // Scaling by 32767 keeps both ends symmetric: 1.0 gives 32767, -1.0 gives -32767, and 0.5
    // gives 16383.5, which rounds to 16384.
    const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
    PutU16(bytes, static_cast<std::uint16_t>(value));
  }

  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot open " + temp.string() + " for writing";
      return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes; a full disk often shows up only here.
    out.close();
    if (!out) {
      error = "write failed for " + temp.string();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = "cannot rename " + temp.string() + " to " + path.string() + ": " + ec.message();
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return false;
  }
  return true;
}

}  // namespace soundgen
