#pragma once
#include <vector>

#include "validator/ContentIndex.h"
#include "validator/Finding.h"
#include "validator/SourceScanner.h"
#include "validator/StreamingFolder.h"

namespace dino::validate {

// What every check reads, and where it puts what it finds.
struct CheckContext {
    const ContentIndex& index;
    const std::vector<NameUse>& uses;
    StreamingFolder& streaming;
    std::vector<Finding>& findings;
    const std::vector<RequiredDecl>& required;

    void Add(NameKind kind, std::string name, std::string where, std::string what) {
        findings.push_back({kind, std::move(name), std::move(where), std::move(what)});
    }
};

}  // namespace dino::validate
