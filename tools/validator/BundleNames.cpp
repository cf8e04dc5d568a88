#include "validator/BundleNames.h"

#include "core/MgrPrefab.h"
#include "platform/assets/StreamingAssets.h"

namespace dino::validate {

// The template manager's own rule, so the check can never drift from what the game fetches.
std::string BundleNames::ForTemplate(std::string_view name) {
    return MgrPrefab::BundleNameOf(name);
}

std::string BundleNames::FileName(std::string_view bundle) {
    return std::string(bundle) + StreamingAssets::kBundleSuffix;
}

}  // namespace dino::validate
