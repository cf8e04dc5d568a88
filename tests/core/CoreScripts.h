#pragma once
// Scripts the core tests put into their scenes and templates.

#include <functional>

#include "core/INumLockView.h"
#include "platform/object/Script.h"

namespace dino {

// Stands in for the back-key handler: while `backHeld` is set, every frame it runs it asks for the
// title page the way the real handler does, and counts its attempts. Like the real one it destroys
// itself when the loader accepts a load.
class QuitApp : public Script {
    DINO_COMPONENT(QuitApp)
  public:
    static inline bool backHeld = false;
    static inline int attempts = 0;

  protected:
    void Awake() override;
    void Update() override;
};

// Tells when a template copy woke and started.
class CoreProbe : public Script {
    DINO_COMPONENT(CoreProbe)
  public:
    bool woke = false;
    bool started = false;

  protected:
    void Awake() override { woke = true; }
    void Start() override { started = true; }
};

// Stands in for the number gate's script.
class FakeGate : public Script, public INumLockView {
    DINO_COMPONENT(FakeGate)
  public:
    void Init(std::function<void()> successfulHandle) override { onSuccess = std::move(successfulHandle); }
    std::function<void()> onSuccess;
};

}  // namespace dino
