/*
 * A one-pass XML reader that turns the text into a flat list of elements, in the order their tags
 * open. Run goes from one '<' to the next and picks a method for each, which leaves m_Pos just
 * past the markup it read. m_Open is a stack of list indices for elements still open, and
 * m_RootDone is set once the root has closed. Input moves forward through Advance, which keeps
 * m_Line in step with m_Pos, and errors leave through Fail as exceptions.
 */
#include "art/XmlReader.h"

#include "art/ArtError.h"

namespace dino::art {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':' || c == '.';
}

}  // namespace

// A missing key and an empty value look the same here; callers that care ask Has as well.
std::string_view XmlElement::Attribute(std::string_view key) const {
    for (const auto& [k, v] : attributes) {
        if (k == key) return v;
    }
    return {};
}

bool XmlElement::Has(std::string_view key) const {
    for (const auto& kv : attributes) {
        if (kv.first == key) return true;
    }
    return false;
}

std::vector<XmlElement> XmlReader::Read(std::string_view text) {
    XmlReader reader(text);
    reader.Run();
    // Run throws on an error, so the list moved out here is never a partial one.
    return std::move(reader.m_Elements);
}

void XmlReader::Run() {
    while (m_Pos < m_Text.size()) {
        char c = m_Text[m_Pos];
        if (c != '<') {
            // Text inside the root is passed over without being stored; outside it only white
            // space is allowed.
            if (!IsSpace(c) && (m_Open.empty())) {
                Fail(m_RootDone ? "text after the end of the root element" : "text before the root element");
            }
            Advance();
            continue;
        }
        if (LookingAt("<?") || LookingAt("<!")) {
            SkipMarkup();
        } else if (LookingAt("</")) {
            ReadClosingTag();
        } else {
            ReadOpeningTag();
        }
    }
    if (!m_Open.empty()) {
        // The top of the stack is the innermost open element, the one nearest to where the text
        // ran out.
        const XmlElement& e = m_Elements[m_Open.back()];
        Fail("<" + e.name + "> is never closed (the file may be cut short)", e.line);
    }
    // Reached when the text is empty or holds just white space, comments and declarations.
    if (m_Elements.empty()) Fail("no XML element at all");
}

// Comments and CDATA must be tried before the plain declaration, which would end "<!-- a > b -->"
// at its first '>'.
void XmlReader::SkipMarkup() {
    if (LookingAt("<!--")) {
        SkipPast("-->", "comment");
    } else if (LookingAt("<![CDATA[")) {
        SkipPast("]]>", "CDATA section");
    } else if (LookingAt("<?")) {
        SkipPast("?>", "processing instruction");
    } else {
        SkipPast(">", "declaration");
    }
}

void XmlReader::ReadClosingTag() {
    // The line is taken before moving on, so a message names where the tag starts even if it spans
    // several lines.
    int line = Line();
    Advance(2);
    std::string name = ReadName();
    SkipSpace();
    if (!LookingAt(">")) Fail("</" + name + " is not ended by '>'", line);
    Advance();
    if (m_Open.empty()) Fail("</" + name + "> closes nothing", line);
    const XmlElement& open = m_Elements[m_Open.back()];
    if (open.name != name) {
        Fail("</" + name + "> closes <" + open.name + "> opened at line " + std::to_string(open.line), line);
    }
    m_Open.pop_back();
    if (m_Open.empty()) m_RootDone = true;
}

// In "<svg><g/></svg>", svg gets depth 0 and goes on the stack, g gets depth 1 and never does, and
// the closing tag pops svg and ends the root.
void XmlReader::ReadOpeningTag() {
    XmlElement e;
    e.line = Line();
    Advance();
    e.name = ReadName();
    if (m_RootDone) Fail("<" + e.name + "> after the end of the root element", e.line);
    e.depth = static_cast<int>(m_Open.size());
    while (true) {
        SkipSpace();
        if (m_Pos >= m_Text.size()) Fail("<" + e.name + "> is never ended by '>'", e.line);
        if (LookingAt("/>") || LookingAt(">")) break;
        std::string key = ReadName();
        SkipSpace();
        if (!LookingAt("=")) Fail("attribute '" + key + "' of <" + e.name + "> has no value");
        Advance();
        SkipSpace();
        // Has returns the first match, so a repeated key would otherwise hide its second value
        // from the checks.
        if (e.Has(key)) Fail("attribute '" + key + "' of <" + e.name + "> is given twice");
        e.attributes.emplace_back(key, ReadQuotedValue(key));
    }
    bool selfClosing = LookingAt("/>");
    Advance(selfClosing ? 2 : 1);
    m_Elements.push_back(std::move(e));
    if (!selfClosing) {
        // An index stays valid when m_Elements grows and moves its storage; a pointer would not.
        m_Open.push_back(m_Elements.size() - 1);
    } else if (m_Open.empty()) {
        // A self-closing root never reaches ReadClosingTag, so the end is marked here.
        m_RootDone = true;
    }
}

std::string XmlReader::ReadName() {
    size_t start = m_Pos;
    while (m_Pos < m_Text.size() && IsNameChar(m_Text[m_Pos])) Advance();
    // An empty name is an error, so the attribute loop moves forward on each turn and cannot spin
    // on a stray character.
    if (m_Pos == start) {
        if (m_Pos >= m_Text.size()) Fail("the file ends inside a tag");
        Fail(std::string("unexpected '") + m_Text[m_Pos] + "' where a name should be");
    }
    return std::string(m_Text.substr(start, m_Pos - start));
}

// Accepts either quote character, and the other kind may appear inside. The value is kept as
// written, so "&amp;" stays five characters.
std::string XmlReader::ReadQuotedValue(const std::string& attribute) {
    if (m_Pos >= m_Text.size() || (m_Text[m_Pos] != '"' && m_Text[m_Pos] != '\'')) {
        Fail("the value of '" + attribute + "' is not in quotes");
    }
    char quote = m_Text[m_Pos];
    int line = Line();
    Advance();
    size_t start = m_Pos;
    while (m_Pos < m_Text.size() && m_Text[m_Pos] != quote) {
        // A forgotten closing quote is thus noticed at the next tag, not at some later quote far
        // down the file.
        if (m_Text[m_Pos] == '<') Fail("'<' inside the value of '" + attribute + "'");
        Advance();
    }
    if (m_Pos >= m_Text.size()) Fail("the value of '" + attribute + "' has no closing quote", line);
    std::string value(m_Text.substr(start, m_Pos - start));
    Advance();
    return value;
}

void XmlReader::SkipSpace() {
    while (m_Pos < m_Text.size() && IsSpace(m_Text[m_Pos])) Advance();
}

void XmlReader::SkipPast(std::string_view terminator, std::string_view what) {
    int line = Line();
    size_t end = m_Text.find(terminator, m_Pos);
    if (end == std::string_view::npos) Fail(std::string(what) + " is never ended", line);
    // For "<?xml?>" at position 0 the terminator is found at 5, so 5 + 2 - 0 = 7 characters are
    // passed.
    Advance(end + terminator.size() - m_Pos);
}

bool XmlReader::LookingAt(std::string_view s) const {
    // Near the end substr gives a shorter view, which simply does not match. It would throw for a
    // position beyond the end, but Advance stops at the size.
    return m_Text.substr(m_Pos, s.size()) == s;
}

void XmlReader::Advance(size_t n) {
    for (size_t i = 0; i < n && m_Pos < m_Text.size(); ++i, ++m_Pos) {
        if (m_Text[m_Pos] == '\n') ++m_Line;
    }
}

void XmlReader::Fail(const std::string& what, int line) const {
    // Without a positive line the current one is used; callers pass the starting line when an
    // error shows up only later.
    throw ArtError("line " + std::to_string(line > 0 ? line : m_Line) + ": " + what);
}

}  // namespace dino::art
