/*
 * Keeps finished text layouts under their text, font, size, wrap width and colour, so a repeated
 * label need not be measured again. Find and Put stamp an entry with a growing tick, and Trim uses
 * the ticks to drop the older half once the cache is full.
 */
#include "platform/gui/GuiLayoutCache.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/ui/FontCache.h"

namespace dino {

GuiLayoutCache& GuiLayoutCache::Shared() {
    static GuiLayoutCache cache;
    return cache;
}

size_t GuiLayoutCache::Hash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.text);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<int>()(k.fontSize));
    mix(std::hash<int>()(k.wrapWidth));
    mix(std::hash<std::string>()(k.font));
    // Different colours may share this sum; Key's equality still tells them apart.
    mix(std::hash<float>()(k.color.r + 2 * k.color.g + 4 * k.color.b + 8 * k.color.a));
    return h;
}

// The pointer refers into the map, so it holds only until the entry is replaced, trimmed or
// cleared.
const GuiTextBlock* GuiLayoutCache::Find(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    Entry& e = it->second;
    e.used = ++tick_;
    if (!e.family.empty()) e.block.font = FontCache::Get(e.family, key.fontSize);
    return &e.block;
}

void GuiLayoutCache::Put(Key key, GuiTextBlock block) {
    if (entries_.size() >= kCapacity) Trim();
    Entry e;
    e.family = block.font ? block.font->family() : std::string();
    e.block = std::move(block);
    e.used = ++tick_;
    entries_[std::move(key)] = std::move(e);
}

void GuiLayoutCache::Trim() {
    std::vector<uint64_t> ticks;
    ticks.reserve(entries_.size());
    for (const auto& [k, e] : entries_) ticks.push_back(e.used);
    auto mid = ticks.begin() + static_cast<std::ptrdiff_t>(ticks.size() / 2);
    std::nth_element(ticks.begin(), mid, ticks.end());
    // Ticks are unique, so with 2048 entries exactly 1024 lie below the middle one and go.
    const uint64_t cutoff = *mid;
    std::erase_if(entries_, [cutoff](const auto& kv) { return kv.second.used < cutoff; });
}

}  // namespace dino
