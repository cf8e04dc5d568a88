#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "validator/Finding.h"

namespace dino::validate {

struct ValidatorOptions {
    std::filesystem::path resources;  // the built Resources/ folder
    std::filesystem::path scenes;     // the build's Scenes/ folder (scenes.json and the scene files)
    std::filesystem::path streaming;  // the streaming folder of bundles
    std::vector<std::filesystem::path> sources;  // game code folders to scan ("src")
};

struct ValidationReport {
    std::vector<Finding> findings;  // sorted by place, each once
    // What could not be checked (a state name passed in a parameter): told, not counted as missing.
    std::vector<Finding> notes;
    // What was looked at, for the summary line.
    size_t scenes = 0, templates = 0, assets = 0, controllers = 0;
    size_t clipNames = 0, templateNames = 0, stateNames = 0, sceneNames = 0;

    bool ok() const { return findings.empty(); }
    // "12 scenes, 40 templates, ... : 0 missing"
    std::string Summary() const;
};

// The asset contract between code and content: every name the code or the data asks for exists
// where the game will look for it (see the checks: NameCheck, AnimationCheck, StreamingCheck,
// FontCheck), everything the game ships loads, the scenes place their props where the dinosaur can
// use them (PlacementCheck) and set the fields the code requires (RequiredCheck).
class Validator {
  public:
    static ValidationReport Run(const ValidatorOptions& options);
};

}  // namespace dino::validate
