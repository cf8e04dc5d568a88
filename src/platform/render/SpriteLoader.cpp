/*
 * Turns the bytes of a sprite JSON file into a Sprite, and registers this decoder and the texture
 * one with AssetLoaders during static initialisation. Decoding checks the text and its keys first,
 * then asks the current resolver for the texture, and only then reads the optional values, because
 * the rect's default and its bounds come from the texture's size. A failure at any of these checks
 * sets the error and gives null. The resolver is one setting shared by all decodes, so replacing
 * it affects later ones and leaves finished sprites alone.
 */
#include "platform/render/SpriteLoader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/assets/AssetLoader.h"
#include "platform/assets/Resources.h"
#include "platform/json/JsonText.h"

namespace dino {

namespace {

using nlohmann::json;

std::shared_ptr<Texture> LoadFromResources(std::string_view path, std::string& error) {
    return Resources::Load<Texture>(path, &error);
}

// A function-local static is set up on first use, so the default is in place even when another
// file's static initialiser calls in early.
SpriteLoader::TextureResolver& Resolver() {
    static SpriteLoader::TextureResolver r = LoadFromResources;
    return r;
}

// A number a float holds: finite, and within its range (a larger double would turn infinite).
bool FloatNumber(const json& v) {
    // The type test must come first, since get<double>() throws on a string or an object. 1e39 is
    // a finite double but above the float limit of about 3.4e38, so it is refused.
    return v.is_number() && std::isfinite(v.get<double>()) &&
           std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// `n` numbers a float holds, or an error naming the key.
bool Numbers(const json& doc, const char* key, size_t n, float* out, std::string& error) {
    // at() throws on a missing key, so callers test contains() first. A bad element ends the loop
    // with earlier ones already written to `out`, which is then not to be used.
    const json& v = doc.at(key);
    bool ok = v.is_array() && v.size() == n;
    for (size_t i = 0; ok && i < n; ++i) {
        ok = FloatNumber(v[i]);
        if (ok) out[i] = v[i].get<float>();
    }
    if (!ok) error = std::string("\"") + key + "\" must be an array of " + std::to_string(n) + " numbers";
    return ok;
}

std::string Num(float v) {
    char buf[32];
    // %g drops trailing zeros, so 64 prints as "64" and 0.5 as "0.5".
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// A texture returned here may still be decoding: its size is known, but damage in the picture
// stream shows only later.
std::shared_ptr<Asset> DecodeTexture(std::string_view, const std::vector<uint8_t>& bytes,
                                     std::string& error) {
    return Texture::DecodeInBackground(bytes, error);
}

std::shared_ptr<Asset> DecodeSprite(std::string_view path, const std::vector<uint8_t>& bytes,
                                    std::string& error) {
    return SpriteLoader::Decode(path, bytes, error);
}

// The initialiser is run for its side effect, the two registrations; the bool only gives it
// something to initialise.
[[maybe_unused]] const bool registered = [] {
    // Textures are the costly assets to make again (a decode and an upload): kept a while unused.
    AssetLoaders::Register({Texture::kAssetType, {".png", ".jpg"}, DecodeTexture, true});
    AssetLoaders::Register({Sprite::kAssetType, {".sprite.json"}, DecodeSprite});
    return true;
}();

}  // namespace

void SpriteLoader::SetTextureResolver(TextureResolver resolver) {
    Resolver() = resolver ? std::move(resolver) : TextureResolver(LoadFromResources);
}

std::shared_ptr<Sprite> SpriteLoader::Decode(std::string_view path, const std::vector<uint8_t>& bytes,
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
    // A misspelt optional key such as "pivots" fails here instead of quietly leaving the default
    // in force.
    for (auto& [key, value] : doc.items())
        if (key != "texture" && key != "rect" && key != "pivot" && key != "pixelsPerUnit") {
            error = "unknown key \"" + key + "\" (expected texture, rect, pivot, pixelsPerUnit)";
            return nullptr;
        }
    if (!doc.contains("texture") || !doc["texture"].is_string()) {
        error = "\"texture\" must be the resource path of a texture";
        return nullptr;
    }
    const std::string texPath = doc["texture"];
    std::string texError;
    std::shared_ptr<Texture> tex = Resolver()(texPath, texError);
    if (!tex) {
        error = "texture \"" + texPath + "\" of sprite " + std::string(path) + ": " +
                (texError.empty() ? "not found" : texError);
        return nullptr;
    }

    // Defaults that stay when a key is absent: a 256x128 texture gives the rect [0, 0, 256, 128].
    float r[4] = {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    float pivot[2] = {0.5f, 0.5f};
    float ppu = Sprite::kDefaultPixelsPerUnit;
    if (doc.contains("rect") && !Numbers(doc, "rect", 4, r, error)) return nullptr;
    if (doc.contains("pivot") && !Numbers(doc, "pivot", 2, pivot, error)) return nullptr;
    if (doc.contains("pixelsPerUnit")) {
        const json& p = doc["pixelsPerUnit"];
        if (!FloatNumber(p) || !(p.get<double>() > 0)) {
            error = "\"pixelsPerUnit\" must be a number above 0 that a float holds";
            return nullptr;
        }
        ppu = p.get<float>();
    }
    // Touching the far edge is allowed: on a texture 256 wide, x 192 with width 64 ends at 256 and
    // passes, while width 65 is refused.
    if (r[2] <= 0 || r[3] <= 0 || r[0] < 0 || r[1] < 0 || r[0] + r[2] > tex->width() ||
        r[1] + r[3] > tex->height()) {
        error = "\"rect\" [" + Num(r[0]) + ", " + Num(r[1]) + ", " + Num(r[2]) + ", " + Num(r[3]) +
                "] is not inside the " + std::to_string(tex->width()) + "x" + std::to_string(tex->height()) +
                " texture \"" + texPath + "\"";
        return nullptr;
    }
    return std::make_shared<Sprite>(std::move(tex), Rect{r[0], r[1], r[2], r[3]}, Vector2{pivot[0], pivot[1]},
                                    ppu);
}

}  // namespace dino
