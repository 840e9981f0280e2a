// SdlText: fonts and rendered lines of text for the SDL renderer.
//
// A line is rendered once, white, into a texture; the renderer tints it with
// the style's colour when it draws, so a colour change costs nothing. Lines
// are kept in a least-recently-used cache of bounded size, so text that
// changes every frame (a like counter) cannot grow memory without end.
// Fonts are opened per face and pixel size on first use, all sizes of a face
// from one copy of its file read into memory (FreeType reads a face's tables
// piece by piece: from a file that is a seek and a read for each).
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/render/Renderer.h"

namespace eng {

class SdlText {
 public:
  struct Line {
    SDL_Texture* texture = nullptr;  // null for an empty or unrenderable line
    int width = 0;                   // pixels
    int height = 0;
  };

  static constexpr std::size_t kDefaultCapacity = 256;

  SdlText(SDL_Renderer* renderer, std::string fontDir, std::size_t capacity = kDefaultCapacity);
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  // The line rendered at pixelSize, from the cache when it is there.
  const Line& Render(std::string_view utf8, const TextStyle& style, int pixelSize);
  // Width in pixels at pixelSize; false when no font could be opened.
  bool Measure(std::string_view utf8, const TextStyle& style, int pixelSize, int& width);
  // Distance between baselines at pixelSize; 0 when no font could be opened.
  int LineSkip(const TextStyle& style, int pixelSize);

  // Destroys every cached texture and closes every font (resize, device reset).
  void Clear();

  std::size_t size() const { return lines_.size(); }
  std::size_t capacity() const { return capacity_; }
  // How many lines were rendered rather than found in the cache.
  std::uint64_t renderCount() const { return renders_; }

 private:
  enum Face : int { kComfortaa, kComfortaaBold, kDejaVu, kDejaVuBold, kFaceCount };
  struct Entry {
    std::string key;
    Line line;
  };

  TTF_Font* Font(int face, int pixelSize, bool italic);
  // The face's file, read on first use; false (after a log line) when it cannot be.
  bool LoadFace(int face);
  // Comfortaa unless it lacks a glyph of the text, then DejaVu.
  TTF_Font* FontFor(std::string_view utf8, const TextStyle& style, int pixelSize);
  void EvictOldest();

  SDL_Renderer* renderer_;
  std::string fontDir_;
  std::size_t capacity_;
  std::map<std::tuple<int, int, bool>, TTF_Font*> fonts_;
  bool faceMissing_[kFaceCount] = {};
  // Each face's file (SDL_LoadFile), kept while the renderer lives: its fonts read from it.
  void* faceBytes_[kFaceCount] = {};
  std::size_t faceSize_[kFaceCount] = {};
  std::list<Entry> lines_;  // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  std::string key_;   // reused so a cache hit does not allocate
  std::string text_;  // NUL-terminated copy for SDL_ttf
  Line empty_;
  std::uint64_t renders_ = 0;
};

}  // namespace eng
