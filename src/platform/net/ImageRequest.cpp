/*
 * Adds a decoding step to a download: the received body goes through a replaceable decoder in
 * OnReceived, and any error text it returns fails the request.
 */
#include "platform/net/ImageRequest.h"

#include "platform/render/ImageDecoder.h"

namespace dino {

namespace {

ImageRequest::Decoder& CurrentDecoder() {
    static ImageRequest::Decoder decoder = &ImageDecoder::Decode;
    return decoder;
}

}  // namespace

ImageRequest::ImageRequest(std::string url, WebRequestOptions options, ImageLimits limits)
    : WebRequest(std::move(url), options), limits_(limits) {}

std::shared_ptr<ImageRequest> ImageRequest::Get(std::string url, WebRequestOptions options,
                                                ImageLimits limits) {
    // The constructor is private, which std::make_shared could not call.
    std::shared_ptr<ImageRequest> request(new ImageRequest(std::move(url), options, limits));
    Queue(request);
    return request;
}

void ImageRequest::SetDecoder(Decoder decoder) {
    CurrentDecoder() = decoder ? std::move(decoder) : Decoder(&ImageDecoder::Decode);
}

std::string ImageRequest::OnReceived() {
    // Looked up on arrival, so a decoder set mid-download already applies.
    return CurrentDecoder()(bytes(), limits_, image_);
}

}  // namespace dino
