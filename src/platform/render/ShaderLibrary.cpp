/*
 * Keeps one table of shared, immutable shaders keyed by name, filled with the built-in ones on
 * first use. Find hands out shared pointers into it, and Register swaps the pointer under a name
 * instead of editing the shader, so earlier holders are unaffected.
 */
#include "platform/render/ShaderLibrary.h"

#include <map>

namespace dino {

namespace {

using Table = std::map<std::string, std::shared_ptr<const Shader>, std::less<>>;

Table& Shaders() {
    static Table table = [] {
        Table t;
        auto add = [&t](const char* name, BlendMode blend) {
            t[name] = std::make_shared<const Shader>(Shader{name, Color::White(), blend});
        };
        add("Unlit/Transparent", BlendMode::Alpha);
        add("Sprites/Default", BlendMode::Alpha);
        add("Particles/Alpha Blended", BlendMode::Alpha);
        add("Spine/Skeleton", BlendMode::Alpha);
        add("Particles/Additive", BlendMode::Additive);
        add("Mobile/Particles/Additive", BlendMode::Additive);
        add("Particles/Multiply", BlendMode::Multiply);
        add("Unlit/Texture", BlendMode::Opaque);
        return t;
    }();
    return table;
}

}  // namespace

std::shared_ptr<const Shader> ShaderLibrary::Find(std::string_view name) {
    const Table& t = Shaders();
    // The table's std::less<> comparator lets a string_view be looked up without building a
    // string.
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second;
}

void ShaderLibrary::Register(Shader shader) {
    // Copied first, because the assignment below evaluates its right side first and would leave
    // shader.name moved from before it served as key.
    std::string name = shader.name;
    Shaders()[std::move(name)] = std::make_shared<const Shader>(std::move(shader));
}

std::vector<std::string> ShaderLibrary::Names() {
    std::vector<std::string> out;
    for (const auto& [name, shader] : Shaders()) out.push_back(name);
    return out;
}

}  // namespace dino
