/*
 * Checks a path mover's scene fields once at start and then leaves the travelling to the motion
 * library, so nothing here runs per frame. A field that fails its check gives a warning and no
 * motion.
 */
#include "interactions/group3/TestPath.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/motion/Motion.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino {

void TestPath::Start() {
    const std::string where = "TestPath on '" + gameObject().path() + "': ";
    if (_Paths.empty()) {
        Log::Warning(where + "_Paths is empty; it stands still");
        return;
    }
    // Negated on purpose: a comparison with NaN is false, so `_Speed <= 0` would let it through.
    if (!(_Speed > 0)) {  // NaN too
        Log::Warning(where + "_Speed is " + std::to_string(_Speed) +
                     "; a path mover needs a speed above 0, so it stands still");
        return;
    }
    m_args = {.ease = EaseType::Linear,
              .loop = LoopType::Loop,
              .speed = _Speed,
              .orientToPath = true,
              .moveToPath = true};
    Motion::MoveToPath(gameObject(), _Paths, 0, m_args);
}

DINO_REGISTER(TestPath, Script) {
    t.Field("_Paths", &TestPath::_Paths);
    t.Field("_Speed", &TestPath::_Speed);
}

}  // namespace dino
