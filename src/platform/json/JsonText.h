#pragma once
// Parsing a data file's text into JSON without letting an exception out.
// nlohmann throws more than parse_error: a number past a double's range ("1e400") is an out_of_range
// error, and readers that caught only parse errors let it end the program.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace dino {

struct JsonTextError {
    size_t line = 0;      // 1-based
    size_t column = 0;    // 1-based, in bytes
    std::string message;  // "syntax error while parsing value - ...", "number overflow parsing '1e400'"

    // "line 3, column 14: number overflow parsing '1e400'"
    std::string Located() const;
};

enum class JsonComments { Allowed, Refused };

// Where a text that does not parse stopped: the byte offset just past what was read, the token read
// last and nlohmann's message. nlohmann's out_of_range errors (a number past a double's range) carry
// no position, so the text is read once more by a reader that builds nothing. Readers with their own
// error format (the asset tools) report from this; the others use ParseJsonText.
struct JsonFailure {
    size_t offset = 0;
    std::string token;
    std::string message;
};
JsonFailure FindJsonFailure(std::string_view text, JsonComments comments = JsonComments::Allowed);

// Parses text into out. Returns false, with where and what in error, on any JSON error; never throws.
bool ParseJsonText(std::string_view text, nlohmann::json& out, JsonTextError& error,
                   JsonComments comments = JsonComments::Allowed);

}  // namespace dino
