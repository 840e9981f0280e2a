/*
 * Encodes an RGB image as PNG in memory, then saves the bytes. SDL_image writes to a custom stream
 * whose callbacks append to a string local to EncodePng. WritePng calls WriteFileAtomic only once
 * encoding has succeeded.
 */
#include "platform/render/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/services/FileSystem.h"

namespace eng {

namespace {

// An SDL stream that appends everything written to it to a string.
Sint64 StringSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); }
Sint64 StringSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  // The encoder only asks where it is; it never moves back.
  if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return StringSize(rw);
  return SDL_SetError("seek not supported");
}
size_t StringRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t StringWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
  // SDL expects the number of items written, not bytes.
  return count;
}
// Frees the stream only; the string stays with EncodePng, which still has to return it.
int StringClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

std::optional<std::string> EncodePng(const RgbImage& image) {
  // SDL gets a bare pointer and reads width * 3 bytes a row, so the buffer must match: 2 x 2
  // pixels need 12 bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
    return std::nullopt;
  // The surface borrows the image's pixels without copying them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 24, image.width * 3,
      SDL_PIXELFORMAT_RGB24);
  if (!surface) return std::nullopt;
  std::string bytes;
  SDL_RWops* rw = SDL_AllocRW();
  bool ok = false;
  if (rw) {
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = StringSize;
    rw->seek = StringSeek;
    rw->read = StringRead;
    rw->write = StringWrite;
    rw->close = StringClose;
    rw->hidden.unknown.data1 = &bytes;
    // With freedst set this closes the stream through StringClose, so rw must not be used
    // afterwards.
    ok = IMG_SavePNG_RW(surface, rw, /*freedst=*/1) == 0;
  }
  SDL_FreeSurface(surface);
  if (!ok || bytes.empty()) return std::nullopt;
  return bytes;
}

bool WritePng(const RgbImage& image, const std::string& path) {
  const std::optional<std::string> bytes = EncodePng(image);
  return bytes && WriteFileAtomic(path, *bytes);
}

}  // namespace eng
