#pragma once
#include <memory>
#include <string>

#include "platform/object/Script.h"

namespace dino {

class Template;

// A timed sequence in miniature: every `interval` seconds it hatches a copy of `egg` at a random
// spot, lets it live `lifetime` seconds, and logs each step, `count` times over.
class ExampleHatchery : public Script {
    DINO_COMPONENT(ExampleHatchery)
  public:
    std::shared_ptr<Template> egg;
    float interval = 0.5f;
    float lifetime = 0.8f;
    int count = 3;
    int hatched = 0;

  protected:
    void Start() override;

  private:
    Co IE_Hatch();
};

}  // namespace dino
