#pragma once

#include <memory>

#include "platform/backend/draw_list.h"
#include "platform/ui/raw_image.h"

namespace lumen {

// A raw image that can show a captured render texture: a draw list of picture.width x
// picture.height texture pixels, stretched over the rectangle (the uvRect part of it) and
// clipped to it, tinted by the image's colour. Without a picture it is a plain raw image.
class CaptureImage : public engine::RawImage {
  public:
    std::shared_ptr<const engine::DrawList> picture;

    void AppendDraws(engine::DrawList& list, const engine::GraphicDrawArgs& args) const override;
};

}  // namespace lumen
