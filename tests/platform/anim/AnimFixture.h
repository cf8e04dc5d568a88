#pragma once
// A headless engine with the animation module, an in-memory asset resolver and a log of warnings.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AnimTestTypes.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationModule.h"
#include "platform/anim/AnimationParser.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/AssetResolver.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"

namespace dino {

class AnimFixture : public ::testing::Test {
  protected:
    AnimFixture() {
        listener_ = Log::AddListener([this](const LogEntry& e) {
            if (e.level == LogLevel::Warning) warnings.push_back(e.message);
        });
    }
    ~AnimFixture() override { Log::RemoveListener(listener_); }

    // 1/8 s frames keep every clip time exact in binary floating point.
    static constexpr float kFrame = 0.125f;
    Engine engine{EngineOptions{.fixedFrameDelta = kFrame}};
    AnimationModule& module = engine.AddModule(std::make_unique<AnimationModule>());

    // What the resolver hands out, by "Type:path"; every lookup is counted.
    std::map<std::string, std::shared_ptr<Asset>> assets;
    int resolverCalls = 0;
    AssetResolver::Scope resolver{[this](std::string_view type, std::string_view path, std::string& error) {
        ++resolverCalls;
        auto it = assets.find(std::string(type) + ":" + std::string(path));
        if (it == assets.end()) error = "not in the test's assets";
        return it == assets.end() ? nullptr : it->second;
    }};
    std::vector<std::string> warnings;

    std::shared_ptr<TestSprite> Sprite(const std::string& path) {
        auto s = std::make_shared<TestSprite>();
        s->setPath(path);
        assets[std::string(TestSprite::kAssetType) + ":" + path] = s;
        return s;
    }

    // Parses a clip that must be valid and makes it resolvable under `path`.
    std::shared_ptr<AnimationClip> Clip(const std::string& path, std::string_view json) {
        std::vector<std::string> errors;
        auto clip = AnimationParser::ParseClip(json, path + ".anim.json", errors);
        EXPECT_TRUE(clip) << AnimationParser::Summary(errors);
        if (!clip) return nullptr;
        clip->setPath(path);
        assets[std::string(AnimationClip::kAssetType) + ":" + path] = clip;
        return clip;
    }

    std::shared_ptr<AnimatorController> Controller(std::string_view json) {
        std::vector<std::string> errors;
        auto c = AnimationParser::ParseController(json, "Animations/test.controller.json", errors);
        EXPECT_TRUE(c) << AnimationParser::Summary(errors);
        if (c) c->setPath("Animations/test");
        return c;
    }

    // Attached with its controller already set, as a data file does.
    Animator* AddAnimator(SceneObject& obj, std::shared_ptr<AnimatorController> c, bool enabled = true) {
        auto a = std::make_unique<Animator>();
        a->runtimeAnimatorController = std::move(c);
        a->setEnabled(enabled);
        return static_cast<Animator*>(obj.AddComponent(std::move(a)));
    }

    int WarningsContaining(std::string_view text) const {
        int n = 0;
        for (auto& w : warnings) n += w.find(text) != std::string::npos;
        return n;
    }

  private:
    int listener_ = 0;
};

}  // namespace dino
