#pragma once
#include <string>
#include <string_view>

namespace dino::validate {

// What kind of name a use asks for, and so where it must be found.
enum class NameKind {
    DataFile,        // a scene, template or asset that does not load
    AudioClip,       // Resources/Audios/<name>
    Template,        // Resources/Prefabs/<name>
    Bundle,          // StreamingAssets/<bundle name>.dinobnd holding the template or scene
    AnimationState,  // a state of an animator controller
    EventReceiver,   // a method registered on the animated object for an animation event
    Scene,           // a scene of the build list
    Font,            // a packaged font, or one covering a label's text
    Placement,       // where a scene puts a prop's points, areas and hint (PlacementCheck)
    RequiredField,   // a field the code declares Required<...> that a scene leaves unset
};

std::string_view KindName(NameKind kind);

// One missing or dangling name, with where it was asked for: "src/x/Y.cpp:12" or a data file and
// JSON path ("Scenes/level1.scene.json: objects[3].children[0]").
struct Finding {
    NameKind kind = NameKind::DataFile;
    std::string name;   // the name that is missing ("" for a data file that does not load)
    std::string where;  // where it was asked for
    std::string what;   // what is wrong, in words

    // "<where>: <kind> \"<name>\": <what>"
    std::string Line() const;
};

}  // namespace dino::validate
