#include "validator/SourceScanner.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "validator/CallShapes.h"
#include "validator/CppTokens.h"

namespace dino::validate {

namespace fs = std::filesystem;

namespace {

using Range = std::pair<size_t, size_t>;  // token indices, both inclusive

class FileScan {
  public:
    FileScan(std::string_view text, const std::string& file)
        : t_(CppTokens::Read(text)), file_(file), class_(fs::path(file).stem().string()) {
        MatchBrackets();
    }

    std::vector<NameUse> Run() {
        FindTemplateRanges();
        for (size_t i = 1; i + 1 < t_.size(); ++i)
            if (IsMemberCall(i)) Call(i);
        for (size_t i = 0; i < t_.size(); ++i)
            if (t_[i].kind == Token::Kind::String) Literal(i);
        std::stable_sort(out_.begin(), out_.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<NameUse> uses;
        for (auto& [at, u] : out_) uses.push_back(std::move(u));
        return uses;
    }

  private:
    // match_[k]: the partner of the bracket at k; enclosing_[k]: the innermost "(" around k.
    void MatchBrackets() {
        match_.assign(t_.size(), npos);
        enclosing_.assign(t_.size(), npos);
        std::vector<size_t> open;
        for (size_t k = 0; k < t_.size(); ++k) {
            for (size_t o = open.size(); o-- > 0;)
                if (t_[open[o]].Is("(")) {
                    enclosing_[k] = open[o];
                    break;
                }
            if (t_[k].Is("(") || t_[k].Is("[") || t_[k].Is("{")) {
                open.push_back(k);
            } else if ((t_[k].Is(")") || t_[k].Is("]") || t_[k].Is("}")) && !open.empty()) {
                match_[k] = open.back();
                match_[open.back()] = k;
                open.pop_back();
            }
        }
    }

    bool IsMemberCall(size_t i) const {
        return t_[i].kind == Token::Kind::Identifier && t_[i + 1].Is("(") && match_[i + 1] != npos &&
               (t_[i - 1].Is("->") || t_[i - 1].Is("."));
    }

    // The postfix expression that ends at `end`: names joined by ::, . and ->, calls, subscripts
    // and template arguments, walked backwards.
    std::string Receiver(size_t end) const {
        if (end >= t_.size()) return {};
        size_t j = end + 1;
        while (j > 0) {
            size_t k = j - 1;
            if ((t_[k].Is(")") || t_[k].Is("]")) && match_[k] != npos) {
                k = match_[k];
                if (k > 0 && t_[k - 1].Is(">")) k = OpeningAngle(k - 1);
                if (k > 0 && t_[k - 1].kind == Token::Kind::Identifier) --k;
            } else if (t_[k].kind != Token::Kind::Identifier) {
                break;
            }
            j = k;
            if (j > 0 && (t_[j - 1].Is("->") || t_[j - 1].Is(".") || t_[j - 1].Is("::")))
                --j;
            else
                break;
        }
        std::string s;
        for (size_t k = j; k <= end; ++k) s += t_[k].kind == Token::Kind::String ? "\"\"" : t_[k].text;
        return s;
    }

    // From a ">" back to its "<" and the template's name before it.
    size_t OpeningAngle(size_t close) const {
        int depth = 0;
        for (size_t k = close + 1; k-- > 0;) {
            if (t_[k].Is(">")) ++depth;
            if (t_[k].Is("<") && --depth == 0)
                return k > 0 && t_[k - 1].kind == Token::Kind::Identifier ? k : k + 1;
        }
        return close + 1;
    }

    std::vector<Range> Arguments(size_t open) const {
        std::vector<Range> args;
        size_t close = match_[open], start = open + 1;
        for (size_t k = open + 1; k < close; ++k) {
            if ((t_[k].Is("(") || t_[k].Is("[") || t_[k].Is("{")) && match_[k] != npos) {
                k = match_[k];
            } else if (t_[k].Is(",")) {
                args.push_back({start, k - 1});
                start = k + 1;
            }
        }
        if (start < close) args.push_back({start, close - 1});
        return args;
    }

    bool IsLiteral(Range r) const { return r.first == r.second && t_[r.first].kind == Token::Kind::String; }

    // The first argument among the first `n` that is one string literal.
    std::optional<size_t> LiteralArgument(const std::vector<Range>& args, int n) const {
        for (size_t a = 0; a < args.size() && a < static_cast<size_t>(n); ++a)
            if (IsLiteral(args[a])) return args[a].first;
        return std::nullopt;
    }

    const CallShape* ShapeOf(const std::string& method, const std::string& receiver) const {
        for (const CallShape& s : CallShapes::Calls())
            if (std::find(s.methods.begin(), s.methods.end(), method) != s.methods.end() &&
                std::regex_search(receiver, s.receiver))
                return &s;
        return nullptr;
    }

    // Template names first, so that an animation state played inside a Create's handler knows the
    // template its object comes from.
    void FindTemplateRanges() {
        for (size_t i = 1; i + 1 < t_.size(); ++i) {
            if (!IsMemberCall(i)) continue;
            const CallShape* s = ShapeOf(t_[i].text, Receiver(i - 2));
            if (!s || s->kind != NameKind::Template) continue;
            if (auto lit = LiteralArgument(Arguments(i + 1), s->firstArgs))
                templates_.push_back({{i + 1, match_[i + 1]}, t_[*lit].text});
        }
        for (size_t k = 0; k < t_.size(); ++k) {
            if (t_[k].kind != Token::Kind::String || enclosing_[k] == npos) continue;
            for (const LiteralShape& l : CallShapes::Literals())
                if (l.kind == NameKind::Template && std::regex_match(t_[k].text, l.whole))
                    templates_.push_back({{enclosing_[k], match_[enclosing_[k]]}, t_[k].text});
        }
    }

    std::string TemplateAround(size_t k) const {
        const std::pair<Range, std::string>* best = nullptr;
        for (auto& tr : templates_)
            if (tr.first.first < k && k < tr.first.second && (!best || tr.first.first > best->first.first))
                best = &tr;
        return best ? best->second : std::string();
    }

    void Call(size_t i) {
        std::string receiver = Receiver(i - 2);
        const CallShape* s = ShapeOf(t_[i].text, receiver);
        if (!s) return;
        std::vector<Range> args = Arguments(i + 1);
        if (s->list) {
            if (args.empty()) return;
            for (size_t k = args[0].first; k <= args[0].second; ++k)
                if (t_[k].kind == Token::Kind::String) Add(*s, k, receiver, args);
            return;
        }
        if (auto lit = LiteralArgument(args, s->firstArgs)) Add(*s, *lit, receiver, args);
    }

    void Add(const CallShape& s, size_t k, const std::string& receiver, const std::vector<Range>& args) {
        NameUse u{s.kind, t_[k].text, file_, t_[k].line, class_, receiver};
        if (s.kind == NameKind::AnimationState) u.withinTemplate = TemplateAround(k);
        if (s.kind == NameKind::Scene)
            for (const Range& a : args)
                for (size_t j = a.first; j <= a.second; ++j)
                    if (t_[j].kind == Token::Kind::Identifier &&
                        std::regex_search(t_[j].text, CallShapes::StreamedLoadType()))
                        u.streamed = true;
        Push(k, std::move(u));
    }

    void Literal(size_t k) {
        for (const LiteralShape& l : CallShapes::Literals())
            if (std::regex_match(t_[k].text, l.whole))
                Push(k, {l.kind, t_[k].text, file_, t_[k].line, class_, ""});
    }

    // A name found by a call and by its literal shape is one use. `k` is the literal's token, by
    // which the uses are put in source order.
    void Push(size_t k, NameUse u) {
        if (seen_.insert({static_cast<int>(u.kind), k}).second) out_.push_back({k, std::move(u)});
    }

    static constexpr size_t npos = static_cast<size_t>(-1);
    std::vector<Token> t_;
    std::string file_;
    std::string class_;
    std::vector<size_t> match_, enclosing_;
    std::vector<std::pair<Range, std::string>> templates_;
    std::set<std::pair<int, size_t>> seen_;
    std::vector<std::pair<size_t, NameUse>> out_;
};

bool IsSource(const fs::path& p) {
    std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc";
}

}  // namespace

std::vector<NameUse> SourceScanner::ScanText(std::string_view text, const std::string& file) {
    return FileScan(text, file).Run();
}

std::vector<NameUse> SourceScanner::ScanTree(const fs::path& root, std::vector<std::string>& errors) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        errors.push_back(root.string() + ": not a source folder");
        return {};
    }
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && IsSource(it->path())) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    std::vector<NameUse> all;
    fs::path folder = root.lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();  // "src/" names its files as "src"
    const fs::path base = folder.parent_path();
    for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in && !in.eof()) {
            errors.push_back(f.string() + ": cannot be read");
            continue;
        }
        std::string shown = f.lexically_relative(base).generic_string();
        auto uses = ScanText(text.str(), shown);
        all.insert(all.end(), std::make_move_iterator(uses.begin()), std::make_move_iterator(uses.end()));
    }
    return all;
}

}  // namespace dino::validate
