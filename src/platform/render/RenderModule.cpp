/*
 * Runs the render side of a frame: particles move, every tracked renderer is tested against the
 * cameras, scripts hear about visibility changes, and the cameras draw in depth order. A camera's
 * index k ties the stages together, naming its slot in cameras_ and views_ and its bit in
 * Entry::seenBy. Script hooks run between culling and drawing, so later stages go through handles
 * and check them again. Drawing only marks a picture as pending; OnEndOfFrame captures and
 * presents it. Without a device, simulation and visibility still run.
 */
#include "platform/render/RenderModule.h"

#include <algorithm>
#include <optional>

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/time/Clock.h"

namespace dino {

namespace {
// Raising it needs a wider mask as well: shifting a uint64_t by 64 or more is undefined.
constexpr size_t kMaxCameras = 64;  // one bit each in Entry::seenBy
}

// The device is opened from settings_, not from the moved-from parameter, so settings_ has to be
// declared before device_ in the class.
RenderModule::RenderModule(RenderSettings s)
    : settings_(std::move(s)), device_(RenderDevice::Open(settings_)) {
    if (device_) {
        int w = 0, h = 0;
        device_->OutputSize(w, h);
        Device::SetScreenSize(w, h);
        Log::Info(std::string("drawing ") + BackendName(device_->backend()) + " with SDL's " +
                  device_->rendererName() + " renderer at " + std::to_string(w) + "x" + std::to_string(h));
    } else {
        Device::SetScreenSize(settings_.width, settings_.height);
    }
    Texture::SetDecodeAtLoad(device_ && !settings_.drawOnDemand);  // most pictures are never drawn else
    if (!settings_.screenshotDirectory.empty())
        StartScreenshotSeries(settings_.screenshotDirectory, settings_.screenshotEverySeconds);
}

RenderModule::~RenderModule() = default;

RenderModule* RenderModule::Find() {
    return Engine::current ? Engine::current->FindModule<RenderModule>() : nullptr;
}

RenderBackend RenderModule::backend() const {
    return device_ ? device_->backend() : RenderBackend::None;
}

void RenderModule::Track(Renderer& r) {
    // The flag spares a search of entries_. UpdateVisibility clears it when it drops the entry,
    // and the two must stay in step or a renderer would be listed twice or not at all.
    if (r.registered_) return;
    r.registered_ = true;
    entries_.push_back({Ref<Renderer>(&r), 0});
}

void RenderModule::TrackParticles(ParticleSystem& p) {
    for (const auto& ref : particles_)
        if (ref.get() == &p) return;
    particles_.emplace_back(&p);
}

// Picks up renderers that were enabled before this module could be told of them. It runs once, on
// the first simulation or visibility pass; duplicates do no harm because both Track methods ignore
// what they already hold.
void RenderModule::AdoptExisting() {
    adopted_ = true;
    if (!World::current) return;
    std::vector<Renderer*> found;
    World::current->ForEachRoot([&](SceneObject& root) { root.GetComponentsInChildren<Renderer>(found); });
    for (Renderer* r : found) {
        if (!r->isActiveAndEnabled()) continue;
        Track(*r);
        if (auto* p = dynamic_cast<ParticleSystem*>(r)) TrackParticles(*p);
    }
}

void RenderModule::OnShutdown() {
    entries_.clear();
    particles_.clear();
    cameras_.clear();
    changes_.clear();
}

void RenderModule::OnRender() {
    // Particles move first so that culling uses the bounds they are drawn with. Visibility is
    // updated even when no picture is wanted, so script hooks don't depend on drawing.
    SimulateParticles(Clock::current ? Clock::current->deltaTime : 0.f);
    UpdateVisibility();
    drawingThisFrame_ =
        !settings_.drawOnDemand || shots_.WantsFrame(Clock::current ? Clock::current->unscaledTime : 0.0);
    if (drawingThisFrame_) Draw();
}

void RenderModule::SimulateParticles(float dt) {
    if (!adopted_) AdoptExisting();
    // A disabled system is forgotten here and comes back through its OnEnable, which calls
    // TrackParticles.
    std::erase_if(particles_, [](const Ref<ParticleSystem>& p) { return !p || !p->isActiveAndEnabled(); });
    // Finishing may destroy a system's object: that waits for the end of the frame, so the list holds.
    for (const auto& p : particles_) p->Simulate(dt);
}

void RenderModule::UpdateVisibility() {
    if (!adopted_) AdoptExisting();
    Camera::GetAllCameras(frameCameras_);
    if (frameCameras_.size() > kMaxCameras) {
        static bool warned = false;
        if (!warned) Log::Warning("more than 64 cameras are enabled; the ones enabled last see nothing");
        warned = true;
        frameCameras_.resize(kMaxCameras);
    }
    // The raw pointers serve only until the hooks run at the end of this method; these handles
    // last until drawing, when a camera may be gone.
    cameras_.assign(frameCameras_.begin(), frameCameras_.end());
    views_.clear();
    for (const Camera* c : frameCameras_) views_.push_back(c->ViewRect());

    changes_.clear();
    size_t kept = 0;
    for (Entry& e : entries_) {
        Renderer* r = e.renderer.get();
        if (!r) continue;  // destroyed: its scripts went with it
        const bool live = r->isActiveAndEnabled();
        uint64_t seen = 0;
        if (live) {
            const Rect b = r->WorldBounds();
            // Layer 5 gives bit value 32. The mask keeps the shift below 32, where a larger one
            // would be undefined.
            const uint32_t layerBit = 1u << (static_cast<uint32_t>(r->gameObject().layer()) & 31u);
            for (size_t k = 0; k < frameCameras_.size(); ++k)
                if ((static_cast<uint32_t>(frameCameras_[k]->cullingMask) & layerBit) &&
                    views_[k].Overlaps(b))
                    seen |= uint64_t{1} << k;
        }
        // Compares "seen by some camera" with last time, so moving from one camera's view to
        // another's reports nothing. A renderer that was just disabled has seen = 0 and is
        // reported as invisible before its entry goes.
        if ((seen != 0) != r->visible_) {
            r->visible_ = seen != 0;
            changes_.push_back({e.renderer, r->visible_});
        }
        if (!live) {
            r->registered_ = false;  // enabling it again brings it back
            continue;
        }
        e.seenBy = seen;
        // Compacts in place: kept never passes the entry being read, and the survivors keep their
        // order, which CollectItems uses to break ties.
        entries_[kept++] = e;
    }
    // Must come before the hooks, since a handler may enable a renderer and so append to entries_.
    entries_.resize(kept);
    DispatchChanges();
}

void RenderModule::DispatchChanges() {
    // Handlers may destroy or deactivate anything, other renderers included: hold handles only.
    std::vector<Ref<Script>> scripts;
    for (const Change& ch : changes_) {
        Renderer* r = ch.renderer.get();
        if (!r) continue;
        scripts.clear();
        // The scripts are gathered before any is called, because a handler may change the
        // component list being walked. Each handle is checked again at its turn.
        for (const auto& c : r->gameObject().components())
            if (auto* s = dynamic_cast<Script*>(c.get())) scripts.emplace_back(s);
        for (const Ref<Script>& ref : scripts) {
            Script* s = ref.get();
            if (!s || !s->isActiveAndEnabled()) continue;
            if (ch.visible)
                World::current->CallHook(*s, "OnBecameVisible", [s] { s->OnBecameVisible(); });
            else
                World::current->CallHook(*s, "OnBecameInvisible", [s] { s->OnBecameInvisible(); });
        }
    }
    changes_.clear();
}

void RenderModule::Draw() {
    if (!device_) return;
    int w = 0, h = 0;
    device_->OutputSize(w, h);
    batch_.Begin(device_->renderer(), device_->id());

    cameraOrder_.clear();
    // Sorts indices, not cameras, because k must still match the seenBy bit after ordering.
    for (size_t k = 0; k < cameras_.size(); ++k)
        if (cameras_[k]) cameraOrder_.push_back(k);
    // Lower depth draws first and so ends up underneath; cameras of equal depth keep their order
    // in cameras_.
    std::stable_sort(cameraOrder_.begin(), cameraOrder_.end(),
                     [&](size_t a, size_t b) { return cameras_[a]->depth < cameras_[b]->depth; });
    // Whatever no camera paints is black, not last frame's leftovers.
    if (cameraOrder_.empty() || !cameras_[cameraOrder_.front()]->clearColor) device_->Clear(Color::Black());
    for (size_t k : cameraOrder_) DrawCamera(*cameras_[k], k, w, h);

    lastDrawCalls_ = batch_.drawCalls();
    ++framesDrawn_;
    presentPending_ = true;
}

// The picture is shown (and captured) at the end of the frame, after the GUI pass has drawn over it.
void RenderModule::OnEndOfFrame() {
    Present();
}

void RenderModule::Present() {
    if (!device_ || !presentPending_) return;
    presentPending_ = false;
    // Capture has to precede Present: a window's back buffer is undefined after the swap.
    shots_.Capture(*device_, Clock::current ? Clock::current->unscaledTime : 0.0);
    device_->Present();
    if (settings_.drawOnDemand) Texture::ReleaseGpuCopiesNotBoundSinceLastCall();  // few frames drawn
}

void RenderModule::CollectItems(size_t k) {
    items_.clear();
    const uint64_t bit = uint64_t{1} << k;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        const Renderer* r = e.renderer.get();
        // The handle and active state are tested again because hooks may have destroyed or
        // disabled the renderer since seenBy was computed.
        if (!(e.seenBy & bit) || !r || !r->isActiveAndEnabled()) continue;
        items_.push_back(
            {r->SortingRank(), r->sortingOrder, r->transform().position().z, static_cast<uint32_t>(i), r});
    }
    // Draws from back to front: lower rank, then lower order, then larger z, so z = 5 is painted
    // before z = 2. The unique seq settles ties, which keeps equal items from flickering under an
    // unstable sort.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.seq < b.seq;
    });
}

// Reflects the latest UpdateVisibility; a camera that was not in that pass gives an empty list.
std::vector<const Renderer*> RenderModule::DrawOrder(const Camera& camera) {
    std::vector<const Renderer*> out;
    for (size_t k = 0; k < cameras_.size(); ++k)
        if (cameras_[k].get() == &camera) {
            CollectItems(k);
            for (const Item& it : items_) out.push_back(it.renderer);
        }
    return out;
}

void RenderModule::DrawCamera(const Camera& cam, size_t k, int w, int h) {
    CollectItems(k);
    // The orthographic size is half the view's height: 720 pixels at size 5 give 72 per unit. The
    // floor avoids dividing by zero.
    const float pixelsPerUnit = static_cast<float>(h) / (2 * std::max(cam.orthographicSize, 1e-4f));
    DrawContext ctx{batch_, cam.WorldToPixel(w, h), pixelsPerUnit};
    auto first = items_.begin();
    if (cam.clearColor) {
        // A flat sky over the whole view at the very back is the clear itself: the same pixels
        // without a full-screen quad for a software renderer to fill.
        std::optional<Color> sky;
        if (first != items_.end())
            if (const auto* s = dynamic_cast<const SpriteRenderer*>(first->renderer))
                sky = s->FlatColourOver(ctx.worldToPixel, w, h);
        device_->Clear(sky.value_or(cam.backgroundColor));
        if (sky) ++first;
    }
    for (auto it = first; it != items_.end(); ++it) it->renderer->Draw(ctx);
    // The next camera may clear the device directly, so this camera's queued quads must reach the
    // renderer first.
    batch_.Flush();
}

bool RenderModule::Screenshot(const std::string& path) {
    if (!device_) {
        Log::Warning("no screenshot " + path +
                     ": the none back end draws nothing (use the offscreen back end)");
        return false;
    }
    // Here the finished frame can't be read back, or may not have been drawn, so the request waits
    // for the next one. True then means queued, not written.
    if (!device_->keepsFrameAfterPresent() || settings_.drawOnDemand) {
        shots_.RequestNextFrame(path);
        return true;
    }
    if (framesDrawn_ == 0) {
        Log::Warning("no screenshot " + path + ": no frame has been drawn yet");
        return false;
    }
    std::string error;
    if (device_->SaveFrame(path, error)) return true;
    Log::Error("screenshot: " + error);
    return false;
}

void RenderModule::StartScreenshotSeries(std::string directory, float everySeconds) {
    if (!device_) {
        Log::Warning("no screenshot series: the none back end draws nothing (use the offscreen back end)");
        return;
    }
    shots_.StartSeries(std::move(directory), everySeconds);
}

}  // namespace dino
