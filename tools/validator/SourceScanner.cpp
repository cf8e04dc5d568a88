#include "validator/SourceScanner.h"

#include <algorithm>
#include <fstream>
#include <map>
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
        FindConstants();
    }

    SourceScan Run() {
        FindTemplateRanges();
        for (size_t i = 0; i + 1 < t_.size(); ++i) {
            if (i > 0 && IsMemberCall(i)) Call(i);
            if (IsLoadHelperCall(i)) LoadHelperCall(i);
            if (IsBareCall(i, "StartLoad")) LoadStartCall(i);
        }
        for (size_t i = 0; i < t_.size(); ++i)
            if (t_[i].kind == Token::Kind::String) Literal(i);
        std::stable_sort(out_.begin(), out_.end(), [](auto& a, auto& b) { return a.first < b.first; });
        SourceScan scan;
        for (auto& [at, u] : out_) scan.uses.push_back(std::move(u));
        scan.unresolved = std::move(unresolved_);
        FindRequired(scan.required);
        return scan;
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

    // Named constants initialised by one literal: `constexpr const char* kState = "Idle";`,
    // `const char kName[] = "x";`, `constexpr std::string_view kClip = "y";`. The declaration must
    // say const or constexpr and be of a character or string type; the name is then read as the
    // literal wherever a call gives it.
    void FindConstants() {
        for (size_t i = 1; i + 2 < t_.size(); ++i) {
            if (t_[i].kind != Token::Kind::Identifier) continue;
            size_t eq = i + 1;
            if (t_[eq].Is("[") && eq + 1 < t_.size() && t_[eq + 1].Is("]")) eq += 2;
            if (eq + 2 >= t_.size() || !t_[eq].Is("=") || t_[eq + 1].kind != Token::Kind::String ||
                !(t_[eq + 2].Is(";") || t_[eq + 2].Is(",")))
                continue;
            bool isConst = false, isText = false;
            for (size_t k = i; k-- > 0;) {
                if (t_[k].Is(";") || t_[k].Is("{") || t_[k].Is("}") || t_[k].Is("(")) break;
                const std::string& w = t_[k].text;
                isConst = isConst || w == "const" || w == "constexpr";
                isText = isText || w == "char" || w == "string_view" || w == "string";
            }
            if (isConst && isText) constants_[t_[i].text] = eq + 1;
        }
    }

    // A literal, or a constant of the file standing for one: the literal's token.
    std::optional<size_t> LiteralOf(Range r) const {
        if (r.first != r.second) return std::nullopt;
        if (t_[r.first].kind == Token::Kind::String) return r.first;
        if (t_[r.first].kind != Token::Kind::Identifier) return std::nullopt;
        auto it = constants_.find(t_[r.first].text);
        return it == constants_.end() ? std::nullopt : std::optional<size_t>(it->second);
    }

    std::string Text(Range r) const {
        std::string s;
        for (size_t k = r.first; k <= r.second; ++k)
            s += (k > r.first && t_[k].kind == Token::Kind::Identifier &&
                          t_[k - 1].kind == Token::Kind::Identifier
                      ? " "
                      : "") +
                 (t_[k].kind == Token::Kind::String ? "\"" + t_[k].text + "\"" : t_[k].text);
        return s;
    }

    // The interactions' own helper: CreateLoad(parent, "x_load", slot), called bare or on a member.
    // Every literal (or constant standing for one) of the name counts, so that a choice of two
    // templates (`left ? kLoadLeft : kLoadRight`) names both.
    bool IsLoadHelperCall(size_t i) const {
        return t_[i].kind == Token::Kind::Identifier && t_[i].text == "CreateLoad" && t_[i + 1].Is("(") &&
               match_[i + 1] != npos;
    }

    void LoadHelperCall(size_t i) {
        std::vector<Range> args = Arguments(i + 1);
        if (args.size() < 2) return;
        for (size_t k = args[1].first; k <= args[1].second; ++k) {
            auto lit = LiteralOf({k, k});
            if (!lit) continue;
            NameUse u{NameKind::Template, t_[*lit].text, file_, t_[k].line, class_, ""};
            u.loadObject = true;
            Push(k, std::move(u));
        }
    }

    // A call of a free function, not its declaration (a return type before the name) nor a member call.
    bool IsBareCall(size_t i, std::string_view name) const {
        if (t_[i].kind != Token::Kind::Identifier || t_[i].text != name || !t_[i + 1].Is("(") ||
            match_[i + 1] == npos)
            return false;
        if (i == 0) return true;
        const Token& before = t_[i - 1];
        if (before.Is("->") || before.Is(".") || before.Is("*") || before.Is("&") || before.Is("::"))
            return false;
        return before.kind != Token::Kind::Identifier || before.text == "return";
    }

    // The kit's StartLoad(load, "State", ...): every literal (or constant standing for one) of the
    // second argument is a state, so `left ? "Jump_Left" : "Jump_Right"` names both.
    void LoadStartCall(size_t i) {
        std::vector<Range> args = Arguments(i + 1);
        if (args.size() < 2) return;
        bool any = false;
        for (size_t k = args[1].first; k <= args[1].second; ++k) {
            if (!LiteralOf({k, k})) continue;
            any = true;
            NameUse u{NameKind::AnimationState,
                      t_[*LiteralOf({k, k})].text,
                      file_,
                      t_[k].line,
                      class_,
                      "StartLoad"};
            Push(k, std::move(u));
        }
        if (!any)
            unresolved_.push_back({NameKind::AnimationState, Text(args[1]), file_, t_[args[1].first].line,
                                   class_, "StartLoad"});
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

    // The first argument among the first `n` that is one string literal or a constant for one.
    std::optional<size_t> LiteralArgument(const std::vector<Range>& args, int n) const {
        for (size_t a = 0; a < args.size() && a < static_cast<size_t>(n); ++a)
            if (LiteralOf(args[a])) return a;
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
            std::vector<Range> args = Arguments(i + 1);
            if (auto a = LiteralArgument(args, s->firstArgs))
                templates_.push_back({{i + 1, match_[i + 1]}, t_[*LiteralOf(args[*a])].text});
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
        if (auto a = LiteralArgument(args, s->firstArgs)) {
            // A template made under a parent is a load animation object.
            Add(*s, args[*a].first, receiver, args, s->kind == NameKind::Template && *a == 1);
        } else if (s->kind == NameKind::AnimationState && !args.empty()) {
            unresolved_.push_back({s->kind, Text(args[0]), file_, t_[args[0].first].line, class_, receiver});
        }
    }

    // `k` is the argument's token: the literal, or the constant that stands for one.
    void Add(const CallShape& s, size_t k, const std::string& receiver, const std::vector<Range>& args,
             bool loadObject = false) {
        size_t lit = *LiteralOf({k, k});
        NameUse u{s.kind, t_[lit].text, file_, t_[k].line, class_, receiver};
        u.loadObject = loadObject;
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

    // `Required<...> _Field;` inside a class body: the scenes must set that field.
    void FindRequired(std::vector<RequiredDecl>& out) const {
        for (size_t i = 0; i + 1 < t_.size(); ++i) {
            if (t_[i].kind != Token::Kind::Identifier || t_[i].text != "Required" || !t_[i + 1].Is("<"))
                continue;
            if (i > 0 && (t_[i - 1].Is("::") || t_[i - 1].Is("class") || t_[i - 1].Is("struct"))) continue;
            size_t k = i + 1;
            for (int depth = 0; k < t_.size(); ++k) {
                if (t_[k].Is("<")) ++depth;
                if (t_[k].Is(">") && --depth == 0) break;
                if (t_[k].Is(">>") && (depth -= 2) <= 0) break;
            }
            if (k + 2 >= t_.size() || t_[k + 1].kind != Token::Kind::Identifier) continue;
            if (!(t_[k + 2].Is(";") || t_[k + 2].Is("=") || t_[k + 2].Is("{"))) continue;
            std::string cls = ClassAround(i);
            if (!cls.empty()) out.push_back({cls, t_[k + 1].text, file_, t_[k + 1].line});
        }
    }

    // The innermost class or struct whose body holds token `at`.
    std::string ClassAround(size_t at) const {
        std::string best;
        size_t bestOpen = 0;
        for (size_t i = 0; i + 1 < at; ++i) {
            if (!(t_[i].text == "class" || t_[i].text == "struct") || t_[i].kind != Token::Kind::Identifier ||
                t_[i + 1].kind != Token::Kind::Identifier)
                continue;
            size_t k = i + 1;
            while (k < at && !t_[k].Is("{") && !t_[k].Is(";") && !t_[k].Is("(") && !t_[k].Is(">")) ++k;
            if (k >= at || !t_[k].Is("{") || match_[k] == npos || match_[k] < at) continue;
            if (best.empty() || k > bestOpen) best = t_[i + 1].text, bestOpen = k;
        }
        return best;
    }

    static constexpr size_t npos = static_cast<size_t>(-1);
    std::vector<Token> t_;
    std::string file_;
    std::string class_;
    std::vector<size_t> match_, enclosing_;
    std::vector<std::pair<Range, std::string>> templates_;
    std::set<std::pair<int, size_t>> seen_;
    std::vector<std::pair<size_t, NameUse>> out_;
    std::vector<NameUse> unresolved_;
    std::map<std::string, size_t> constants_;  // name -> its literal's token
};

bool IsSource(const fs::path& p) {
    std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc";
}

}  // namespace

void SourceScan::Append(SourceScan&& more) {
    auto move = [](auto& to, auto& from) {
        to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    };
    move(uses, more.uses);
    move(unresolved, more.unresolved);
    move(required, more.required);
}

std::vector<NameUse> SourceScanner::ScanText(std::string_view text, const std::string& file) {
    return FileScan(text, file).Run().uses;
}

SourceScan SourceScanner::ScanAll(std::string_view text, const std::string& file) {
    return FileScan(text, file).Run();
}

std::vector<NameUse> SourceScanner::ScanTree(const fs::path& root, std::vector<std::string>& errors) {
    return ScanTreeAll(root, errors).uses;
}

SourceScan SourceScanner::ScanTreeAll(const fs::path& root, std::vector<std::string>& errors) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        errors.push_back(root.string() + ": not a source folder");
        return {};
    }
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && IsSource(it->path())) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    SourceScan all;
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
        all.Append(ScanAll(text.str(), shown));
    }
    return all;
}

}  // namespace dino::validate
