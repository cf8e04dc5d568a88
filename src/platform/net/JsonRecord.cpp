/*
 * Fills typed record fields from JSON text through readers that return false at the first
 * mismatch. ReadText measures nesting, parses, then passes the top-level value to a callback; from
 * there ReadObject and ReadArray check the container and call a reader for each child. One Context
 * travels along with the path to the current value and the first error. Containers push a path
 * segment before reading a child and pop it only after success, so a failure is reported at the
 * place where it happened.
 */
#include "platform/net/JsonRecord.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/json/JsonText.h"

namespace dino::json_detail {

using nlohmann::json;

class Value {
  public:
    // Keeps only a reference, so a Value must not outlive the parsed document; ReadText holds that
    // document until the root callback returns.
    explicit Value(const json& j) : json_(j) {}
    const json& get() const { return json_; }

  private:
    const json& json_;
};

class Context {
  public:
    // One step of the path: index counts only when isIndex is true, key only when it is false.
    struct Segment {
        std::string key;
        std::size_t index = 0;
        bool isIndex = false;
    };
    std::vector<Segment> path;
    std::string error;

    // Records the first failure at the current path; always returns false for the caller to return.
    bool Fail(const std::string& expected, const json& found) {
        if (error.empty()) error = PathText() + ": expected " + expected + ", found " + Describe(found);
        return false;
    }

  private:
    std::string PathText() const {
        if (path.empty()) return "top level";
        std::string text;
        for (const Segment& s : path) {
            if (s.isIndex) {
                text += "[" + std::to_string(s.index) + "]";
            } else {
                // The dot is left out at the start: key A, index 2, key B give "A[2].B", while a
                // top-level array gives "[0].B".
                text += (text.empty() ? "" : ".") + s.key;
            }
        }
        return text;
    }

    static std::string Describe(const json& v) {
        switch (v.type()) {
            case json::value_t::null:
                return "null";
            case json::value_t::object:
                return "an object";
            case json::value_t::array:
                return "an array";
            case json::value_t::string:
                return "a string";
            case json::value_t::boolean:
                return "a boolean";
            case json::value_t::number_float:
                return "the number " + v.dump();
            case json::value_t::number_integer:
            case json::value_t::number_unsigned:
                return "the integer " + v.dump();
            default:
                return "an unsupported value";
        }
    }
};

bool Read(const Value& value, std::string& out, Context& context) {
    const json& v = value.get();
    if (!v.is_string()) return context.Fail("a string", v);
    out = v.get_ref<const std::string&>();
    return true;
}

bool Read(const Value& value, int& out, Context& context) {
    const json& v = value.get();
    // The unsigned case comes first because is_number_integer is true for unsigned values too, and
    // reading 18446744073709551615 as int64 would wrap to -1 and pass the range test.
    const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                      : v.is_number_integer()
                          ? v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX
                          : false;
    // Two messages: 2147483648 is an integer out of range, while 3.0 is stored as a float and is
    // refused as no integer at all.
    if (!fits)
        return context.Fail(v.is_number_integer() ? "an integer within the int range" : "an integer", v);
    out = static_cast<int>(v.get<std::int64_t>());
    return true;
}

bool Read(const Value& value, float& out, Context& context) {
    const json& v = value.get();
    // Integers are accepted as well. The range is tested as a double because converting a value
    // such as 1e39 to float would be undefined.
    if (!v.is_number() || std::fabs(v.get<double>()) > FLT_MAX) return context.Fail("a number", v);
    out = static_cast<float>(v.get<double>());
    return true;
}

bool Read(const Value& value, bool& out, Context& context) {
    const json& v = value.get();
    if (!v.is_boolean()) return context.Fail("a boolean", v);
    out = v.get<bool>();
    return true;
}

bool ReadArray(const Value& value, Context& context, const std::function<bool(const Value&)>& element) {
    const json& v = value.get();
    if (!v.is_array()) return context.Fail("an array", v);
    // One segment serves the whole array and its index is overwritten for each item. An empty
    // array pushes and pops it without calling element.
    context.path.push_back({{}, 0, true});
    for (std::size_t i = 0; i < v.size(); ++i) {
        context.path.back().index = i;
        if (!element(Value(v[i]))) return false;
    }
    context.path.pop_back();
    return true;
}

bool ReadObject(const Value& value, const std::vector<FieldReader>& fields, void* record, Context& context) {
    const json& v = value.get();
    if (!v.is_object()) return context.Fail("an object", v);
    // Fields are read in the order the record lists them, not in the order of the text. Only an
    // absent key is skipped: a key present with null goes to its reader, which refuses it with
    // "found null".
    for (const FieldReader& field : fields) {
        const auto found = v.find(field.key);
        if (found == v.end()) continue;
        context.path.push_back({field.key, 0, false});
        if (!field.read(Value(*found), record, context)) return false;
        context.path.pop_back();
    }
    return true;
}

namespace {

// nlohmann's parser recurses once per level of nesting, so a hostile text could exhaust the stack
// before any check of ours ran. Brackets are counted outside strings and comments first.
std::string DepthProblem(std::string_view text) {
    int depth = 0, line = 1, column = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        ++column;
        // The reset follows the increment above, so the first character of the next line gets
        // column 1.
        if (c == '\n') ++line, column = 0;
        if (inString) {
            // The character after a backslash is skipped whatever it is, so an escaped quote does
            // not end the string and brackets after it stay uncounted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '/' && next == '/') {
            while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
        } else if (c == '/' && next == '*') {
            for (i += 2; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i)
                if (text[i] == '\n') ++line, column = 0;
            ++i;
        } else if (c == '[' || c == '{') {
            // The 64th open bracket is still accepted and the 65th is refused.
            if (++depth > JsonRecordReader::kMaxDepth)
                return "the JSON nests deeper than " + std::to_string(JsonRecordReader::kMaxDepth) +
                       " levels (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

}  // namespace

// The depth check has to come before ParseJsonText, since the parser is what recurses. The
// fallback text below covers a root callback that returns false without calling Fail, so a failure
// never yields the empty string that means success.
std::string ReadText(std::string_view text, const std::function<bool(const Value&, Context&)>& root) {
    if (auto problem = DepthProblem(text); !problem.empty()) return problem;
    json document;
    JsonTextError error;
    if (!ParseJsonText(text, document, error, JsonComments::Allowed))
        return "invalid JSON: " + error.Located();
    try {
        Context context;
        if (!root(Value(document), context))
            return context.error.empty() ? "the JSON could not be read" : context.error;
        return {};
    } catch (const std::exception& e) {
        // The readers check every type first; this only guards against a surprise from nlohmann.
        return std::string("the JSON could not be read: ") + e.what();
    }
}

}  // namespace dino::json_detail
