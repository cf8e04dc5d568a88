#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gui/GuiStyle.h"

namespace dino {

// Recent label layouts. Immediate-mode callers lay out the same texts every frame (the log console
// draws each of its entries every frame), and wrapping measures the candidate lines one by one with
// the font: about a millisecond for a long log entry. Main thread.
class GuiLayoutCache {
  public:
    // Layouts kept; past this the least recently used half is dropped.
    static constexpr size_t kCapacity = 2048;

    struct Key {
        std::string text;
        int fontSize = 0;
        int wrapWidth = 0;
        std::string font;
        Color color;
        bool operator==(const Key&) const = default;
    };

    // The cached layout, or null.
    const GuiTextBlock* Find(const Key& key);
    void Put(Key key, GuiTextBlock block);
    size_t size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

    static GuiLayoutCache& Shared();

  private:
    struct Hash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        GuiTextBlock block;
        std::string family;  // the font is looked up again: FontCache::Clear closes fonts
        uint64_t used = 0;
    };
    void Trim();

    std::unordered_map<Key, Entry, Hash> entries_;
    uint64_t tick_ = 0;
};

}  // namespace dino
