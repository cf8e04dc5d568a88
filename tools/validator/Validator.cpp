/*
 * Scans the source folders for the names they use, loads the content, and runs a series of checks
 * over both, gathering the results into one report. The checks share one context and one findings
 * list, so sorting, removing repeats and counting come after the last of them. Notes are kept in a
 * separate list and do not make the report fail.
 */
#include "validator/Validator.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "validator/AnimationCheck.h"
#include "validator/ContentIndex.h"
#include "validator/FontCheck.h"
#include "validator/NameCheck.h"
#include "validator/PlacementCheck.h"
#include "validator/RequiredCheck.h"
#include "validator/SourceScanner.h"
#include "validator/StreamingCheck.h"
#include "validator/StreamingFolder.h"

namespace dino::validate {

namespace {
// Counts distinct names: a clip used in five places adds one.
size_t Count(const std::vector<NameUse>& uses, NameKind kind) {
    std::set<std::string> names;
    for (const NameUse& u : uses)
        if (u.kind == kind) names.insert(u.name);
    return names.size();
}

// std::unique drops only neighbours, so the sort has to compare the same four fields. A name
// missing at two places differs in `where` and stays as two findings.
void SortAndDedupe(std::vector<Finding>& fs) {
    auto key = [](const Finding& f) { return std::tie(f.where, f.kind, f.name, f.what); };
    std::sort(fs.begin(), fs.end(), [&](const Finding& a, const Finding& b) { return key(a) < key(b); });
    fs.erase(std::unique(fs.begin(), fs.end(),
                         [&](const Finding& a, const Finding& b) { return key(a) == key(b); }),
             fs.end());
}
}  // namespace

// The last number is the count of findings, not of distinct names, so source scan errors are part
// of it as well.
std::string ValidationReport::Summary() const {
    return std::to_string(scenes) + " scenes, " + std::to_string(templates) + " templates, " +
           std::to_string(controllers) + " controllers, " + std::to_string(assets) +
           " assets loaded; code asks for " + std::to_string(clipNames) + " clips, " +
           std::to_string(templateNames) + " templates, " + std::to_string(stateNames) +
           " animation states, " + std::to_string(sceneNames) +
           " scenes: " + std::to_string(findings.size()) + " missing";
}

ValidationReport Validator::Run(const ValidatorOptions& o) {
    ValidationReport r;
    std::vector<std::string> scanErrors;
    SourceScan scan;
    for (const auto& dir : o.sources) scan.Append(SourceScanner::ScanTreeAll(dir, scanErrors));
    const std::vector<NameUse>& uses = scan.uses;
    for (const std::string& e : scanErrors) r.findings.push_back({NameKind::DataFile, "", "", e});

    ContentIndex index;
    // Has to come before the checks, which look names up in the index; load problems go straight
    // into the findings.
    index.Load(o.resources, o.scenes, r.findings);
    StreamingFolder streaming(o.streaming);
    CheckContext ctx{index, uses, streaming, r.findings, scan.required};
    NameCheck::Run(ctx);
    AnimationCheck::Run(ctx);
    StreamingCheck::Run(ctx);
    // Passes over bundles that do not open, leaving those to the Run above; both use the same
    // `streaming`, so no bundle is read twice.
    StreamingCheck::Packed(ctx, o.resources, o.scenes);
    FontCheck::Run(ctx, o.resources);
    PlacementCheck::Run(ctx);
    RequiredCheck::Run(ctx);
    for (const NameUse& u : scan.unresolved)
        r.notes.push_back(
            {u.kind, u.name, u.where(), "not a literal nor a constant of the file, so not checked"});

    SortAndDedupe(r.findings);
    SortAndDedupe(r.notes);
    r.scenes = index.buildList().size();
    r.templates = index.AssetCount("Template");
    r.controllers = index.controllers().size();
    r.assets = index.assetCount();
    r.clipNames = Count(uses, NameKind::AudioClip);
    r.templateNames = Count(uses, NameKind::Template);
    r.stateNames = Count(uses, NameKind::AnimationState);
    r.sceneNames = Count(uses, NameKind::Scene);
    return r;
}

}  // namespace dino::validate
