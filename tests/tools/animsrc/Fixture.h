/*
 * Gives each test its own resources folder with two prefabs, and the helpers to bake an animation
 * source over them. Source wraps tracks and poses into a full source text, which Clip bakes and
 * parses or Error expects to be refused. Sample then reads a value from the parsed clip at a given
 * time, so tests can check motion instead of raw keys.
 */
#pragma once
// A small load template written to a temporary resources folder, and sources baked over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "animsrc/AnimBuild.h"
#include "animsrc/SourceError.h"

namespace dino::animsrc {

class AnimSrcFixture : public ::testing::Test {
  protected:
    AnimSrcFixture() {
        // The process id and the test's name keep tests that run in parallel out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("animsrc_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Both prefab folders are made here because Write creates none.
        std::filesystem::create_directories(dir_ / "Prefabs/Kit");
        Write("Prefabs/Kit/figure.prefab.json", R"({ "name": "figure",
          "components": [ { "type": "SpriteRenderer", "sprite": "Textures/dino/body", "sortingOrder": 50 } ],
          "children": [
            { "name": "Head", "position": [0.4, 0.16],
              "components": [ { "type": "SpriteRenderer", "sprite": "Textures/dino/head", "sortingOrder": 51 } ] },
            { "name": "Tail", "position": [-0.4, 0],
              "components": [ { "type": "SpriteRenderer", "sprite": "Textures/dino/tail", "sortingOrder": 49 } ] } ] })");
        // The figure comes in through a nested template and is mirrored by its x scale of -1, so a
        // build has to resolve both, besides reading past the comment.
        Write("Prefabs/hop_load.prefab.json", R"(// a comment, as the game's files have
          { "name": "hop_load", "children": [
            { "name": "Rock", "position": [1, 0],
              "components": [ { "type": "SpriteRenderer", "sprite": "Textures/forest/rock", "sortingOrder": 10 } ] },
            { "template": "Prefabs/Kit/figure", "name": "Dino", "position": [0, 0.67], "scale": [-1, 1, 1] } ] })");
    }
    ~AnimSrcFixture() override {
        // With an error code remove_all reports a failure instead of throwing, and a throw from a
        // destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }

    // The source's one state "Hop" of `length` seconds with these tracks and poses.
    static std::string Source(const std::string& tracks, double length = 2, const std::string& poses = "{}") {
        // Tracks and poses are pasted in as raw JSON, so a test can also pass broken text on
        // purpose.
        return R"({ "template": "Prefabs/hop_load", "controller": "Animations/Test/hop_load", "default": "Hop",
                    "follow": false, "poses": )" +
               poses + R"(, "states": { "Hop": { "length": )" + std::to_string(length) + R"(, "tracks": )" +
               tracks + " } } }";
    }

    // The baked clip of a source's first state, as JSON.
    nlohmann::json Clip(const std::string& source) {
        // One state yields two files, the clip being the second. The last two parse arguments make
        // bad JSON throw and let comments through.
        auto files = AnimBuild::Build(dir_, source, "hop.json");
        EXPECT_EQ(files.size(), 2u);
        return nlohmann::json::parse(files.at(1).second, nullptr, true, true);
    }

    // The message a broken source is refused with.
    std::string Error(const std::string& source) {
        // Only a SourceError counts as a refusal; any other exception passes through and fails the
        // test.
        try {
            AnimBuild::Build(dir_, source, "assets/anim/hop.json");
        } catch (const SourceError& e) {
            return e.what();
        }
        return "(accepted)";
    }

    std::filesystem::path dir_;
};

// A curve's value at `t`, evaluated the way the engine does (linear, smooth 3u²−2u³, step).
inline double Sample(const nlohmann::json& clip, const std::string& path, const std::string& property,
                     double t, double fallback = NAN) {
    // The first curve that matches both path and property decides. A curve without a path counts
    // as the root's, "".
    for (const auto& c : clip["curves"]) {
        if (c.value("path", "") != path || c["property"] != property) continue;
        const auto& keys = c["keys"];
        const std::string def = c.value("interpolation", "linear");
        // Times before the first key hold its value, and times after the last key hold the last
        // one.
        if (t <= keys[0][0].get<double>()) return keys[0][1].get<double>();
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            const double t0 = keys[i][0], t1 = keys[i + 1][0];
            if (t > t1) continue;
            // A segment takes its kind from its first key, or from the curve when that key names
            // none.
            const std::string kind = keys[i].size() > 2 ? keys[i][2].get<std::string>() : def;
            double u = (t - t0) / (t1 - t0);
            if (kind == "step") u = 0;
            // For example, u = 0.25 becomes 0.0625 * 2.5 = 0.15625.
            if (kind == "smooth") u = u * u * (3 - 2 * u);
            return keys[i][1].get<double>() + (keys[i + 1][1].get<double>() - keys[i][1].get<double>()) * u;
        }
        return keys.back()[1].get<double>();
    }
    // The default fallback is NaN, which fails any near or equal check, so a missing curve can't
    // pass for a value.
    return fallback;
}

}  // namespace dino::animsrc
