#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/math/Rect.h"
#include "platform/object/Ref.h"
#include "platform/render/GeometryBatch.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenshotRecorder.h"

namespace dino {

class Camera;
class ParticleSystem;
class RenderDevice;
class Renderer;

// The engine's rendering step. Each frame, with or without a picture: particles advance, then the
// visibility pass (which raises the became-visible/invisible hooks), then drawing when there is a
// renderer: cameras by depth; inside a camera by sorting layer, sorting order, then distance (larger
// z first), then the order renderers were first enabled.
// Opening the back end never fails: window, else offscreen, else none, each step with a warning.
// The screen size (Device::screenSize) is set from what opened.
class RenderModule : public EngineModule {
  public:
    explicit RenderModule(RenderSettings settings = {});
    ~RenderModule() override;

    // The module of the current engine, or null.
    static RenderModule* Find();

    const RenderSettings& settings() const { return settings_; }
    // Draws only the frames a picture is taken of from now on (true), or every frame again (false).
    // A desktop game does so while it is paused in the background: nothing is drawn or presented.
    void SetDrawOnDemand(bool onDemand) { settings_.drawOnDemand = onDemand; }
    RenderBackend backend() const;  // what actually opened
    RenderDevice* device() const { return device_.get(); }

    // Renderers and particle systems announce themselves when enabled; the module forgets them once
    // they are disabled, inactive or destroyed (after reporting them invisible). Ones enabled before
    // the module was added are picked up at its first rendering step.
    void Track(Renderer& renderer);
    void TrackParticles(ParticleSystem& system);
    size_t trackedCount() const { return entries_.size(); }

    void OnRender() override;
    // Whether this frame is rasterised (always, unless the settings draw on demand and no picture is
    // taken of it). The GUI pass draws only when it is.
    bool drawingThisFrame() const { return drawingThisFrame_; }
    void OnEndOfFrame() override;
    // Shows (and captures) what was drawn this frame; OnEndOfFrame calls it.
    void Present();
    void OnShutdown() override;

    // The parts of OnRender, in its order (public for tests and benchmarks).
    void SimulateParticles(float dt);
    void UpdateVisibility();
    void Draw();

    // Writes the last frame drawn as a PNG. Offscreen it is written at once; on a window the picture
    // after a swap is undefined, and drawing on demand the last frame may not have been drawn, so the
    // next frame is drawn and written instead, before it is shown. False (and a warning) when there is
    // no picture to take: the none back end, or nothing drawn yet offscreen.
    bool Screenshot(const std::string& path);
    void StartScreenshotSeries(std::string directory, float everySeconds);
    void StopScreenshotSeries() { shots_.StopSeries(); }
    const ScreenshotRecorder& screenshots() const { return shots_; }

    // What `camera` draws, back to front, as of the last visibility pass (empty for a camera that
    // was not enabled then).
    std::vector<const Renderer*> DrawOrder(const Camera& camera);

    int lastDrawCalls() const { return lastDrawCalls_; }
    // Copies every run the cameras draw from now on into `runs` (null: stops); see GeometryBatch.
    void RecordDraws(std::vector<DrawRun>* runs) { batch_.Record(runs); }
    int framesDrawn() const { return framesDrawn_; }

  private:
    struct Entry {
        Ref<Renderer> renderer;
        uint64_t seenBy = 0;  // bit k: camera k of cameras_ sees it
    };
    struct Item {
        int rank;
        int order;
        float z;
        uint32_t seq;
        const Renderer* renderer;
    };
    struct Change {
        Ref<Renderer> renderer;
        bool visible;
    };
    void AdoptExisting();
    void DispatchChanges();
    void CollectItems(size_t cameraIndex);  // into items_, sorted back to front
    void DrawCamera(const Camera& camera, size_t cameraIndex, int width, int height);

    RenderSettings settings_;
    std::unique_ptr<RenderDevice> device_;
    std::vector<Entry> entries_;
    std::vector<Ref<ParticleSystem>> particles_;
    std::vector<Camera*> frameCameras_;
    std::vector<Ref<Camera>> cameras_;  // of the current frame, from the visibility pass to drawing
    std::vector<Rect> views_;
    std::vector<Change> changes_;
    std::vector<Item> items_;
    std::vector<size_t> cameraOrder_;
    GeometryBatch batch_;
    ScreenshotRecorder shots_;
    bool presentPending_ = false;
    bool drawingThisFrame_ = true;
    int lastDrawCalls_ = 0;
    int framesDrawn_ = 0;
    bool adopted_ = false;
};

}  // namespace dino
