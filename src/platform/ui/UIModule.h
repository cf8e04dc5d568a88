#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/object/Ref.h"

namespace dino {

class UIWidget;

// The UI toolkit's step before drawing: refreshes every enabled widget (label layouts) and orders
// the widgets of panels. Add it to the engine before the RenderModule, so its OnRender runs first.
//
// Order: widgets under panels with the same `sortingOrder` are ranked by panel depth, then widget
// depth, then the order they were first enabled; each gets the panel's sortingOrder plus its rank as
// its renderer sorting order. A widget outside any panel keeps the sorting order it was given and
// draws among sprites like a sprite renderer.
class UIModule final : public EngineModule {
  public:
    // The module of the current engine, or null.
    static UIModule* Find();

    // Widgets announce themselves when enabled; the module forgets them once they are disabled,
    // inactive or destroyed. Ones enabled before the module was added are picked up at its first step.
    void Track(UIWidget& widget);
    size_t trackedCount() const { return widgets_.size(); }

    void OnRender() override;
    void OnShutdown() override;

    // The parts of OnRender (public for tests and benchmarks).
    void RefreshWidgets();
    void UpdateDrawOrder();

  private:
    struct Entry {
        Ref<UIWidget> widget;
        uint64_t seq;
    };
    struct Key {
        int base, panelDepth, depth;
        uint64_t seq;
        UIWidget* widget;
    };
    void AdoptExisting();

    std::vector<Entry> widgets_;
    std::vector<Key> keys_;
    uint64_t nextSeq_ = 0;
    bool adopted_ = false;
};

}  // namespace dino
