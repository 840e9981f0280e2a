/*
 * Turns text, a style and a pixel size into a texture or its measurements through SDL_ttf. On a
 * cache miss Render asks FontFor for a face, Font opens it over bytes that LoadFace read, and the
 * new line goes to the front of the list. The font table and the line cache are both bounded, so
 * what they hand out is short-lived: a font pointer may be closed by the next Font call, and a
 * line reference lasts until its entry is evicted or Clear runs.
 */
#include "platform/desktop/SdlText.h"

#include <limits>

#include "platform/services/Log.h"

namespace eng {

namespace {
// Indexed by the Face enum, so both must keep the same order.
const char* const kFaceFiles[] = {"Comfortaa-Regular.ttf", "Comfortaa-Bold.ttf", "DejaVuSans.ttf",
                                  "DejaVuSans-Bold.ttf"};

// A handful of sizes is normal; more means sizes are animating, so start over.
constexpr std::size_t kMaxFonts = 32;

// Next code point of UTF-8 text; malformed bytes come out as U+FFFD, one byte each.
Uint32 NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  Uint32 cp = 0;
  if ((b0 & 0xE0) == 0xC0) extra = 1, cp = b0 & 0x1F;
  else if ((b0 & 0xF0) == 0xE0) extra = 2, cp = b0 & 0x0F;
  else if ((b0 & 0xF8) == 0xF0) extra = 3, cp = b0 & 0x07;
  else return 0xFFFD;
  // E2 82 AC starts as 2, becomes 0x82, then 0x20AC. A byte that is no continuation is left unread
  // and starts the next code point.
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}
}  // namespace

// Capacity is at least 1: with 0, Render's eviction loop would reach for the back of an empty
// list.
SdlText::SdlText(SDL_Renderer* renderer, std::string fontDir, std::size_t capacity)
    : renderer_(renderer), fontDir_(std::move(fontDir)), capacity_(capacity > 0 ? capacity : 1) {
  key_.reserve(256);
  text_.reserve(256);
  index_.reserve(capacity_ * 2);
}

SdlText::~SdlText() {
  // Fonts close first, because they still read from the face bytes freed below.
  Clear();
  for (void*& bytes : faceBytes_) {
    SDL_free(bytes);
    bytes = nullptr;
  }
}

// Keeps the face bytes and the missing marks, so fonts reopen without another file read and a face
// that failed stays refused.
void SdlText::Clear() {
  for (Entry& e : lines_)
    if (e.line.texture) SDL_DestroyTexture(e.line.texture);
  lines_.clear();
  index_.clear();
  for (auto& [k, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
}

TTF_Font* SdlText::Font(int face, int pixelSize, bool italic) {
  if (face < 0 || face >= kFaceCount || faceMissing_[face]) return nullptr;
  const auto key = std::make_tuple(face, pixelSize, italic);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (fonts_.size() >= kMaxFonts) {
    for (auto& [k, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
  }
  TTF_Font* font = nullptr;
  if (LoadFace(face)) {
    // The stream reads our bytes without copying them. The 1 below hands SDL_ttf the stream to
    // close, not the bytes.
    SDL_RWops* rw = SDL_RWFromConstMem(faceBytes_[face], static_cast<int>(faceSize_[face]));
    font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  }
  if (!font) {
    const std::string file = fontDir_ + "/" + kFaceFiles[face];
    // Said once per face: a missing font would otherwise be reported every frame.
    Log("Text: cannot open font " + file + ": " + TTF_GetError());
    faceMissing_[face] = true;
    return nullptr;
  }
  if (italic) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
  fonts_.emplace(key, font);
  return font;
}

bool SdlText::LoadFace(int face) {
  if (faceBytes_[face]) return true;
  const std::string file = fontDir_ + "/" + kFaceFiles[face];
  std::size_t size = 0;
  void* bytes = SDL_LoadFile(file.c_str(), &size);
  if (!bytes) return false;
  // SDL's memory streams count in ints.
  if (size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    SDL_free(bytes);
    // Gives Font's log line a reason, since TTF_GetError reads SDL's error string.
    SDL_SetError("not a font file");
    return false;
  }
  faceBytes_[face] = bytes;
  faceSize_[face] = size;
  return true;
}

// One face serves the whole line, so a single missing glyph moves all of it to the fallback. ASCII
// is taken as covered without asking.
TTF_Font* SdlText::FontFor(std::string_view utf8, const TextStyle& style, int pixelSize) {
  TTF_Font* main = Font(style.bold ? kComfortaaBold : kComfortaa, pixelSize, style.italic);
  bool covered = main != nullptr;
  for (std::size_t i = 0; covered && i < utf8.size();) {
    const Uint32 cp = NextCodePoint(utf8, i);
    if (cp >= 0x80 && !TTF_GlyphIsProvided32(main, cp)) covered = false;
  }
  if (covered) return main;
  TTF_Font* fallback = Font(style.bold ? kDejaVuBold : kDejaVu, pixelSize, style.italic);
  if (fallback) return fallback;
  // Opening the fallback may have emptied the font table, closing `main`: ask again.
  return Font(style.bold ? kComfortaaBold : kComfortaa, pixelSize, style.italic);
}

void SdlText::EvictOldest() {
  Entry& last = lines_.back();
  if (last.line.texture) SDL_DestroyTexture(last.line.texture);
  // Erase from the index before the pop, which destroys the key being looked up.
  index_.erase(last.key);
  lines_.pop_back();
}

const SdlText::Line& SdlText::Render(std::string_view utf8, const TextStyle& style, int pixelSize) {
  if (utf8.empty() || pixelSize <= 0) return empty_;
  // Regular upright "Hi" at 12 gives "rn12", a newline, then "Hi". The newline keeps size 1 with
  // text "2x" apart from size 12 with text "x".
  key_.clear();
  key_ += style.bold ? 'b' : 'r';
  key_ += style.italic ? 'i' : 'n';
  key_ += std::to_string(pixelSize);
  key_ += '\n';
  key_ += utf8;
  if (auto it = index_.find(key_); it != index_.end()) {
    // Splicing relinks the node without invalidating iterators, so the index entry stays good.
    lines_.splice(lines_.begin(), lines_, it->second);
    return it->second->line;
  }

  Line line;
  if (TTF_Font* font = FontFor(utf8, style, pixelSize)) {
    text_.assign(utf8);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text_.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface) {
      line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      if (line.texture) {
        SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
        line.width = surface->w;
        line.height = surface->h;
      }
      SDL_FreeSurface(surface);
    }
    // A failed line is cached too (null texture), so it is not retried every frame.
    if (!line.texture) Log("Text: cannot render a line of " + std::to_string(utf8.size()) + " bytes: " + SDL_GetError());
  }
  ++renders_;
  while (lines_.size() >= capacity_) EvictOldest();
  // Room was made beforehand, so the new line cannot be the one evicted and the returned reference
  // is valid.
  lines_.push_front(Entry{key_, line});
  index_.emplace(key_, lines_.begin());
  return lines_.front().line;
}

// Empty text succeeds with width 0, but only once a font has opened. Nothing measured here is
// cached.
bool SdlText::Measure(std::string_view utf8, const TextStyle& style, int pixelSize, int& width) {
  width = 0;
  if (pixelSize <= 0) return false;
  TTF_Font* font = FontFor(utf8, style, pixelSize);
  if (!font) return false;
  if (utf8.empty()) return true;
  text_.assign(utf8);
  int h = 0;
  return TTF_SizeUTF8(font, text_.c_str(), &width, &h) == 0;
}

// Takes no text, so the spacing is the main face's even for lines FontFor would send to the
// fallback.
int SdlText::LineSkip(const TextStyle& style, int pixelSize) {
  if (pixelSize <= 0) return 0;
  TTF_Font* font = Font(style.bold ? kComfortaaBold : kComfortaa, pixelSize, style.italic);
  if (!font) font = Font(style.bold ? kDejaVuBold : kDejaVu, pixelSize, style.italic);
  return font ? TTF_FontLineSkip(font) : 0;
}

}  // namespace eng
