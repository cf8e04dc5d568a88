#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dino::art {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    int line = 0;
    int depth = 0;  // 0 for the root

    // Empty when the attribute is absent; `has` tells an empty value from a missing one.
    std::string_view Attribute(std::string_view key) const;
    bool Has(std::string_view key) const;
};

// A strict little XML scanner, enough to tell a well-formed SVG from a broken one. nanosvg itself
// renders whatever it can make of a truncated or garbled file, so a half-saved drawing would
// otherwise become a half-drawn sprite without a word. Element text and entities are skipped, not
// decoded; the art needs only element names and attribute values.
class XmlReader {
  public:
    // Every element in document order. Throws ArtError("line N: ...") on the first problem.
    static std::vector<XmlElement> Read(std::string_view text);

  private:
    explicit XmlReader(std::string_view text) : m_Text(text) {}
    void Run();
    void SkipMarkup();
    void ReadClosingTag();
    void ReadOpeningTag();
    std::string ReadName();
    std::string ReadQuotedValue(const std::string& attribute);
    void SkipSpace();
    void SkipPast(std::string_view terminator, std::string_view what);
    bool LookingAt(std::string_view s) const;
    [[noreturn]] void Fail(const std::string& what, int line = 0) const;
    int Line() const { return m_Line; }
    void Advance(size_t n = 1);

    std::string_view m_Text;
    size_t m_Pos = 0;
    int m_Line = 1;
    std::vector<XmlElement> m_Elements;
    std::vector<size_t> m_Open;  // indexes into m_Elements of the elements not yet closed
    bool m_RootDone = false;
};

}  // namespace dino::art
