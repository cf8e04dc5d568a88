#pragma once
#include <functional>

namespace dino {

// What MgrPrefab::CreateNumLockView needs of the parental number gate's script: the gate calls
// `successfulHandle` when the right number is entered. The gate's script implements this.
class INumLockView {
  public:
    virtual ~INumLockView() = default;
    virtual void Init(std::function<void()> successfulHandle) = 0;
};

}  // namespace dino
