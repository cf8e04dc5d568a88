/*
 * Builds a small title hierarchy by hand, adds the fish script with some or all of its references,
 * steps two frames and counts the error lines logged. An incomplete setup must yield one exact
 * message; a complete one must log no error at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/HeadlessGame.h"
#include "harness/LogLines.h"
#include "platform/object/SceneObject.h"
#include "screens/HomePage_Fish.h"

namespace dino::test {
namespace {

// A fish left without its scene references says which ones, on which object, and stays still.
TEST(HomePageFish, NamesWhatTheSceneLeftUnset) {
    struct Case {
        bool fish;
        int points;
        std::string says;
    };
    // No points at all reads "is not set", while too few gives their number. Only what is lacking
    // is named, so the last case, with its fish in place, speaks of the points alone.
    const std::vector<Case> cases = {
        {false, 4, "_Fish is not set; the fish stays still"},
        {false, 0, "_Fish is not set; _Points is not set; the fish stays still"},
        {true, 2, "_Points has 2; the fish stays still"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // Built afresh for each case, with the log in place before the component, so the count
        // below covers this case alone.
        HeadlessGame game;
        LogLines log;
        SceneObject* title = SceneObject::Create("Title");
        SceneObject* fish = SceneObject::Create("Fish", title);
        auto* script = SceneObject::Create("FishPath", title)->AddComponent<HomePage_Fish>();
        if (c.fish) script->_Fish = fish;
        for (int i = 0; i < c.points; ++i)
            script->_Points.push_back(&SceneObject::Create("P", title)->transform());
        game.StepFrames(2);
        // A count of one after two frames also rules out a message repeated every frame.
        EXPECT_EQ(log.Count(LogLevel::Error,
                            "HomePage_Fish on Title/FishPath needs _Fish and four _Points: " + c.says),
                  1);
    }
}

TEST(HomePageFish, SetUpInFullItSaysNothing) {
    HeadlessGame game;
    LogLines log;
    SceneObject* title = SceneObject::Create("Title");
    auto* script = SceneObject::Create("FishPath", title)->AddComponent<HomePage_Fish>();
    script->_Fish = SceneObject::Create("Fish", title);
    for (int i = 0; i < 4; ++i) script->_Points.push_back(&SceneObject::Create("P", title)->transform());
    game.StepFrames(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace dino::test
