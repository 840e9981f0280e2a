// GamePicture: the game's own picture of a frame, as the camera saves it.
//
// Only the canvas (no bars around it, no strip kept for a banner), or only an
// area of it, and drawn without the ads' screen layer: on a phone an ad view
// is never part of the game's frame. Main thread only.
#pragma once

#include <optional>

#include "platform/core/Math.h"
#include "platform/services/RgbImage.h"

namespace eng::GamePicture {

// Call before the frame to be read is drawn, so it is drawn without the ads.
void Prepare();
// The last frame's canvas, or `area` of it (reference pixels). False when
// nothing draws (tests without a renderer) or the read-back fails.
bool Read(RgbImage& out, std::optional<Rect> area = std::nullopt);
// The part of `image` inside `rect` (pixels), clipped to the image.
RgbImage Crop(const RgbImage& image, const Rect& rect);

}  // namespace eng::GamePicture
