/*
 * Finds components by registered type name, walking the object trees of one or two scenes and
 * testing each component with IsRegisteredAs.
 */
#include "core/CoreFind.h"

#include "platform/object/Scene.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"

namespace dino {

// Climbs from the component's own type through its registered bases, so a derived script also
// answers to its base's name.
bool IsRegisteredAs(const Component& c, std::string_view typeName) {
    for (const TypeInfo* t = c.type(); t; t = t->base())
        if (t->name() == typeName) return true;
    return false;
}

std::vector<Component*> FindComponentsByTypeName(std::string_view typeName, bool includeInactive,
                                                 bool persistentToo) {
    std::vector<Component*> found;
    World& world = *World::current;
    // The order here sets the order of the result: active scene matches come before persistent
    // ones.
    std::vector<Scene*> scenes{&world.activeScene()};
    if (persistentToo) scenes.push_back(&world.persistentScene());
    for (Scene* scene : scenes) {
        for (auto& root : world.RootsOf(*scene)) {
            std::vector<Component*> all;
            root->GetComponentsInChildren<Component>(all, includeInactive);
            for (Component* c : all)
                if (IsRegisteredAs(*c, typeName)) found.push_back(c);
        }
    }
    return found;
}

}  // namespace dino
