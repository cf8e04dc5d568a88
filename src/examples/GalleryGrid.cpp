/*
 * Lays out every sprite that loads from a resource folder as a grid of labelled cells, filled
 * column by column. Collect walks the folder and gathers single sprites and, through AddAtlas, the
 * rectangles of atlases; Place then makes one cell per picture from the template. Start runs these
 * in order and afterwards works out the column count and the grid's bounds from the number of
 * pictures.
 */
#include "examples/GalleryGrid.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Template.h"

namespace dino {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kSpriteExt = ".sprite.json";
constexpr std::string_view kAtlasExt = ".atlas.json";

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Object names may not hold '/', which Find reads as a path: "Textures/dino/body" -> "dino.body".
std::string CellName(std::string path) {
    if (path.starts_with("Textures/")) path.erase(0, 9);
    std::replace(path.begin(), path.end(), '/', '.');
    return path;
}
}  // namespace

void GalleryGrid::Start() {
    if (!cell || cell->empty())
        return Log::Warning("GalleryGrid on " + gameObject().path() + " has no cell template");
    std::vector<Picture> pictures = Collect();
    // One white sprite is shared by all the backdrops.
    auto blank = std::make_shared<Sprite>(Texture::White());
    for (size_t i = 0; i < pictures.size(); ++i) Place(i, pictures[i], blank);
    pictures_ = pictures.size();
    // At least one row, since the count is a divisor here and in Place.
    const int rowCount = std::max(rows, 1);
    // Rounds up: 10 pictures in 4 rows give (10 + 3) / 4 = 3 columns.
    const size_t columns = (pictures_ + rowCount - 1) / rowCount;
    Vector3 origin = transform().position();
    // The origin is the centre of the first cell, so the edges lie half a cell beyond it. With 4
    // rows and spacing 2 the bottom is 7 below the origin and the height 8, which puts the top 1
    // above.
    bounds_ = {origin.x - spacing / 2, origin.y - (rowCount - 0.5f) * spacing, columns * spacing,
               rowCount * spacing};
    Log::Info("gallery: " + std::to_string(pictures_) + " pictures in " + std::to_string(columns) +
              " columns");
}

std::vector<GalleryGrid::Picture> GalleryGrid::Collect() const {
    std::vector<std::string> files;
    const fs::path root = Resources::root();
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(root).generic_string());
    // The sorted order fixes each picture's place in the grid, whatever order the file system
    // returns.
    std::sort(files.begin(), files.end());
    std::vector<Picture> out;
    for (const std::string& f : files) {
        if (EndsWith(f, kSpriteExt)) {
            std::string path = f.substr(0, f.size() - kSpriteExt.size());
            if (auto s = Resources::Load<Sprite>(path)) out.push_back({CellName(path), std::move(s)});
        } else if (EndsWith(f, kAtlasExt)) {
            AddAtlas(f.substr(0, f.size() - kAtlasExt.size()), out);
        }
    }
    return out;
}

// {"texture": "Textures/ui/home", "sprites": {"armed": [x, y, w, h]}}, in pixels from the top-left.
void GalleryGrid::AddAtlas(const std::string& path, std::vector<Picture>& out) const {
    std::vector<uint8_t> bytes;
    if (!Resources::ReadFile(path + std::string(kAtlasExt), bytes)) return;
    // Parses without exceptions and allows comments; malformed text gives a discarded value, which
    // the is_object test below turns away.
    auto j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false, true);
    if (!j.is_object() || !j.contains("texture") || !j["texture"].is_string() || !j.contains("sprites")) {
        return Log::Warning("gallery: " + path + std::string(kAtlasExt) + " is not an atlas");
    }
    auto texture = Resources::Load<Texture>(j["texture"].get<std::string>());
    if (!texture) return;
    for (auto& [name, r] : j["sprites"].items()) {
        // An entry that is not a list of four is skipped, and the rest of the atlas still loads.
        if (!r.is_array() || r.size() != 4) continue;
        float x = r[0].get<float>(), y = r[1].get<float>(), w = r[2].get<float>(), h = r[3].get<float>();
        // Sprite rectangles count from the texture's bottom-left.
        Rect rect{x, texture->height() - y - h, w, h};
        // The sprite "armed" of "Textures/ui/home" becomes "ui.home.armed". In a texture 256 high,
        // y = 10 and h = 20 give a bottom edge of 226.
        out.push_back({CellName(path) + "." + name, std::make_shared<Sprite>(texture, rect)});
    }
}

// Fills the cell's "Backdrop" and "Picture" children, skipping one the template does not have.
void GalleryGrid::Place(size_t index, const Picture& p, const std::shared_ptr<Sprite>& blank) {
    const int rowCount = std::max(rows, 1);
    SceneObject* c = Instantiate(*cell, &gameObject());
    c->setName(p.name);
    // Integer division gives the column and the remainder the row: with 4 rows, index 5 lands in
    // column 1, row 1, one spacing right and one down.
    c->transform().setLocalPosition(
        {static_cast<float>(index / rowCount) * spacing, -static_cast<float>(index % rowCount) * spacing, 0});
    if (SceneObject* back = c->FindChild("Backdrop")) {
        if (auto* r = back->GetComponent<SpriteRenderer>()) r->sprite = blank;
        Vector2 s = blank->size();
        // Scales the backdrop to 94% of the spacing, which leaves a gap between neighbouring
        // cells.
        back->transform().setLocalScale({spacing * 0.94f / s.x, spacing * 0.94f / s.y, 1});
    }
    if (SceneObject* pic = c->FindChild("Picture")) {
        if (auto* r = pic->GetComponent<SpriteRenderer>()) r->sprite = p.sprite;
        // Fit the longer side into the cell and put the picture's middle, not its pivot, at the centre.
        const Rect local = p.sprite->localRect();
        float side = std::max(local.width, local.height);
        // Capped at 1, so small pictures keep their size and only large ones shrink: spacing 2,
        // fill 0.5 and a longer side of 4 give 0.25.
        float k = side > 0 ? std::min(1.f, spacing * fill / side) : 1.f;
        pic->transform().setLocalScale({k, k, 1});
        Vector2 mid = local.center();
        // The offset is multiplied by k because the middle moves towards the pivot as the picture
        // shrinks.
        pic->transform().setLocalPosition({-mid.x * k, -mid.y * k, 0});
    }
}

DINO_REGISTER(GalleryGrid, Script) {
    t.Field("cell", &GalleryGrid::cell);
    t.Field("folder", &GalleryGrid::folder);
    t.Field("rows", &GalleryGrid::rows);
    t.Field("spacing", &GalleryGrid::spacing);
    t.Field("fill", &GalleryGrid::fill);
}

}  // namespace dino
