/*
 * Gives the mesh renderer's material the shader program that its shader name stands for. Start
 * collects the material and its name into two lists with matching indexes, then looks up each name
 * in ShaderLibrary.
 */
#include "behaviours/ApplyCustomShader.h"

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderLibrary.h"

namespace dino {

void ApplyCustomShader::Start() {
    // Both lists are rebuilt from the renderer, so authored values in them do not survive.
    m_Materials.clear();
    m_Shaders.clear();
    // Sprites have no material of their own; meshes (and what derives from them) do.
    const auto* renderer = gameObject().GetComponent<MeshRenderer>();
    if (!renderer) {
        Log::Warning("ApplyCustomShader on '" + gameObject().path() + "': no mesh renderer with materials");
        return;
    }
    // The pointer is shared, not a copy: the new program shows on everything else that holds this
    // material.
    if (renderer->material) m_Materials.push_back(renderer->material);
    for (const auto& m : m_Materials) m_Shaders.push_back(m->shader);
    for (size_t i = 0; i < m_Materials.size(); ++i) {
        auto program = ShaderLibrary::Find(m_Shaders[i]);
        if (!program) {
            Log::Warning("ApplyCustomShader on '" + gameObject().path() + "': no shader named '" +
                         m_Shaders[i] + "'; the material is left as it was");
            continue;
        }
        m_Materials[i]->program = std::move(program);
    }
}

DINO_REGISTER(ApplyCustomShader, Script) {
    t.Field("m_Shaders", &ApplyCustomShader::m_Shaders);
}

}  // namespace dino
