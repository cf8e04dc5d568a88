#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace dino::animsrc {

// One object of a load animation template as the template lays it out: the rest values every
// curve starts from and every pose is relative to.
struct RigPart {
    std::string path;  // under the animator's object: "Dino", "Dino/Head", "Trunk"
    double x = 0, y = 0, rot = 0, sx = 1, sy = 1, alpha = 1;
    bool active = true;
    bool hasRenderer = false;
    bool enabled = true;
    std::string sprite;  // resource path, "" without one
    int order = 0;
};

// The parts of a load animation template (its children, with the templates they copy opened in
// place), and which of them is the dinosaur double.
class Rig {
  public:
    // Reads `templatePath` ("Prefabs/player_jumpdown_load") under `resources`; `figure` names the
    // double's child ("Dino"). Throws SourceError naming the template file.
    static Rig Load(const std::filesystem::path& resources, const std::string& templatePath,
                    const std::string& figure);

    const std::vector<RigPart>& parts() const { return parts_; }
    const std::string& figure() const { return figure_; }
    // By path, or by the last name of a path when only one part has it ("Head"); nullptr if none.
    // `ambiguous` is set when several parts have that last name.
    const RigPart* Find(const std::string& name, bool* ambiguous = nullptr) const;
    bool InFigure(const RigPart& p) const;
    std::string Names() const;  // for messages

    // For tests: a rig made in code.
    void Add(RigPart p) { parts_.push_back(std::move(p)); }
    void SetFigure(std::string f) { figure_ = std::move(f); }

  private:
    std::vector<RigPart> parts_;
    std::string figure_;
};

}  // namespace dino::animsrc
