/*
 * Reads a drawing, checks it and keeps its text, size and pivot. Load only fetches the bytes;
 * Parse has XmlReader split them into elements, takes size and pivot from the root, then runs
 * CheckElements over the whole list. The helpers throw messages without the drawing's name, and
 * Parse catches them and puts the name in front. A SvgSource is returned only when each of these
 * steps has passed.
 */
#include "art/SvgSource.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

#include "art/ArtError.h"
#include "art/XmlReader.h"

namespace dino::art {

namespace {

// Elements nanosvg skips or gets wrong; the art must not depend on them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kUnsupported{{
    {"text", "nanosvg draws no text; draw the letters as paths"},
    {"tspan", "nanosvg draws no text; draw the letters as paths"},
    {"defs", "put gradients directly in the drawing, not in <defs>"},
    {"use", "copy the shape instead of <use>"},
    {"symbol", "copy the shape instead of <symbol>"},
    {"style", "style sheets are not applied; give fill and stroke on each shape"},
    {"image", "embedded images are not drawn"},
    {"filter", "filters are not applied"},
    {"mask", "masks are not applied"},
    {"clipPath", "clip paths are not applied"},
    {"pattern", "patterns are not applied"},
}};

// from_chars skips no leading blanks, so spaces are trimmed first. It also stops quietly at the
// first character it cannot use, hence the test that it reached the end: "12" passes, "12abc" does
// not. It accepts "inf" and "nan", which isfinite turns away.
bool ParseFloat(std::string_view s, float& out) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (s.empty()) return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

int ParseLength(const XmlElement& root, std::string_view key) {
    // Attribute gives an empty view for a missing key as well as an empty value, so Has is needed
    // to tell the two apart in the message.
    if (!root.Has(key)) {
        throw ArtError("the root <svg> has no " + std::string(key) + " (its size in pixels at 100 per unit)");
    }
    std::string_view v = root.Attribute(key);
    if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
    float f = 0;
    if (!ParseFloat(v, f)) {
        throw ArtError(std::string(key) + "=\"" + std::string(root.Attribute(key)) +
                       "\" is not a plain number of pixels");
    }
    // The order of the tests picks the message: "160px" gives 160, "50%" has already failed as a
    // number, 0, -5 and 0.5 fail here, and 160.5 fails as not whole.
    if (f < 1.0f)
        throw ArtError("zero size: " + std::string(key) + " is " + std::string(root.Attribute(key)));
    if (f != std::floor(f)) {
        throw ArtError(std::string(key) + " " + std::string(v) + " is not a whole number of pixels");
    }
    // This limit also keeps the cast to int in range.
    if (f > 8192) throw ArtError(std::string(key) + " " + std::string(v) + " is larger than 8192 pixels");
    return static_cast<int>(f);
}

Pivot ParsePivot(std::string_view v) {
    std::string s(v);
    for (char& c : s) {
        if (c == ',') c = ' ';
    }
    std::istringstream in(s);
    std::string a, b, extra;
    Pivot p;
    // "0.5,0" and "0.5 0" read alike once commas are blanks. The tests run left to right: two
    // words must be there, a third must not, and the range is looked at only after both have
    // parsed.
    if (!(in >> a >> b) || (in >> extra) || !ParseFloat(a, p.x) || !ParseFloat(b, p.y) || p.x < 0 ||
        p.x > 1 || p.y < 0 || p.y > 1) {
        throw ArtError("data-pivot=\"" + std::string(v) +
                       "\" is not two fractions from 0 to 1, like \"0.5 0\"");
    }
    return p;
}

std::string At(const XmlElement& e) {
    return "<" + e.name + "> at line " + std::to_string(e.line);
}

// A missing gradientUnits reads as empty and passes as the default. Only coordinates that are
// present are tested: x1="0%" passes, x1="0" does not.
void CheckGradient(const XmlElement& e) {
    if (e.Attribute("gradientUnits") == "userSpaceOnUse") {
        throw ArtError(At(e) + ": gradients must use the default bounding-box units with percentages");
    }
    for (std::string_view key : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
        if (e.Has(key) && e.Attribute(key).find('%') == std::string_view::npos) {
            throw ArtError(At(e) + ": gradient coordinate " + std::string(key) + "=\"" +
                           std::string(e.Attribute(key)) + "\" must be a percentage");
        }
    }
}

// url(#id) in fill, stroke or a style attribute.
void CollectGradientRefs(const XmlElement& e, std::vector<std::pair<std::string, int>>& refs) {
    // Each attribute is scanned, whatever its name. In "url(#sky)" the match is at 0 and the
    // bracket at 8, so 3 characters from position 5 give "sky". The search goes on from the
    // bracket, so one style value can hold several references.
    for (const auto& [key, value] : e.attributes) {
        size_t at = 0;
        while ((at = value.find("url(#", at)) != std::string::npos) {
            size_t end = value.find(')', at);
            if (end == std::string::npos) throw ArtError(At(e) + ": unclosed url( in " + key);
            refs.emplace_back(value.substr(at + 5, end - at - 5), e.line);
            at = end;
        }
    }
}

// References are collected in the first loop and resolved in the second, because a shape may name
// a gradient that comes later in the file. A gradient without an id is still checked but cannot be
// a target.
void CheckElements(const std::vector<XmlElement>& elements) {
    std::set<std::string> gradients;
    std::vector<std::pair<std::string, int>> refs;
    for (const XmlElement& e : elements) {
        for (const auto& [name, why] : kUnsupported) {
            if (e.name == name) throw ArtError(At(e) + ": " + std::string(why));
        }
        if (e.name == "linearGradient" || e.name == "radialGradient") {
            CheckGradient(e);
            if (e.Has("id")) gradients.insert(std::string(e.Attribute("id")));
        }
        CollectGradientRefs(e, refs);
    }
    for (const auto& [id, line] : refs) {
        if (!gradients.count(id)) {
            throw ArtError("line " + std::to_string(line) + ": url(#" + id +
                           ") names no gradient of this file");
        }
    }
}

}  // namespace

SvgSource SvgSource::Load(const std::filesystem::path& file, const std::string& displayName,
                          bool needsPivot) {
    // Binary mode hands the bytes on unchanged. An empty file is not caught here; it fails in
    // XmlReader as having no element.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ArtError(displayName + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ArtError(displayName + ": cannot be read");
    return Parse(text.str(), displayName, needsPivot);
}

SvgSource SvgSource::Parse(std::string text, const std::string& displayName, bool needsPivot) {
    SvgSource svg;
    svg.m_Name = displayName;
    try {
        std::vector<XmlElement> elements = XmlReader::Read(text);
        // front() is valid because Read throws when there is no element, and it is the root
        // because elements are listed in the order they open.
        const XmlElement& root = elements.front();
        if (root.name != "svg") throw ArtError("the root element is <" + root.name + ">, not <svg>");
        svg.m_Width = ParseLength(root, "width");
        svg.m_Height = ParseLength(root, "height");
        // A pivot that is present must be valid even when none is needed; a missing one then
        // leaves the optional empty.
        if (root.Has("data-pivot")) {
            svg.m_Pivot = ParsePivot(root.Attribute("data-pivot"));
        } else if (needsPivot) {
            throw ArtError("no data-pivot on the root <svg> (a sprite needs one, like data-pivot=\"0.5 0\")");
        }
        CheckElements(elements);
    } catch (const ArtError& e) {
        throw ArtError(displayName + ": " + e.what());
    }
    svg.m_Text = std::move(text);
    return svg;
}

}  // namespace dino::art
