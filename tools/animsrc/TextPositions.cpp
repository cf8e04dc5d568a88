/*
 * Walks a JSON text once, in the constructor, and notes the line and column of each value it
 * reaches under its path. Value calls itself for nested objects and arrays, all sharing the cursor
 * pos_. Later lookups by path use the finished map, while AtOffset reads the text again, so the
 * viewed text must outlive the object.
 */
#include "animsrc/TextPositions.h"

#include <cctype>

namespace dino::animsrc {

TextPositions::TextPositions(std::string_view text) : text_(text) {
    Scan();
}

TextPositions::Place TextPositions::AtOffset(size_t offset) const {
    Place p{1, 1};
    for (size_t i = 0; i < offset && i < text_.size(); ++i) {
        if (text_[i] == '\n')
            ++p.line, p.column = 1;
        else
            ++p.column;
    }
    return p;
}

TextPositions::Place TextPositions::Find(const std::string& path) const {
    std::string p = path;
    while (true) {
        if (auto it = places_.find(p); it != places_.end()) return it->second;
        if (p.empty()) return {};
        // Climbs one level at a time: "a.b[2].c", "a.b[2]", "a.b", "a", then the root's empty
        // path.
        size_t cut = p.find_last_of(".[");
        p = cut == std::string::npos ? "" : p.substr(0, cut);
    }
}

void TextPositions::Scan() {
    SkipSpace();
    if (pos_ < text_.size()) Value("");
}

void TextPositions::Record(const std::string& path) {
    // For a duplicate key, emplace keeps the first place.
    places_.emplace(path, AtOffset(pos_));
}

void TextPositions::SkipSpace() {
    while (pos_ < text_.size()) {
        char c = text_[pos_];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++pos_;
        } else if (text_.substr(pos_, 2) == "//") {
            while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
        } else if (text_.substr(pos_, 2) == "/*") {
            size_t end = text_.find("*/", pos_ + 2);
            pos_ = end == std::string_view::npos ? text_.size() : end + 2;
        } else {
            return;
        }
    }
}

// Stops quietly at anything unexpected: the parser reports broken text with its own position.
void TextPositions::Value(const std::string& path) {
    Record(path);
    if (pos_ >= text_.size()) return;
    char c = text_[pos_];
    if (c == '{') {
        ++pos_;
        while (true) {
            SkipSpace();
            // The end of the text counts as a closing brace and can leave pos_ one past the size,
            // so bounds are tested with < or >=, not equality.
            if (pos_ >= text_.size() || text_[pos_] == '}') return void(++pos_);
            if (text_[pos_] != '"') return;
            size_t end = pos_ + 1;
            while (end < text_.size() && text_[end] != '"') end += text_[end] == '\\' ? 2 : 1;
            // The key is stored raw, with its escapes undecoded.
            std::string key(text_.substr(pos_ + 1, end - pos_ - 1));
            pos_ = end + 1;
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] != ':') return;
            ++pos_;
            SkipSpace();
            Value(path.empty() ? key : path + "." + key);
            SkipSpace();
            if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
        }
    }
    if (c == '[') {
        ++pos_;
        for (size_t i = 0;; ++i) {
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] == ']') return void(++pos_);
            Value(path + "[" + std::to_string(i) + "]");
            SkipSpace();
            // Anything but a comma or bracket ends the scan of this array; otherwise "[}" would
            // loop forever, as Value consumes nothing at a brace.
            if (pos_ < text_.size() && text_[pos_] == ',')
                ++pos_;
            else if (pos_ < text_.size() && text_[pos_] != ']')
                return;
        }
    }
    if (c == '"') {
        size_t end = pos_ + 1;
        while (end < text_.size() && text_[end] != '"') end += text_[end] == '\\' ? 2 : 1;
        pos_ = end + 1;
        return;
    }
    while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_])) &&
           text_[pos_] != ',' && text_[pos_] != ']' && text_[pos_] != '}')
        ++pos_;
}

}  // namespace dino::animsrc
