#include "platform/json/JsonText.h"

namespace dino {

using nlohmann::json;

namespace {

// A SAX reader that builds nothing and keeps the first error with its byte offset.
class ErrorSpot : public json::json_sax_t {
  public:
    JsonFailure failure;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(size_t position, const std::string& last,
                     const nlohmann::detail::exception& e) override {
        failure = {position, last, e.what()};
        return false;
    }
};

// nlohmann's text starts "[json.exception.parse_error.101] parse error at line 2, column 3: "; the
// line and column are given by us, for every kind of error.
std::string Plain(std::string text) {
    if (auto end = text.find("] "); !text.empty() && text[0] == '[' && end != std::string::npos)
        text.erase(0, end + 2);
    if (text.starts_with("parse error"))
        if (auto colon = text.find(": "); colon != std::string::npos) text.erase(0, colon + 2);
    return text;
}

}  // namespace

JsonFailure FindJsonFailure(std::string_view text, JsonComments comments) {
    ErrorSpot spot;
    json::sax_parse(text.begin(), text.end(), &spot, nlohmann::detail::input_format_t::json, /*strict=*/true,
                    comments == JsonComments::Allowed);
    return spot.failure;
}

std::string JsonTextError::Located() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

bool ParseJsonText(std::string_view text, json& out, JsonTextError& error, JsonComments comments) {
    const bool ignoreComments = comments == JsonComments::Allowed;
    out = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false, ignoreComments);
    if (!out.is_discarded()) return true;
    const JsonFailure spot = FindJsonFailure(text, comments);
    // The offset is just past what was read; for a bad number, point at where the number starts.
    size_t at = spot.offset > 0 ? spot.offset - 1 : 0;
    if (spot.message.find("out_of_range") != std::string::npos && spot.token.size() <= at + 1)
        at = at + 1 - spot.token.size();
    error = {1, 1, Plain(spot.message)};
    for (size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n')
            error.line++, error.column = 1;
        else
            error.column++;
    }
    out = json();
    return false;
}

}  // namespace dino
