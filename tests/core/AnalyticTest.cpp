/*
 * Follows analytics events from the AnalyticLog hook in a scene, through Analytic, to a sink.
 * Recorder keeps the names in order, Failing throws, and a null sink brings back the default one,
 * which writes a file. The sink has to be set before the root or hook that should report to it is
 * created, since entering is logged at once.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "CoreFixture.h"
#include "core/Analytic.h"
#include "core/AnalyticLog.h"
#include "core/App.h"
#include "core/IAnalyticsSink.h"
#include "core/JsonLinesAnalyticsSink.h"
#include "core/MgrLevel.h"
#include "platform/object/SceneObject.h"
#include "platform/settings/Settings.h"

namespace dino::test {
namespace {

struct Recorder : IAnalyticsSink {
    void LogEvent(const std::string& name) override { events.push_back(name); }
    std::vector<std::string> events;
};

// Its message must turn up in the log line, after Analytic's own prefix.
struct Failing : IAnalyticsSink {
    void LogEvent(const std::string&) override { throw std::runtime_error("sdk not initialised"); }
};

using AnalyticTest = CoreTest;

// Every scene carries the hook, from the one the root starts in on: a scene that authors its own
// ("title") is not given a second one.
TEST_F(AnalyticTest, EveryScenesEnterAndExitNameTheScene) {
    auto rec = std::make_shared<Recorder>();
    Analytic::SetSink(rec);
    MgrLevel* level = App::MgrLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(rec->events, std::vector<std::string>{"Enter_levela"}) << "the scene the root starts in";
    std::vector<std::string> expected = rec->events;
    // Each pair is the scene to load and the scene it leaves, so every visit adds an Exit for the
    // second and then an Enter for the first.
    const std::pair<const char*, const char*> visits[] = {
        {"levelb", "levela"}, {"title", "levelb"}, {"Loading", "title"}, {"levela", "Loading"}};
    for (const auto& [scene, left] : visits) {
        // Waits for the load before this one to finish, as the active scene can be the new one
        // while the level manager is still loading.
        ASSERT_TRUE(StepUntil([&] { return !level->loading(); }));
        ASSERT_TRUE(level->Load(scene, 0, LoadType::Default));
        ASSERT_TRUE(StepUntil([&] { return ActiveScene() == scene; }));
        expected.push_back(std::string("Exit_") + left);
        expected.push_back(std::string("Enter_") + scene);
        EXPECT_EQ(rec->events, expected) << scene;
        EXPECT_EQ(FindObjectsOfType<AnalyticLog>(true).size(), 1u) << scene;
    }
}

TEST_F(AnalyticTest, ReenablingTheHookEntersAgain) {
    auto rec = std::make_shared<Recorder>();
    Analytic::SetSink(rec);
    ASSERT_TRUE(App::MgrLevel()->Load("title", 0, LoadType::Default));
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "title"; }));
    rec->events.clear();
    SceneObject& marker = game->Find("TitleMarker");
    // Switching the hook off logs nothing; the one event expected below comes from switching it on
    // again.
    marker.SetActive(false);
    marker.SetActive(true);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"Enter_title"}));
}

TEST_F(AnalyticTest, AFailingSinkEndsInOneInfoLine) {
    Analytic::SetSink(std::make_shared<Failing>());
    SceneObject* go = SceneObject::Create("Measured");
    // Adding the hook to an active object logs its Enter event straight away, so no step is needed
    // for the sink to throw.
    go->AddComponent<AnalyticLog>();
    EXPECT_EQ(log.Count(LogLevel::Info, std::string(Analytic::kFailurePrefix) + "sdk not initialised"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

// The default sink writes JSON lines into the user data folder and nothing that identifies anyone.
TEST_F(AnalyticTest, DefaultSinkWritesLocalLinesWithoutIdentifiers) {
    Analytic::SetSink(nullptr);
    Analytic::LogEvent("Enter_title");
    Analytic::LogEvent("Exit_title");
    std::ifstream in(game->dataDir() / JsonLinesAnalyticsSink::kFileName);
    ASSERT_TRUE(in);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "Enter_title");
    EXPECT_EQ(lines[1]["event"], "Exit_title");
    for (auto& l : lines) {
        std::set<std::string> keys;
        for (auto& [k, v] : l.items()) keys.insert(k);
        // Compares the whole key set, so any field added to the lines fails here and has to be
        // weighed against the promise above.
        EXPECT_EQ(keys, (std::set<std::string>{"event", "seconds"}));
    }

    // Without a data folder the event is not logged, in one info line.
    Settings::Close();
    // An empty path opens the settings without a folder, which leaves the default sink nowhere to
    // write.
    Settings::Open({});
    Analytic::LogEvent("Enter_levela");
    EXPECT_EQ(log.Count(LogLevel::Info, Analytic::kFailurePrefix), 1);
}

}  // namespace
}  // namespace dino::test
