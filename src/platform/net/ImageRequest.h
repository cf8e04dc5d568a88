#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/net/WebRequest.h"
#include "platform/render/ImageData.h"

namespace dino {

// A GET whose body is decoded into pixels before it completes. A body that is not a PNG or JPEG, or
// that claims a size beyond the limits, fails the request.
class ImageRequest : public WebRequest {
  public:
    // Turns a body into an image; returns an empty string on success or what is wrong.
    using Decoder = std::function<std::string(std::span<const std::uint8_t> body, const ImageLimits& limits,
                                              ImageData& out)>;

    static std::shared_ptr<ImageRequest> Get(std::string url, WebRequestOptions options = {},
                                             ImageLimits limits = {});

    // Empty until the request has succeeded.
    const ImageData& image() const { return image_; }
    const ImageLimits& limits() const { return limits_; }

    // Replaces the decoder of every later request (the renderer may decode straight to a texture
    // format); an empty function restores ImageDecoder::Decode.
    static void SetDecoder(Decoder decoder);

  protected:
    std::string OnReceived() override;

  private:
    ImageRequest(std::string url, WebRequestOptions options, ImageLimits limits);

    ImageLimits limits_;
    ImageData image_;
};

}  // namespace dino
