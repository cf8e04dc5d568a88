#pragma once
#include <string>

#include "platform/assets/Asset.h"

namespace dino {

// A text file of the resources (".json", ".txt"): configuration the game reads itself.
class TextAsset final : public Asset {
  public:
    static constexpr const char* kAssetType = "TextAsset";
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }
    size_t memoryBytes() const override { return text_.size(); }

  protected:
    void OnRelease() override { std::string().swap(text_); }

  private:
    std::string text_;
};

}  // namespace dino
