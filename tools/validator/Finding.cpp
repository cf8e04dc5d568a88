/*
 * Words a finding as one line of text, with KindName supplying the phrase for its kind.
 */
#include "validator/Finding.h"

namespace dino::validate {

std::string_view KindName(NameKind kind) {
    switch (kind) {
        case NameKind::DataFile:
            return "data file";
        case NameKind::AudioClip:
            return "audio clip";
        case NameKind::Template:
            return "template";
        case NameKind::Bundle:
            return "bundle";
        case NameKind::AnimationState:
            return "animation state";
        case NameKind::EventReceiver:
            return "animation event";
        case NameKind::Scene:
            return "scene";
        case NameKind::Font:
            return "font";
        case NameKind::Placement:
            return "placement";
        case NameKind::RequiredField:
            return "required field";
    }
    // Reached only by a value outside the enumerators. Having no default above lets compilers warn
    // when a new kind lacks a case.
    return "name";
}

// Empty parts go together with their separators: kind Scene and name "a" alone give scene "a".
std::string Finding::Line() const {
    std::string s = where.empty() ? std::string() : where + ": ";
    s += KindName(kind);
    if (!name.empty()) s += " \"" + name + "\"";
    if (!what.empty()) s += ": " + what;
    return s;
}

}  // namespace dino::validate
