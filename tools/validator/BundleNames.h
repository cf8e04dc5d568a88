#pragma once
#include <string>
#include <string_view>

namespace dino::validate {

// Where the streaming folder keeps what the game asks for, stated here on its own rather than
// borrowed from the loaders, so that a slip in either shows up as a finding.
class BundleNames {
  public:
    // The bundle of template `name`: the name escaped as for an address (space to '+', every byte
    // outside A-Z a-z 0-9 - _ . ~ to %XX) with every '%' then removed. Game template names are lower
    // case, digits and underscores, so for them it is the name itself.
    static std::string ForTemplate(std::string_view name);
    // A level's scene bundle is named after the scene as it is.
    static std::string ForScene(std::string_view scene) { return std::string(scene); }
    // "<name>.dinobnd"
    static std::string FileName(std::string_view bundle);
};

}  // namespace dino::validate
