/*
 * Reads the list of required clip names and stops the build with a RecipeError when the recipes do
 * not satisfy it.
 */
#include "RequiredNames.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "RecipeError.h"

namespace dino::soundgen {

std::vector<RequiredNames::Entry> RequiredNames::Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw RecipeError(file.string(), "", "cannot be read");
    std::vector<Entry> entries;
    std::set<std::string> seen;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Without a '#', find gives npos and substr keeps the whole line.
        std::istringstream words(line.substr(0, line.find('#')));
        Entry e{"", false, number};
        std::string flag, extra;
        // Blank and comment-only lines are skipped but still counted, so reported line numbers
        // match the file.
        if (!(words >> e.name)) continue;
        const std::string where = "line " + std::to_string(number);
        if (words >> flag) {
            if (flag != "loop" || (words >> extra)) {
                throw RecipeError(file.string(), where,
                                  "expected a clip name, optionally followed by \"loop\"");
            }
            e.loop = true;
        }
        // A repeated name is refused even if only one of the two lines says "loop".
        if (!seen.insert(e.name).second)
            throw RecipeError(file.string(), where, "\"" + e.name + "\" is listed twice");
        entries.push_back(e);
    }
    return entries;
}

void RequiredNames::Check(const std::filesystem::path& file, const std::vector<ClipRecipe>& clips) {
    std::map<std::string, const ClipRecipe*> have;
    // The map points into the caller's vector, so no recipe is copied.
    for (const auto& c : clips) have[c.name] = &c;
    const std::vector<Entry> entries = Read(file);
    std::string missing;
    for (const auto& e : entries) {
        // Names are gathered rather than thrown one by one, so a single run reports them all.
        if (!have.count(e.name)) missing += (missing.empty() ? "" : ", ") + e.name;
    }
    if (!missing.empty()) throw RecipeError(file.string(), "", "no recipe for the required clips " + missing);
    // Runs only once every name is known to exist, so have[e.name] cannot insert a null pointer.
    for (const auto& e : entries) {
        if (e.loop && !have[e.name]->loop) {
            throw RecipeError(file.string(), "line " + std::to_string(e.line),
                              "the game loops \"" + e.name + "\" but its recipe in " +
                                  have[e.name]->file.string() + " is not a loop");
        }
    }
}

}  // namespace dino::soundgen
