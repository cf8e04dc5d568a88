#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Color.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace dino {

// A picture: RGBA pixels (rows top to bottom, 4 bytes a pixel, R G B A), readable without any
// renderer. The GPU copy is made on first draw by the renderer that draws it and dropped with that
// renderer.
//
// A picture read from a file (DecodeInBackground) is decoded on a worker thread; its size is known at
// once, from the header. The game itself never reads pixels back, so once the GPU copy is made such
// a picture keeps only its file: a reader (a test, a new renderer) gets the pixels decoded again, and
// they are kept from then on. Pictures made from pixels keep them, having nothing to decode again.
//
// Where most pictures are never drawn (headless frames rasterised only for a screenshot, or no
// renderer at all) decoding every one at load is wasted memory: with SetDecodeAtLoad(false) a file's
// picture holds only its file until the first upload or pixel read decodes it, on the thread asking.
class Texture final : public Asset {
  public:
    static constexpr const char* kAssetType = "Texture";
    // Bigger pictures are refused: 8192 is beyond any art of this game and bounds a bad file's cost.
    static constexpr int kMaxSide = 8192;

    Texture(int width, int height, std::vector<uint8_t> rgba);
    ~Texture() override;

    // PNG or JPEG file contents. Null and `error` set when the bytes are not a readable picture.
    static std::shared_ptr<Texture> FromBytes(const std::vector<uint8_t>& bytes, std::string& error);
    // The same, decoded on a worker thread: only the header and the chunk lengths are checked now.
    // Damage found later (a corrupt stream) is logged as an error naming the texture, which is clear.
    static std::shared_ptr<Texture> DecodeInBackground(std::vector<uint8_t> bytes, std::string& error);
    // Raw pixels (a downloaded image, a generated one). Null when the size and the byte count disagree.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    static std::shared_ptr<Texture> Solid(Color color, int width = 1, int height = 1);
    // The shared 1x1 white texture of untextured materials.
    static const std::shared_ptr<Texture>& White();

    // Whether DecodeInBackground starts decoding at once (true, the default: a window's first frame
    // wants its pictures soon) or leaves it to the first use. Affects pictures loaded from then on.
    static void SetDecodeAtLoad(bool atLoad);
    static bool decodeAtLoad();

    int width() const { return width_; }
    int height() const { return height_; }
    // Waits for a decode under way, or decodes the file again when only the GPU copy is left.
    const std::vector<uint8_t>& pixels() const;
    // Whether a CPU copy of the pixels is held now (not counting the file).
    bool holdsPixels() const { return !rgba_.empty() || !upload_.empty() || pending_.valid(); }
    // No pixel with alpha below 255: drawn untinted it covers what is behind it, so it needs no
    // blending. Found once when the pixels are set or decoded (they may be freed after upload); a
    // picture still decoding counts as not opaque, which only costs blending.
    bool opaque() const { return opaque_; }
    // The one colour of a flat fill (every pixel the same, opaque), else empty: drawn untinted over a
    // whole view it is just a clear.
    const std::optional<Color>& flatColour() const { return flatColour_; }
    // (0, 0) is the top-left pixel, as in the file. Out of range reads as clear.
    Color GetPixel(int x, int y) const;
    // Replaces the pixels; the GPU copy follows on the next draw.
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);

    // The file, the pixels on the CPU and the GPU copy.
    size_t memoryBytes() const override;
    // Unused and waiting in the cache: a file's picture lets go of its pixels (a decode under way or
    // done, read back or waiting for the GPU) and keeps its file and any GPU copy.
    void TrimWhileUnused() override;

    // The renderer's copy, made or refreshed when needed. `device` identifies the renderer's life
    // (see RenderDevice): a copy from a renderer that is gone is never touched again.
    SDL_Texture* Bind(SDL_Renderer* renderer, uint64_t device) const;
    // Frees the GPU copies of the pictures not bound since the last call; returns how many. For a
    // renderer drawing now and then (frames drawn on demand), where copies of pictures long off
    // screen would otherwise pile up: one is made again, from the file, when next drawn.
    static size_t ReleaseGpuCopiesNotBoundSinceLastCall();

  private:
    struct Decoded {
        std::vector<uint8_t> upload;  // edges bled (see BleedEdges), ready for the GPU
        std::string error;
        bool opaque = false;  // found before the bleeding, which only recolours clear pixels
        std::optional<Color> flatColour;
    };
    // Run by whichever thread comes first: a worker, or the main thread needing the pixels.
    struct DecodeTask {
        explicit DecodeTask(std::function<Decoded()> fn) : work(std::move(fn)) {}
        void Run() {
            if (!claimed.exchange(true)) work();
        }
        std::atomic<bool> claimed{false};
        std::packaged_task<Decoded()> work;
    };
    Texture(int width, int height, std::shared_ptr<const std::vector<uint8_t>> file);

    void ReleaseGpu() const;
    // Takes the worker's result, waiting for it if need be.
    void Settle() const;
    // The file's pixels as in the file. When the file cannot be decoded: logged, the pixels kept
    // clear (so it is logged once) and an empty result.
    std::vector<uint8_t> DecodeFile() const;
    // Drops a decode under way or not begun; a worker that has not come to it skips it.
    void DropPending();

    int width_;
    int height_;
    mutable std::vector<uint8_t> rgba_;    // as in the file; empty while only the file is kept
    mutable std::vector<uint8_t> upload_;  // the worker's copy for the GPU, until it is made
    std::shared_ptr<const std::vector<uint8_t>> file_;
    mutable std::shared_future<Decoded> pending_;
    std::weak_ptr<DecodeTask> task_;
    mutable bool opaque_ = false;
    mutable std::optional<Color> flatColour_;
    uint64_t version_ = 1;
    mutable SDL_Texture* gpu_ = nullptr;
    mutable uint64_t gpuDevice_ = 0;
    mutable uint64_t gpuVersion_ = 0;
    mutable bool boundSinceSweep_ = false;
};

}  // namespace dino
