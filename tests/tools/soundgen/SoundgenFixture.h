#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "ClipRenderer.h"
#include "RecipeReader.h"

namespace dino::test {

// A fresh folder per test, removed afterwards; recipes are written into it as files.
class SoundgenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("soundgen-" + std::to_string(std::random_device{}()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::vector<std::string> FilesIn(const std::filesystem::path& folder) const {
        std::vector<std::string> names;
        if (!std::filesystem::exists(folder)) return names;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        return names;
    }

    std::filesystem::path dir_;
};

// One clip from a recipe text holding {"clips": {...}}.
inline soundgen::ClipRecipe OnlyClip(const std::string& recipeText) {
    soundgen::RecipeReader reader;
    reader.AddText(recipeText, "inline.json");
    auto clips = reader.Clips();
    EXPECT_EQ(clips.size(), 1u);
    return clips.at(0);
}

// A recipe text with one clip called "c".
inline std::string OneClip(const std::string& clipJson) {
    return R"({"clips": {"c": )" + clipJson + "}}";
}

}  // namespace dino::test
