#include "platform/render/Texture.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/log/Log.h"
#include "platform/render/ImageDecodeQueue.h"
#include "platform/render/ImageDecoder.h"
#include "platform/render/RenderDevice.h"

namespace dino {

namespace {

uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// Bilinear filtering blends a visible edge pixel with its fully transparent neighbours, whose colour
// is usually black in exported art: a dark fringe. The GPU copy gives each transparent pixel the
// colour of an opaque neighbour (alpha stays 0), which removes the fringe and changes nothing else.
// In place: only transparent pixels are written and only opaque ones are read from.
void BleedEdges(std::vector<uint8_t>& px, int w, int h) {
    auto at = [&](int x, int y) { return (static_cast<size_t>(y) * w + x) * 4; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = at(x, y);
            if (px[i + 3] != 0) continue;
            const int dx[] = {-1, 1, 0, 0}, dy[] = {0, 0, -1, 1};
            for (int k = 0; k < 4; ++k) {
                int nx = x + dx[k], ny = y + dy[k];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                size_t j = at(nx, ny);
                if (px[j + 3] == 0) continue;
                std::copy_n(&px[j], 3, &px[i]);
                break;
            }
        }
}

constexpr ImageLimits kLimits{Texture::kMaxSide, Texture::kMaxSide,
                              std::int64_t{Texture::kMaxSide} * Texture::kMaxSide};

bool AllOpaque(const std::vector<uint8_t>& rgba) {
    for (size_t a = 3; a < rgba.size(); a += 4)
        if (rgba[a] != 255) return false;
    return !rgba.empty();
}

// The colour every pixel has, when they all have the same one and it is opaque.
std::optional<Color> FlatColour(const std::vector<uint8_t>& rgba, bool opaque) {
    if (!opaque) return std::nullopt;
    for (size_t i = 4; i < rgba.size(); ++i)
        if (rgba[i] != rgba[i % 4]) return std::nullopt;
    return Color::FromRGBA8(rgba[0], rgba[1], rgba[2], rgba[3]);
}

std::atomic<bool> gDecodeAtLoad{true};

// The textures with a GPU copy. Main thread only, as binding is. Never destroyed: static textures
// (White) are let go after any function-local static would be.
std::unordered_set<const Texture*>& Uploaded() {
    static auto* uploaded = new std::unordered_set<const Texture*>;
    return *uploaded;
}

// Pictures are big, short-lived buffers: under glibc's sliding mmap threshold a freed one raises the
// threshold and the next ones come from the heap, which keeps the memory after they are freed. A
// fixed threshold maps and unmaps each. Set before the first decode, wherever it runs.
void FixMmapThreshold() {
    [[maybe_unused]] static const bool fixed = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width),
      height_(height),
      rgba_(std::move(rgba)),
      opaque_(AllOpaque(rgba_)),
      flatColour_(FlatColour(rgba_, opaque_)) {}

Texture::Texture(int width, int height, std::shared_ptr<const std::vector<uint8_t>> file)
    : width_(width), height_(height), file_(std::move(file)) {}

Texture::~Texture() {
    ReleaseGpu();
}

std::shared_ptr<Texture> Texture::FromBytes(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.empty()) {
        error = "empty file";
        return nullptr;
    }
    // The decoder reads the claimed size from the header and refuses it before any pixel is
    // allocated: a tiny file claiming a huge picture would otherwise cost gigabytes.
    if (!ImageDecoder::ReadHeader(bytes)) {
        error = "not a readable PNG or JPEG image (no PNG or JPEG header with a size)";
        return nullptr;
    }
    ImageData image;
    if (std::string problem = ImageDecoder::Decode(bytes, kLimits, image); !problem.empty()) {
        error = std::move(problem);
        return nullptr;
    }
    return std::make_shared<Texture>(image.width, image.height, std::move(image.rgba));
}

std::shared_ptr<Texture> Texture::DecodeInBackground(std::vector<uint8_t> bytes, std::string& error) {
    if (bytes.empty()) {
        error = "empty file";
        return nullptr;
    }
    const auto header = ImageDecoder::ReadHeader(bytes);
    if (!header) {
        error = "not a readable PNG or JPEG image (no PNG or JPEG header with a size)";
        return nullptr;
    }
    if (std::string problem = ImageDecoder::Check(bytes, kLimits); !problem.empty()) {
        error = std::move(problem);
        return nullptr;
    }
    auto file = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    std::shared_ptr<Texture> texture(
        new Texture(static_cast<int>(header->width), static_cast<int>(header->height), file));
    if (!decodeAtLoad()) return texture;
    auto task = std::make_shared<DecodeTask>([file] {
        Decoded d;
        ImageData image;
        d.error = ImageDecoder::Decode(*file, kLimits, image);
        if (d.error.empty()) {
            d.opaque = AllOpaque(image.rgba);
            d.flatColour = FlatColour(image.rgba, d.opaque);
            BleedEdges(image.rgba, image.width, image.height);
            d.upload = std::move(image.rgba);
        }
        return d;
    });
    texture->pending_ = task->work.get_future().share();
    texture->task_ = task;
    ImageDecodeQueue::Post([task] { task->Run(); });
    return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        rgba.size() != static_cast<size_t>(width) * height * 4)
        return nullptr;
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::Solid(Color c, int width, int height) {
    std::vector<uint8_t> px(static_cast<size_t>(std::max(width, 1)) * std::max(height, 1) * 4);
    const uint8_t v[4] = {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
    for (size_t i = 0; i < px.size(); ++i) px[i] = v[i % 4];
    return std::make_shared<Texture>(std::max(width, 1), std::max(height, 1), std::move(px));
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = Solid(Color::White());
    return white;
}

void Texture::SetDecodeAtLoad(bool atLoad) {
    gDecodeAtLoad = atLoad;
}

bool Texture::decodeAtLoad() {
    return gDecodeAtLoad;
}

void Texture::Settle() const {
    if (!pending_.valid()) return;
    // Rather than wait for a worker to come to it, the main thread decodes a picture not yet begun.
    if (auto task = task_.lock()) task->Run();
    Decoded d = pending_.get();
    pending_ = {};
    if (!d.error.empty()) {
        // The header was fine but the stream is not: nothing to decode again, draw nothing.
        Log::Error("texture '" + path() + "' cannot be decoded: " + d.error + "; it is drawn clear");
        rgba_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
        return;
    }
    upload_ = std::move(d.upload);
    opaque_ = d.opaque;
    flatColour_ = d.flatColour;
}

std::vector<uint8_t> Texture::DecodeFile() const {
    FixMmapThreshold();
    ImageData image;
    if (std::string problem = ImageDecoder::Decode(*file_, kLimits, image); !problem.empty()) {
        Log::Error("texture '" + path() + "' cannot be decoded: " + problem +
                   "; it is drawn and reads clear");
        rgba_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
        return {};
    }
    // A picture decoded at its first use learns here whether it needs blending.
    opaque_ = AllOpaque(image.rgba);
    flatColour_ = FlatColour(image.rgba, opaque_);
    return std::move(image.rgba);
}

const std::vector<uint8_t>& Texture::pixels() const {
    Settle();
    if (rgba_.empty() && file_)
        if (std::vector<uint8_t> px = DecodeFile(); !px.empty()) rgba_ = std::move(px);
    return rgba_;
}

void Texture::DropPending() {
    if (auto task = task_.lock()) task->claimed = true;
    task_.reset();
    pending_ = {};
}

void Texture::TrimWhileUnused() {
    if (!file_) return;  // pixels made in code are all there is
    DropPending();
    upload_ = {};
    rgba_ = {};
}

size_t Texture::memoryBytes() const {
    const size_t picture = static_cast<size_t>(width_) * height_ * 4;
    return (file_ ? file_->size() : 0) + rgba_.size() + upload_.size() + (pending_.valid() ? picture : 0) +
           (gpu_ ? picture : 0);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const uint8_t* p = &pixels()[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::FromRGBA8(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Error("Texture::SetPixels on '" + path() + "': " + std::to_string(rgba.size()) +
                   " bytes do not make a " + std::to_string(width) + "x" + std::to_string(height) +
                   " RGBA picture (4 bytes a pixel); the pixels are unchanged");
        return;
    }
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    upload_ = {};
    file_.reset();
    DropPending();
    opaque_ = AllOpaque(rgba_);
    flatColour_ = FlatColour(rgba_, opaque_);
    ++version_;
}

void Texture::ReleaseGpu() const {
    // A renderer that is gone took its textures with it; only a live one's copy is ours to free.
    if (gpu_ && RenderDevice::IsAlive(gpuDevice_)) SDL_DestroyTexture(gpu_);
    if (gpu_) Uploaded().erase(this);
    gpu_ = nullptr;
    gpuDevice_ = 0;
}

size_t Texture::ReleaseGpuCopiesNotBoundSinceLastCall() {
    std::vector<const Texture*> idle;
    for (const Texture* t : Uploaded()) {
        if (!t->boundSinceSweep_) idle.push_back(t);
        t->boundSinceSweep_ = false;
    }
    for (const Texture* t : idle) t->ReleaseGpu();
    return idle.size();
}

SDL_Texture* Texture::Bind(SDL_Renderer* renderer, uint64_t device) const {
    boundSinceSweep_ = true;
    if (gpu_ && gpuDevice_ == device && gpuVersion_ == version_) return gpu_;
    int w = 0, h = 0;
    if (gpu_ && gpuDevice_ == device) SDL_QueryTexture(gpu_, nullptr, nullptr, &w, &h);
    if (!gpu_ || gpuDevice_ != device || w != width_ || h != height_) {
        ReleaseGpu();
        gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!gpu_) {
            Log::Error("texture '" + path() + "' (" + std::to_string(width_) + "x" + std::to_string(height_) +
                       ") cannot be made on the renderer: " + SDL_GetError());
            return nullptr;
        }
        gpuDevice_ = device;
        Uploaded().insert(this);
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeLinear);
    }
    Settle();
    std::vector<uint8_t> upload = std::move(upload_);
    upload_ = {};
    if (upload.empty()) {
        // Pixels kept (made from pixels, or read back) stay; a file's are decoded for this copy only.
        if (rgba_.empty() && file_) upload = DecodeFile();
        if (upload.empty()) upload = pixels();
        BleedEdges(upload, width_, height_);
    }
    SDL_UpdateTexture(gpu_, nullptr, upload.data(), width_ * 4);
    gpuVersion_ = version_;
    return gpu_;
}

}  // namespace dino
