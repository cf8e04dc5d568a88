#pragma once
#include <string_view>
#include <vector>

namespace dino {

class Component;

// The core meets scripts of the later layers (the back-key handler, the UI toolkit's widgets) by their
// registered type name, so it does not depend on them.

// Whether the component's registered type, or one of its registered bases, is named `typeName`.
bool IsRegisteredAs(const Component& c, std::string_view typeName);
// Components of that type in the active scene (and the persistent one with `persistentToo`).
std::vector<Component*> FindComponentsByTypeName(std::string_view typeName, bool includeInactive,
                                                 bool persistentToo);

}  // namespace dino
