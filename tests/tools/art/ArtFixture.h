/*
 * Gives each test a private folder under the system's temporary directory, with an art side for
 * sources and an out/Textures side for results. SetUp empties and recreates it, and TearDown
 * deletes it. Tests put drawings in with Write, run the real ArtBuild with Build, and inspect what
 * came out with ReadJson and OutputFiles. The root path is shared by all of these, so nothing may
 * be written before SetUp has run.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "art/ArtBuild.h"

namespace dino::art::test {

// A throw-away art folder and output folder per test.
class ArtFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Names of parameterized tests contain slashes, as in "Files/BrokenFileTest", which would
        // otherwise turn into nested folders.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        // The process id keeps test programs running at the same time out of each other's folders.
        m_Root =
            std::filesystem::temp_directory_path() / ("dino-art-" + std::to_string(::getpid()) + "-" + name);
        // A crashed run that had the same process id may have left files here.
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(art());
    }
    void TearDown() override { std::filesystem::remove_all(m_Root); }

    std::filesystem::path art() const { return m_Root / "art"; }
    // SetUp does not create this folder, so whatever exists under it came from a build or from the
    // test itself.
    std::filesystem::path out() const { return m_Root / "out" / "Textures"; }

    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = art() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    ArtBuildReport Build(bool force = false) const {
        ArtBuildOptions options;
        options.artFolder = art();
        options.outputFolder = out();
        options.force = force;
        return ArtBuild(options).Run();
    }

    // A missing file is recorded as a failure, and the parse of the empty stream then throws,
    // which ends the test.
    nlohmann::json ReadJson(const std::string& relative) const {
        std::ifstream in(out() / relative);
        EXPECT_TRUE(in) << relative;
        return nlohmann::json::parse(in);
    }

    // Files of the test's whole folder outside the art sources: what a build has left behind.
    std::vector<std::string> OutputFiles() const {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(m_Root)) {
            std::string rel = e.path().lexically_relative(m_Root).generic_string();
            // Tests the path relative to the root, so "art" and everything beneath it is skipped,
            // while "out" and its contents are listed.
            if (rel.rfind("art", 0) != 0) files.push_back(rel);
        }
        return files;
    }

    // A w x h drawing filled with one colour, with optional extra root attributes.
    static std::string Solid(int w, int h, const std::string& colour, const std::string& rootExtra = "") {
        std::ostringstream s;
        s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\" "
          << rootExtra << ">\n  <rect x=\"0\" y=\"0\" width=\"" << w << "\" height=\"" << h << "\" fill=\""
          << colour << "\"/>\n</svg>\n";
        return s.str();
    }

  private:
    std::filesystem::path m_Root;
};

}  // namespace dino::art::test
