#include "validator/StreamingCheck.h"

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

}  // namespace dino::validate
