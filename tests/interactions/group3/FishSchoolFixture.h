#pragma once
// A small school in front of the test camera: the big fish (the lake's own template) at the middle of
// "School", its marker, and two small fish, all children of "School" at (0, 1). The camera stays
// still (its follow is off), so the school is seen until a test moves it out of view.
#include <string>

#include "interactions/group3/BigFish.h"
#include "interactions/group3/SmallFish.h"
#include "interactions/pattern/InteractionFixture.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"

namespace dino::test {

// `bigFields` are more fields of the big fish's script (JSON members, each with a leading comma).
inline std::string FishSchool(const std::string& bigFields = "", float schoolX = 0) {
    return R"({ "name": "School", "position": [)" + std::to_string(schoolX) + R"(, 1],
      "children": [
        { "template": "Prefabs/SkyIsland/fishschool_bigfish", "id": "big", "name": "BigFish",
          "components": [ { "type": "BigFish", "_TargetGo": "#target", "_SmallFishs": ["#s1", "#s2"])" +
           bigFields + R"( } ] },
        { "id": "target", "name": "Target" },
        { "template": "Prefabs/SkyIsland/fishschool_smallfish", "id": "s1", "name": "Small1", "position": [-1, 0.5],
          "components": [ { "type": "SmallFish", "_BigFish": "#big", "_OrderOffset": 47 } ] },
        { "template": "Prefabs/SkyIsland/fishschool_smallfish", "id": "s2", "name": "Small2", "position": [1, -0.5],
          "components": [ { "type": "SmallFish", "_BigFish": "#big", "_OrderOffset": 47 } ] } ] })";
}

class FishSchoolTest : public InteractionTest {
  protected:
    void LoadSchool(const std::string& bigFields = "", float schoolX = 0) {
        Load(FishSchool(bigFields, schoolX), {-6, kStandY}, [this] { follow->_IsFollow = false; });
        big = game.Find("School/BigFish").GetComponent<BigFish>();
        small1 = game.Find("School/Small1").GetComponent<SmallFish>();
        small2 = game.Find("School/Small2").GetComponent<SmallFish>();
        ASSERT_TRUE(big && small1 && small2);
    }
    Vector3 BigAt() const { return big->gameObject().transform().localPosition(); }
    // The fish as if it had finished its leg.
    void Arrive() { big->gameObject().transform().setLocalPosition(big->_Target); }

    BigFish* big = nullptr;
    SmallFish* small1 = nullptr;
    SmallFish* small2 = nullptr;
};

}  // namespace dino::test
