#include "validator/StreamingCheck.h"

#include <fstream>
#include <iterator>

#include "validator/BundleNames.h"

namespace dino::validate {

namespace {
constexpr const char* kTransitScene = "Loading";

std::string LastPart(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The bundle `bundle` opens and its main asset is `main` of `kind` (one bundle per template or
// scene: a scene bundle that happens to carry the template does not count); otherwise one finding.
void Expect(CheckContext& ctx, const std::string& bundle, BundleKind kind, const std::string& main,
            const std::string& where) {
    std::string why;
    const BundleManifest* m = ctx.streaming.Open(bundle, why);
    if (!m) return ctx.Add(NameKind::Bundle, bundle, where, why);
    if (m->kind != kind || m->main != main)
        ctx.Add(NameKind::Bundle, bundle, where,
                BundleNames::FileName(bundle) + " is the " + std::string(BundleKindName(m->kind)) +
                    " bundle of " + m->main + ", not of the " + std::string(BundleKindName(kind)) + " " +
                    main);
}
// A bundle that does not open is Expect's finding; here only one that opens and holds another text.
void SameFile(CheckContext& ctx, const std::string& bundle, const std::filesystem::path& built,
              const std::string& where) {
    const std::string* packed = ctx.streaming.MainFile(bundle);
    if (!packed) return;
    std::ifstream in(built, std::ios::binary);
    if (!in) return;  // a missing file is the content index's finding
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    if (text != *packed)
        ctx.Add(NameKind::Bundle, bundle, where,
                BundleNames::FileName(bundle) + " was packed from another " + where +
                    " than the build's (the bundle is older than a step that rewrote the file)");
}
}  // namespace

bool StreamingCheck::Streamed(const ContentIndex& index, std::string_view scene) {
    const auto& list = index.buildList();
    return scene != kTransitScene && !(list.size() > 0 && list.front() == scene);
}

void StreamingCheck::TemplateBundle(CheckContext& ctx, std::string_view name, const std::string& where) {
    Expect(ctx, BundleNames::ForTemplate(name), BundleKind::Template, "Prefabs/" + std::string(name), where);
}

void StreamingCheck::SceneBundle(CheckContext& ctx, std::string_view scene, const std::string& where) {
    Expect(ctx, BundleNames::ForScene(scene), BundleKind::Scene, std::string(scene), where);
}

void StreamingCheck::Run(CheckContext& ctx) {
    // A template in a subfolder ("Prefabs/Gallery/cell") is packed under its file name.
    for (const std::string& path : ctx.index.PrefabTemplates())
        Expect(ctx, BundleNames::ForTemplate(LastPart(path)), BundleKind::Template, path,
               path + ".prefab.json");
    for (const std::string& scene : ctx.index.buildList())
        if (Streamed(ctx.index, scene)) SceneBundle(ctx, scene, "Scenes/scenes.json");
}

void StreamingCheck::Packed(CheckContext& ctx, const std::filesystem::path& resources,
                            const std::filesystem::path& scenes) {
    // Only files that load: one that does not is already the content index's finding.
    for (const DataFileInfo& f : ctx.index.files()) {
        if (!f.templatePath.empty()) {
            if (f.templatePath.starts_with("Prefabs/"))
                SameFile(ctx, BundleNames::ForTemplate(LastPart(f.templatePath)), resources / f.file, f.file);
            continue;
        }
        constexpr std::string_view kFolder = "Scenes/", kSuffix = ".scene.json";
        const std::string_view file = f.file;
        if (!file.starts_with(kFolder) || !file.ends_with(kSuffix)) continue;
        const std::string scene(file.substr(kFolder.size(), file.size() - kFolder.size() - kSuffix.size()));
        if (Streamed(ctx.index, scene))
            SameFile(ctx, BundleNames::ForScene(scene), scenes / (scene + std::string(kSuffix)), f.file);
    }
}

}  // namespace dino::validate
