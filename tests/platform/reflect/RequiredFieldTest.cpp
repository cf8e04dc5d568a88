/*
 * Checks fields wrapped in Required: that registration marks them, that UnsetRequiredFields names
 * those still empty, and that they otherwise act like the type they wrap. The two test components
 * carry required and optional fields on two levels of inheritance. MakeHopper yields a component
 * with nothing set and Fill sets the required fields, so a test can then clear a single one and
 * compare the report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/Required.h"

namespace dino {

// A base with a required anchor and an optional note, and a script on top that needs a target,
// a path and a non-empty list of stops.
class AnchoredBase : public Script {
    DINO_COMPONENT(AnchoredBase)
  public:
    Required<Ref<Transform>> _Anchor;
    std::string _Note;
};

class Hopper : public AnchoredBase {
    DINO_COMPONENT(Hopper)
  public:
    Required<Ref<SceneObject>> _Target;
    Ref<SceneObject> _Optional;
    Required<std::string> _Path;
    Required<std::vector<Ref<SceneObject>>> _Stops;
    Required<Ref<Hopper>> _Partner;
};

DINO_REGISTER(AnchoredBase, Script) {
    t.Field("_Anchor", &AnchoredBase::_Anchor);
    t.Field("_Note", &AnchoredBase::_Note);
}

// Lists only Hopper's own fields, in declaration order; those of the base are registered above and
// are still found through Hopper's type.
DINO_REGISTER(Hopper, AnchoredBase) {
    t.Field("_Target", &Hopper::_Target);
    t.Field("_Optional", &Hopper::_Optional);
    t.Field("_Path", &Hopper::_Path);
    t.Field("_Stops", &Hopper::_Stops);
    t.Field("_Partner", &Hopper::_Partner);
}

}  // namespace dino

using namespace dino;

namespace {
using Names = std::vector<std::string>;

class RequiredFields : public ::testing::Test {
  protected:
    Hopper& MakeHopper() {
        auto* o = SceneObject::Create("hopper");
        return *o->AddComponent<Hopper>();
    }
    // Sets every required field of h to something.
    void Fill(Hopper& h) {
        // One helper object backs all the references, so destroying it would unset several fields
        // at once. Its own Hopper stays unfilled, which does no harm because the tests ask about h
        // alone.
        auto* other = SceneObject::Create("other");
        h._Anchor = &other->transform();
        h._Target = other;
        h._Path = "Prefabs/hop";
        h._Stops = {other};
        h._Partner = other->AddComponent<Hopper>();
    }
    Engine engine;
};
}  // namespace

TEST_F(RequiredFields, RegistrationMarksOnlyRequiredFields) {
    const TypeInfo& t = Hopper::StaticType();
    const std::vector<std::pair<const char*, bool>> cases = {
        {"_Anchor", true}, {"_Note", false}, {"_Target", true},  {"_Optional", false},
        {"_Path", true},   {"_Stops", true}, {"_Partner", true},
    };
    for (auto& [name, required] : cases) {
        const FieldInfo* f = t.FindField(name);
        // Ends the test before a null FieldInfo is read. Finding _Anchor and _Note here also shows
        // that the lookup reaches the base's fields.
        ASSERT_TRUE(f) << name;
        EXPECT_EQ(f->required, required) << name;
    }
    // A required field uses the codec of what it wraps.
    EXPECT_EQ(t.FindField("_Target")->codec, t.FindField("_Optional")->codec);
    EXPECT_EQ(t.FindField("_Path")->codec, t.FindField("_Note")->codec);
}

TEST_F(RequiredFields, UnsetOnesAreNamedBaseFirstInDeclarationOrder) {
    Hopper& h = MakeHopper();
    // _Note and _Optional are empty at this point too, yet must not be listed.
    EXPECT_EQ(UnsetRequiredFields(h), (Names{"_Anchor", "_Target", "_Path", "_Stops", "_Partner"}));
    Fill(h);
    EXPECT_EQ(UnsetRequiredFields(h), Names{});
}

TEST_F(RequiredFields, EachKindOfFieldIsReportedOnItsOwn) {
    struct Case {
        const char* field;
        void (*clear)(Hopper&);
    };
    const std::vector<Case> cases = {
        {"_Anchor", [](Hopper& h) { h._Anchor = nullptr; }},
        {"_Target", [](Hopper& h) { h._Target = nullptr; }},
        {"_Path", [](Hopper& h) { h._Path.clear(); }},
        {"_Stops", [](Hopper& h) { h._Stops.clear(); }},
        {"_Partner", [](Hopper& h) { h._Partner = nullptr; }},
    };
    for (const Case& c : cases) {
        // A new, filled Hopper for each case, so a field cleared earlier cannot turn up in the
        // next report.
        Hopper& h = MakeHopper();
        Fill(h);
        c.clear(h);
        EXPECT_EQ(UnsetRequiredFields(h), Names{c.field}) << c.field;
    }
}

TEST_F(RequiredFields, AReferenceWhoseTargetIsDestroyedIsUnset) {
    Hopper& h = MakeHopper();
    Fill(h);
    // A separate object, because the one Fill made also backs _Anchor, _Stops and _Partner, and
    // destroying that would add them to the report.
    SceneObject* target = SceneObject::Create("target");
    h._Target = target;
    ASSERT_EQ(UnsetRequiredFields(h), Names{});
    DestroyImmediate(target);
    EXPECT_EQ(UnsetRequiredFields(h), Names{"_Target"});
}

TEST_F(RequiredFields, OptionalFieldsAreNeverReported) {
    Hopper& h = MakeHopper();
    Fill(h);
    h._Optional = nullptr;
    h._Note.clear();
    EXPECT_EQ(UnsetRequiredFields(h), Names{});
}

TEST_F(RequiredFields, BehaveLikeWhatTheyWrap) {
    Hopper& h = MakeHopper();
    SceneObject* o = SceneObject::Create("o");
    h._Target = o;
    EXPECT_TRUE(h._Target);
    EXPECT_EQ(h._Target->name(), "o");
    EXPECT_TRUE(h._Target == o);
    // Code that takes the plain Ref must accept a required one.
    Ref<SceneObject> plain = h._Target;
    EXPECT_EQ(plain.get(), o);
    h._Path = "a";
    h._Path += "b";
    EXPECT_EQ(h._Path, "ab");
    h._Stops.push_back(o);
    EXPECT_EQ(h._Stops.size(), 1u);
}

TEST_F(RequiredFields, ReadAndWriteAsJsonLikeWhatTheyWrap) {
    Hopper& h = MakeHopper();
    std::string err, out;
    ASSERT_TRUE(SetFieldJson(h, "_Path", "\"Prefabs/frog\"", &err)) << err;
    EXPECT_EQ(h._Path, "Prefabs/frog");
    // The value is JSON text, so a bare 3 is a number and is refused. The read below shows that
    // the failed write left the earlier string in place.
    EXPECT_FALSE(SetFieldJson(h, "_Path", "3", &err)) << "a required string is still a string";
    ASSERT_TRUE(GetFieldJson(h, "_Path", out));
    EXPECT_EQ(out, "\"Prefabs/frog\"");
}

TEST_F(RequiredFields, AComponentOfAnUnregisteredTypeHasNone) {
    auto* o = SceneObject::Create("o");
    // Has no DINO_REGISTER, so nothing describes its fields; the answer has to be an empty list,
    // not a failure.
    struct Plain : Script {};
    EXPECT_EQ(UnsetRequiredFields(*o->AddComponent<Plain>()), Names{});
}
