#include "validator/NameCheck.h"

#include <nlohmann/json.hpp>

#include "platform/assets/Resources.h"
#include "platform/object/SceneObject.h"
#include "validator/StreamingCheck.h"

namespace dino::validate {

namespace {

// String fields whose value is the name of a scene the script loads.
constexpr const char* kSceneFields[] = {"_NextLevelName", "_NextLevel"};
// Scripts whose object's own name is the scene they load (the islands of the selection screen).
constexpr const char* kSceneNamedBy[] = {"SelectLevels"};

void Clip(CheckContext& ctx, const NameUse& u) {
    if (!Resources::Exists("AudioClip", "Audios/" + u.name))
        ctx.Add(NameKind::AudioClip, u.name, u.where(),
                "no Audios/" + u.name + ".ogg or .wav in the resources");
}

// Load animation objects are found by their names' ending (in the code, in bundles), so a name
// given to a load-creating call that lacks it escapes those checks.
constexpr std::string_view kLoadSuffix = "_load";
// Load templates whose names the game fixed before that rule; they are checked like the others.
constexpr std::string_view kFixedLoadNames[] = {"loadtrampoline_left", "loadtrampoline_right"};

bool LoadNameAllowed(std::string_view name) {
    if (name.ends_with(kLoadSuffix)) return true;
    for (std::string_view fixed : kFixedLoadNames)
        if (name == fixed) return true;
    return false;
}

void TemplateName(CheckContext& ctx, const NameUse& u) {
    if (u.loadObject && !LoadNameAllowed(u.name))
        ctx.Add(NameKind::Template, u.name, u.where(),
                "a load object's template is named \"..._load\" (made under a parent by CreateLoad or "
                "MgrPrefab()->Create)");
    if (!Resources::Exists("Template", "Prefabs/" + u.name))
        return ctx.Add(NameKind::Template, u.name, u.where(),
                       "no Prefabs/" + u.name + ".prefab.json in the resources");
    StreamingCheck::TemplateBundle(ctx, u.name, u.where());
}

void SceneName(CheckContext& ctx, const std::string& scene, const std::string& where, bool streamed) {
    if (scene.empty()) return ctx.Add(NameKind::Scene, scene, where, "no scene named");
    if (!ctx.index.InBuildList(scene))
        return ctx.Add(NameKind::Scene, scene, where, "not a scene of the build list (Scenes/scenes.json)");
    if (streamed) StreamingCheck::SceneBundle(ctx, scene, where);
}

std::optional<std::string> StringField(Component& c, const char* field) {
    std::string text;
    if (!c.type() || !c.type()->FindField(field) || !GetFieldJson(c, field, text)) return std::nullopt;
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_string()) return std::nullopt;
    return j.get<std::string>();
}

// Scene names held by the data: the scripts that carry them load them with stream styles. An empty
// field names nothing (a template may leave it to the scenes that place it).
void DataScenes(CheckContext& ctx) {
    for (const DataFileInfo& f : ctx.index.files())
        for (const ObjectInfo& o : f.objects)
            for (const auto& c : o.object->components()) {
                if (!c->type()) continue;
                for (const char* field : kSceneFields)
                    if (auto scene = StringField(*c, field); scene && !scene->empty())
                        SceneName(ctx, *scene, f.Where(o) + " " + c->type()->name() + "." + field,
                                  StreamingCheck::Streamed(ctx.index, *scene));
                for (const char* type : kSceneNamedBy)
                    if (c->type()->name() == type)
                        SceneName(ctx, o.object->name(), f.Where(o) + " (the name of a " + type + " object)",
                                  StreamingCheck::Streamed(ctx.index, o.object->name()));
            }
}

}  // namespace

void NameCheck::Run(CheckContext& ctx) {
    for (const NameUse& u : ctx.uses) {
        switch (u.kind) {
            case NameKind::AudioClip:
                Clip(ctx, u);
                break;
            case NameKind::Template:
                TemplateName(ctx, u);
                break;
            case NameKind::Scene:
                SceneName(ctx, u.name, u.where(), u.streamed);
                break;
            default:
                break;
        }
    }
    DataScenes(ctx);
}

}  // namespace dino::validate
