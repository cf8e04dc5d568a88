#pragma once
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reads a JSON text onto a plain record by field name. A record lists its fields once:
//
//     struct AdItemMessage {
//         int AppID = 0;
//         std::string Name;
//         static void DescribeJson(dino::JsonFields<AdItemMessage>& f) {
//             f.Field("AppID", &AdItemMessage::AppID).Field("Name", &AdItemMessage::Name);
//         }
//     };
//     std::string error = dino::JsonRecordReader::Read(text, message);
//
// Field types: std::string, int, float, bool, another such record, and std::vector of any of these
// (std::vector<bool> excepted). Missing keys keep the record's defaults; unknown keys are ignored;
// a present array replaces the default contents. Comments are allowed.

namespace dino {

namespace json_detail {

class Value;    // one parsed JSON value; only JsonRecord.cpp sees inside
class Context;  // where the reader is, and the first error

bool Read(const Value& value, std::string& out, Context& context);
bool Read(const Value& value, int& out, Context& context);
bool Read(const Value& value, float& out, Context& context);
bool Read(const Value& value, bool& out, Context& context);
// Checks for an array and calls `element` on each item with the item's index on the path.
bool ReadArray(const Value& value, Context& context, const std::function<bool(const Value&)>& element);

struct FieldReader {
    std::string key;
    std::function<bool(const Value&, void* record, Context&)> read;
};
// Checks for an object and reads each listed key that is present onto `record`.
bool ReadObject(const Value& value, const std::vector<FieldReader>& fields, void* record, Context& context);
// Parses `text` (depth-checked first) and hands the top-level value to `root`; returns the error.
std::string ReadText(std::string_view text, const std::function<bool(const Value&, Context&)>& root);

}  // namespace json_detail

template <class R>
class JsonFields {
  public:
    template <class T>
    JsonFields& Field(std::string key, T R::*member) {
        fields_.push_back(
            {std::move(key), [member](const json_detail::Value& v, void* record, json_detail::Context& c) {
                 return Read(v, static_cast<R*>(record)->*member, c);
             }});
        return *this;
    }
    const std::vector<json_detail::FieldReader>& fields() const { return fields_; }

  private:
    std::vector<json_detail::FieldReader> fields_;
};

template <class R>
concept JsonRecordType = requires(JsonFields<R>& fields) {
    R::DescribeJson(fields);
};

namespace json_detail {

template <JsonRecordType R>
bool Read(const Value& value, R& out, Context& context) {
    static const std::vector<FieldReader> fields = [] {
        JsonFields<R> list;
        R::DescribeJson(list);
        return list.fields();
    }();
    return ReadObject(value, fields, &out, context);
}

template <class T>
bool Read(const Value& value, std::vector<T>& out, Context& context) {
    out.clear();
    return ReadArray(value, context, [&](const Value& item) {
        out.emplace_back();
        return Read(item, out.back(), context);
    });
}

}  // namespace json_detail

class JsonRecordReader {
  public:
    // Deeper nesting is refused before parsing (the parser recurses once per level).
    static constexpr int kMaxDepth = 64;

    // Returns an empty string on success. Otherwise the error names the JSON path and what was
    // expected ("AdList[2].Name: expected a string, found a number"), or where the text stops being
    // JSON ("invalid JSON: line 2, column 11: number overflow parsing '1e400'"), and `record` is left
    // unchanged.
    template <JsonRecordType R>
    static std::string Read(std::string_view text, R& record) {
        R result = record;
        std::string error =
            json_detail::ReadText(text, [&](const json_detail::Value& v, json_detail::Context& c) {
                return json_detail::Read(v, result, c);
            });
        if (error.empty()) record = std::move(result);
        return error;
    }
};

}  // namespace dino
