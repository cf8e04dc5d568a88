/*
 * Loads a sprite atlas from JSON and answers lookups of sprite rectangles and their texture
 * coordinates. A static initializer registers Decode as the loader for ".atlas.json" files. Decode
 * checks the document's shape, resolves the texture and then tests each rectangle against its
 * size; the first problem fails the whole atlas with a message, so no partly filled atlas is
 * returned.
 */
#include "platform/ui/UIAtlas.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/assets/AssetLoader.h"
#include "platform/assets/AssetResolver.h"
#include "platform/json/JsonText.h"

namespace dino {

namespace {

using nlohmann::json;

// Leaves r untouched unless all four entries are usable, since the numbers are collected in n
// first.
bool ReadRect(const json& v, Rect& r) {
    if (!v.is_array() || v.size() != 4) return false;
    float n[4];
    for (size_t i = 0; i < 4; ++i) {
        // Beyond a float's range the conversion below would be undefined.
        if (!v[i].is_number() || !(std::abs(v[i].get<double>()) <= std::numeric_limits<float>::max()))
            return false;
        n[i] = v[i].get<float>();
    }
    r = {n[0], n[1], n[2], n[3]};
    return true;
}

std::string Describe(const Rect& r) {
    // As written, not cast to an integer: a huge value must not overflow on its way into the message.
    auto n = [](float f) {
        char buf[32];
        // %g keeps whole numbers short, as in "[0, 0, 64, 32]", and writes a huge value as 1e+30,
        // which fits the buffer easily.
        std::snprintf(buf, sizeof buf, "%g", f);
        return std::string(buf);
    };
    return "[" + n(r.x) + ", " + n(r.y) + ", " + n(r.width) + ", " + n(r.height) + "]";
}

// The variable exists only for its initializer, which runs the registration during static
// initialization.
[[maybe_unused]] const bool registered = [] {
    AssetLoaders::Register({UIAtlas::kAssetType,
                            {".atlas.json"},
                            [](std::string_view path, const std::vector<uint8_t>& bytes, std::string& error) {
                                return std::shared_ptr<Asset>(UIAtlas::Decode(path, bytes, error));
                            }});
    return true;
}();

}  // namespace

UIAtlas::UIAtlas(std::shared_ptr<Texture> texture, std::map<std::string, Rect, std::less<>> sprites)
    : texture_(std::move(texture)), sprites_(std::move(sprites)) {}

// The map's std::less<> lets a string_view be looked up without building a string. The result
// points into the map, so it must not outlive the atlas.
const Rect* UIAtlas::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

// In a 256x128 texture, a sprite at (64, 32) of size 64x64 gives u from 0.25 to 0.5 and v from
// 0.25 to 0.75. No flip is needed, as both y and v count down from the top. Without a texture the
// divisor is 1, and the pixel values come back unchanged.
void UIAtlas::UVs(const Rect& px, float& u0, float& v0, float& u1, float& v1) const {
    const float w = texture_ ? static_cast<float>(texture_->width()) : 1.f;
    const float h = texture_ ? static_cast<float>(texture_->height()) : 1.f;
    u0 = px.x / w;
    v0 = px.y / h;
    u1 = px.xMax() / w;
    v1 = px.yMax() / h;
}

std::vector<std::string> UIAtlas::spriteNames() const {
    std::vector<std::string> out;
    out.reserve(sprites_.size());
    for (const auto& [name, rect] : sprites_) out.push_back(name);
    return out;
}

std::shared_ptr<UIAtlas> UIAtlas::Decode(std::string_view path, const std::vector<uint8_t>& bytes,
                                         std::string& error) {
    json doc;
    JsonTextError bad;
    if (!ParseJsonText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), doc,
                       bad)) {
        error = "not a JSON object: " + bad.Located();
        return nullptr;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    // Unknown keys are refused, so a misspelled one is named in the error instead of being
    // ignored.
    for (const auto& [key, value] : doc.items())
        if (key != "texture" && key != "sprites") {
            error = "unknown key \"" + key + "\" (expected texture, sprites)";
            return nullptr;
        }
    if (!doc.contains("texture") || !doc["texture"].is_string()) {
        error = "\"texture\" must be the resource path of a texture";
        return nullptr;
    }
    if (!doc.contains("sprites") || !doc["sprites"].is_object()) {
        error = "\"sprites\" must be an object of name: [x, y, width, height]";
        return nullptr;
    }
    const std::string texPath = doc["texture"];
    std::string texError;
    // Resolved before the sprites are read, because their bounds check needs the texture's width
    // and height.
    auto tex = AssetResolver::Resolve<Texture>(texPath, texError);
    if (!tex) {
        error = "texture \"" + texPath + "\" of atlas " + std::string(path) + ": " +
                (texError.empty() ? "not found" : texError);
        return nullptr;
    }
    std::map<std::string, Rect, std::less<>> sprites;
    for (const auto& [name, value] : doc["sprites"].items()) {
        Rect r;
        if (!ReadRect(value, r)) {
            error = "sprites." + name + " must be [x, y, width, height] in pixels";
            return nullptr;
        }
        // A sprite may touch the far edge: in a texture 256 wide, x = 192 with width 64 ends at
        // 256 and passes, while width 65 fails. Empty and negative sizes are refused too.
        if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 ||
            r.xMax() > static_cast<float>(tex->width()) || r.yMax() > static_cast<float>(tex->height())) {
            error = "sprites." + name + " " + Describe(r) + " is not inside the " +
                    std::to_string(tex->width()) + "x" + std::to_string(tex->height()) + " texture \"" +
                    texPath + "\"";
            return nullptr;
        }
        sprites.emplace(name, r);
    }
    return std::make_shared<UIAtlas>(std::move(tex), std::move(sprites));
}

}  // namespace dino
