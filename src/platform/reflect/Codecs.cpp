// The codecs of the field kinds: JSON in, JSON out, and copy with reference remapping.
#include <cfloat>
#include <climits>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/object/SceneObject.h"
#include "platform/reflect/Contexts.h"
#include "platform/reflect/FieldTypes.h"
#include "platform/reflect/Registry.h"

namespace dino {

using nlohmann::json;

namespace {

// Plain values copy by assignment.
template <class T>
class ValueCodec : public FieldCodec {
  public:
    // The context goes unused because a plain value holds no reference to remap.
    void Copy(const void* src, void* dst, CopyContext&) const override {
        *static_cast<T*>(dst) = *static_cast<const T*>(src);
    }
};

// A number a float can hold: casting a larger double to float is undefined, not infinity.
bool IsFloat(const json& j) {
    // FLT_MAX itself passes and 1e39 does not. NaN fails too, since every comparison with it is
    // false.
    return j.is_number() && std::abs(j.get<double>()) <= FLT_MAX;
}

// A whole number within [lo, hi], as an integer or as a float with no fraction ("3.0", "1e3").
// Anything outside is refused: an integer would be cut to its low bits without a word, and casting a
// float past the range of int is undefined.
bool WholeInRange(const json& j, int64_t lo, int64_t hi, int64_t& out) {
    // Unsigned values must be tested first: is_number_integer is true for them as well, and 2^64 -
    // 1 read as int64_t would become -1 and pass as an ordinary int. This branch compares with hi
    // only, so it relies on lo being at most zero and hi not being negative. The callers pass
    // INT_MIN and INT_MAX.
    if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(hi)) return false;
        out = static_cast<int64_t>(v);
        return true;
    }
    if (j.is_number_integer()) {
        out = j.get<int64_t>();
        return out >= lo && out <= hi;
    }
    // The value must be a number by now, because get<double> throws on other kinds. A fraction is
    // not noticed here: 2.5 would be cut to 2, so a caller that wants whole numbers has to test
    // IsWhole first, as IntC does.
    const double d = j.get<double>();
    // Written as a negated "inside the range" so that NaN, which fails both comparisons, is
    // refused before the cast.
    if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi))) return false;
    out = static_cast<int64_t>(d);
    return true;
}

// True for 3 and 3.0, false for 3.5 and for anything that is not a number. Size is not judged:
// 1e300 counts as whole, and WholeInRange has to refuse it afterwards.
bool IsWhole(const json& j) {
    return j.is_number_integer() || (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>());
}

// For 3000000000 read as an int this gives "3000000000 is out of range (-2147483648 to
// 2147483647)".
std::string OutOfRange(const json& j, int64_t lo, int64_t hi) {
    return j.dump() + " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")";
}

// Fills out from the front and sets n to the count read. Entries past n keep what the caller put
// there, which is how optional components get their defaults. A bad element stops the loop with
// part of out already written, so callers read into a local array and touch the field only on
// success. The array must have room for maxN values.
bool ReadFloats(const json& j, float* out, size_t minN, size_t maxN, size_t& n) {
    if (!j.is_array() || j.size() < minN || j.size() > maxN) return false;
    n = 0;
    for (auto& e : j) {
        if (!IsFloat(e)) return false;
        out[n++] = e.get<float>();
    }
    return true;
}

// JSON writes floats with the shortest round-tripping text; whole numbers read back as integers,
// which every float reader accepts.
json F(float v) {
    // JSON has no NaN or infinity. The library would write them as null, which the float readers
    // refuse, so they are saved as 0 to keep the output readable.
    return std::isfinite(v) ? json(v) : json(0);
}

class BoolC : public ValueCodec<bool> {
    FieldKind kind() const override { return FieldKind::Bool; }
    std::string expected() const override { return "true or false"; }
    bool Read(const json& j, void* f, ReadContext& ctx) const override {
        // The comma operator records the error and then makes false the returned value. The field
        // keeps its old value, as it does in the other plain value codecs when a read fails. The
        // numbers 0 and 1 are not taken for booleans.
        if (!j.is_boolean()) return ctx.Error("expected " + expected()), false;
        *static_cast<bool*>(f) = j.get<bool>();
        return true;
    }
    void Write(const void* f, json& j, WriteContext&) const override { j = *static_cast<const bool*>(f); }
};

class IntC : public ValueCodec<int> {
    FieldKind kind() const override { return FieldKind::Int; }
    std::string expected() const override { return "an integer"; }
    bool Read(const json& j, void* f, ReadContext& ctx) const override {
        // Two tests give two messages: 2.5 or a string is simply not an integer, while 3e9 is one
        // and gets the permitted range added. This test also keeps non-numbers away from
        // WholeInRange, which would throw on them.
        if (!IsWhole(j)) return ctx.Error("expected " + expected()), false;
        int64_t v = 0;
        if (!WholeInRange(j, INT_MIN, INT_MAX, v))
            return ctx.Error("expected " + expected() + ": " + OutOfRange(j, INT_MIN, INT_MAX)), false;
        *static_cast<int*>(f) = static_cast<int>(v);
        return true;
    }
    void Write(const void* f, json& j, WriteContext&) const override { j = *static_cast<const int*>(f); }
};

class FloatC : public ValueCodec<float> {
    FieldKind kind() const override { return FieldKind::Float; }
    std::string expected() const override { return "a number"; }
    bool Read(const json& j, void* f, ReadContext& ctx) const override {
        // Kept apart from the size test so that a string is reported as the wrong kind and 1e39 as
        // too large.
        if (!j.is_number()) return ctx.Error("expected " + expected()), false;
        if (!IsFloat(j))
            return ctx.Error("expected " + expected() + ": " + j.dump() + " is too large"), false;
        *static_cast<float*>(f) = j.get<float>();
        return true;
    }
    void Write(const void* f, json& j, WriteContext&) const override { j = F(*static_cast<const float*>(f)); }
};

class StringC : public ValueCodec<std::string> {
    FieldKind kind() const override { return FieldKind::String; }
    std::string expected() const override { return "a string"; }
    bool Read(const json& j, void* f, ReadContext& ctx) const override {
        if (!j.is_string()) return ctx.Error("expected " + expected()), false;
        *static_cast<std::string*>(f) = j.get<std::string>();
        return true;
    }
    void Write(const void* f, json& j, WriteContext&) const override {
        j = *static_cast<const std::string*>(f);
    }
};

class Vector2C : public ValueCodec<Vector2> {
    FieldKind kind() const override { return FieldKind::Vector2; }
    std::string expected() const override { return "an array of 2 numbers"; }
    bool Read(const json& j, void* f, ReadContext& ctx) const override {
        float v[2];
        size_t n;
        // With both limits at 2, success means that v is completely filled, so it needs no initial
        // values and n can be ignored.
        if (!ReadFloats(j, v, 2, 2, n)) return ctx.Error("expected " + expected()), false;
        *static_cast<Vector2*>(f) = {v[0], v[1]};
        return true;
    }
    void Write(const void* f, json& j, WriteContext&) const override {
        auto v = *static_cast<const Vector2*>(f);
        j = json::array({F(v.x), F(v.y)});
    }
};

class Vector3C : public ValueCodec<Vector3> {
    FieldKind kind() const override { return FieldKind::Vector3; }
    std::string expected() const override { return "an array of 2 or 3 numbers"; }
    bool Read(const json& j, void* f, ReadContext& ctx) const override {
        // The zeros supply a missing z: [1, 2] reads as (1, 2, 0).
        float v[3] = {0, 0, 0};
        size_t n;
        if (!ReadFloats(j, v, 2, 3, n)) return ctx.Error("expected " + expected()), false;
        *static_cast<Vector3*>(f) = {v[0], v[1], v[2]};
        return true;
    }
    void Write(const void* f, json& j, WriteContext&) const override {
        auto v = *static_cast<const Vector3*>(f);
        // The counterpart of the default in Read: a z of zero is left out and comes back as zero.
        j = v.z == 0 ? json::array({F(v.x), F(v.y)}) : json::array({F(v.x), F(v.y), F(v.z)});
    }
};

// Gives 0 to 15, or -1 for any other character; the caller must test for -1 before combining
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class ColorC : public ValueCodec<Color> {
    FieldKind kind() const override { return FieldKind::Color; }
    std::string expected() const override { return "[r, g, b] or [r, g, b, a] in 0..1, or \"#RRGGBB[AA]\""; }
    bool Read(const json& j, void* f, ReadContext& ctx) const override {
        if (j.is_string()) {
            std::string s = j.get<std::string>();
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
                // Alpha starts opaque and stays 255 when the text has only six digits.
                uint8_t b[4] = {0, 0, 0, 255};
                bool ok = true;
                // Each turn takes the two digits after position i. In "#FF8000", i = 2 reads '8'
                // and '0' and stores 8 * 16 + 0 = 128 in b[1]. Seven characters give three turns
                // and nine give four, so the last turn never reads past the end.
                for (size_t i = 0; i + 1 < s.size(); i += 2) {
                    int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
                    if (hi < 0 || lo < 0)
                        ok = false;
                    else
                        b[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
                }
                // Text with a bad digit or of the wrong length falls through to the one error
                // below, and the field is not touched.
                if (ok) {
                    *static_cast<Color*>(f) = Color::FromRGBA8(b[0], b[1], b[2], b[3]);
                    return true;
                }
            }
            return ctx.Error("expected " + expected()), false;
        }
        // Only alpha can keep its initial 1, since at least three numbers are required.
        float v[4] = {1, 1, 1, 1};
        size_t n;
        if (!ReadFloats(j, v, 3, 4, n)) return ctx.Error("expected " + expected()), false;
        *static_cast<Color*>(f) = {v[0], v[1], v[2], v[3]};
        return true;
    }
    void Write(const void* f, json& j, WriteContext&) const override {
        auto c = *static_cast<const Color*>(f);
        // Alpha is included even when it is 1, and a color read from hex text is written back as
        // numbers.
        j = json::array({F(c.r), F(c.g), F(c.b), F(c.a)});
    }
};

class RotationC : public ValueCodec<Quaternion> {
    FieldKind kind() const override { return FieldKind::Rotation; }
    std::string expected() const override { return "an angle in degrees or [x, y, z] angles"; }
    bool Read(const json& j, void* f, ReadContext& ctx) const override {
        // A lone number is a turn about z. Testing with IsFloat rather than is_number sends an
        // oversized number on to ReadFloats, which refuses it for not being an array, so both
        // failures share one error.
        if (IsFloat(j)) {
            *static_cast<Quaternion*>(f) = Quaternion::AngleZ(j.get<float>());
            return true;
        }
        float v[3];
        size_t n;
        if (!ReadFloats(j, v, 3, 3, n)) return ctx.Error("expected " + expected()), false;
        *static_cast<Quaternion*>(f) = Quaternion::Euler(v[0], v[1], v[2]);
        return true;
    }
    void Write(const void* f, json& j, WriteContext&) const override {
        Vector3 e = static_cast<const Quaternion*>(f)->EulerAngles();
        // The single number form is used only when x and y are exactly zero, because Read rebuilds
        // it with AngleZ and would lose any other tilt. Otherwise all three angles are written for
        // Euler.
        j = e.x == 0 && e.y == 0 ? json(F(e.z)) : json::array({F(e.x), F(e.y), F(e.z)});
    }
};

class RectC : public ValueCodec<Rect> {
    FieldKind kind() const override { return FieldKind::Rect; }
    std::string expected() const override { return "[x, y, width, height]"; }
    bool Read(const json& j, void* f, ReadContext& ctx) const override {
        float v[4];
        size_t n;
        if (!ReadFloats(j, v, 4, 4, n)) return ctx.Error("expected " + expected()), false;
        *static_cast<Rect*>(f) = {v[0], v[1], v[2], v[3]};
        return true;
    }
    void Write(const void* f, json& j, WriteContext&) const override {
        auto r = *static_cast<const Rect*>(f);
        j = json::array({F(r.x), F(r.y), F(r.width), F(r.height)});
    }
};

// References: "#id" in data files, resolved after the file is read; null or "" for none.
template <class T>
class RefCodecBase : public FieldCodec {
  public:
    // The reference is cleared before anything is checked, so a malformed one, or one that
    // ResolveRefs cannot find later, ends as null and not as a leftover target.
    bool Read(const json& j, void* f, ReadContext& ctx) const override {
        *static_cast<Ref<T>*>(f) = nullptr;
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
        if (!j.is_string() || j.get<std::string>()[0] != '#')
            return ctx.Error("expected " + expected() + " written \"#id\", or null"), false;
        // The target may stand further on in the file, so only the id is noted here: "#door/hinge"
        // is passed on as "door/hinge". The field's address is kept until ResolveRefs writes
        // through it, so the field must neither move nor be destroyed before then.
        ctx.DeferRef(f, *this, j.get<std::string>().substr(1));
        return true;
    }
    void Write(const void* f, json& j, WriteContext& ctx) const override {
        T* t = static_cast<const Ref<T>*>(f)->get();
        // A target for which the context has no id is written as null, the same as an empty
        // reference.
        std::string id = t ? ctx.IdOf(t) : std::string{};
        j = id.empty() ? json(nullptr) : json("#" + id);
    }
    void Copy(const void* src, void* dst, CopyContext& ctx) const override {
        // Remap chooses what the copy should point to, and its result is cast straight to T, so it
        // must return an object of the same type as it was given. A null reference skips it.
        T* t = static_cast<const Ref<T>*>(src)->get();
        *static_cast<Ref<T>*>(dst) = t ? static_cast<T*>(ctx.Remap(t)) : nullptr;
    }
};

class ObjectRefC : public RefCodecBase<SceneObject> {
    FieldKind kind() const override { return FieldKind::ObjectRef; }
    std::string expected() const override { return "a reference to an object"; }
};

class TransformRefC : public RefCodecBase<Transform> {
    FieldKind kind() const override { return FieldKind::TransformRef; }
    std::string expected() const override { return "a reference to a Transform"; }
};

// Follows the rules of RefCodecBase, but the concrete component type is known only to the slot, so
// every access to the field goes through the slot's get and set.
class ComponentRefC : public FieldCodec {
  public:
    explicit ComponentRefC(const ComponentSlot& slot) : slot_(slot) {}
    FieldKind kind() const override { return FieldKind::ComponentRef; }
    std::string expected() const override { return "a reference to " + slot_.type().name(); }
    // ResolveRefs uses this to pick the component on the object that the id names.
    const TypeInfo* targetType() const override { return &slot_.type(); }
    bool Read(const json& j, void* f, ReadContext& ctx) const override {
        slot_.set(f, nullptr);
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
        if (!j.is_string() || j.get<std::string>()[0] != '#')
            return ctx.Error("expected " + expected() + " written \"#id\", or null"), false;
        ctx.DeferRef(f, *this, j.get<std::string>().substr(1));
        return true;
    }
    void Write(const void* f, json& j, WriteContext& ctx) const override {
        Component* c = slot_.get(f);
        std::string id = c ? ctx.IdOf(c) : std::string{};
        j = id.empty() ? json(nullptr) : json("#" + id);
    }
    void Copy(const void* src, void* dst, CopyContext& ctx) const override {
        Component* c = slot_.get(src);
        slot_.set(dst, c ? static_cast<Component*>(ctx.Remap(c)) : nullptr);
    }
    // Called by ResolveRefs after it has matched the component against targetType; no check is
    // made here.
    void Assign(void* f, Component* c) const { slot_.set(f, c); }

  private:
    // Held by reference, so the slot must live as long as the codec, which Cached keeps until the
    // program ends.
    const ComponentSlot& slot_;
};

class EnumC : public FieldCodec {
  public:
    explicit EnumC(const EnumInfo& info) : info_(info) {}
    FieldKind kind() const override { return FieldKind::Enum; }
    std::string expected() const override {
        std::string s = "one of";
        for (auto& [n, v] : info_.values) s += " " + n;
        return s + " (or its number)";
    }
    // Accepts an exact, case-sensitive name or a number that the table lists. For
    // RigidbodyConstraints2D, "FreezePositionXAndRotation" and 5 store the same value, while 8 is
    // refused because no entry has it. A number written with a decimal point, such as 5.0, is
    // refused as well, unlike in IntC.
    bool Read(const json& j, void* f, ReadContext& ctx) const override {
        if (j.is_string()) {
            for (auto& [n, v] : info_.values)
                if (n == j.get<std::string>()) return Store(f, v), true;
        } else if (j.is_number_integer()) {
            // Range-checked first, so 2^32 + 1 does not pass for 1.
            int64_t v = 0;
            if (WholeInRange(j, INT_MIN, INT_MAX, v))
                for (auto& [n, val] : info_.values)
                    if (val == v) return Store(f, val), true;
        }
        return ctx.Error(info_.typeName + ": expected " + expected()), false;
    }
    void Write(const void* f, json& j, WriteContext&) const override {
        int v = Load(f);
        // The first entry with the value wins, so of two names for one value the earlier is
        // written. A value with no name is written as its number.
        for (auto& [n, val] : info_.values)
            if (val == v) return void(j = n);
        j = v;
    }
    void Copy(const void* src, void* dst, CopyContext&) const override { std::memcpy(dst, src, info_.size); }

  private:
    // Writes exactly as many bytes as the enum occupies. Storing a full int into a one-byte enum
    // would overwrite the fields after it. Sizes other than 1 and 2 are handled as four bytes.
    void Store(void* f, int v) const {
        switch (info_.size) {
            case 1:
                *static_cast<int8_t*>(f) = static_cast<int8_t>(v);
                break;
            case 2:
                *static_cast<int16_t*>(f) = static_cast<int16_t>(v);
                break;
            default:
                *static_cast<int32_t*>(f) = v;
                break;
        }
    }
    // Reads with the same widths as Store. The types are signed, so a stored -1 comes back as -1
    // whatever the width.
    int Load(const void* f) const {
        switch (info_.size) {
            case 1:
                return *static_cast<const int8_t*>(f);
            case 2:
                return *static_cast<const int16_t*>(f);
            default:
                return *static_cast<const int32_t*>(f);
        }
    }
    const EnumInfo& info_;
};

class AssetC : public FieldCodec {
  public:
    explicit AssetC(const AssetSlot& slot) : slot_(slot) {}
    FieldKind kind() const override { return FieldKind::AssetRef; }
    std::string expected() const override {
        return std::string("a resource path of a ") + slot_.assetType + " (or null)";
    }
    bool Read(const json& j, void* f, ReadContext& ctx) const override {
        // Cleared first, so a missing loader or a failed load leaves no earlier asset in the
        // field.
        slot_.set(f, nullptr);
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
        if (!j.is_string()) return ctx.Error("expected " + expected()), false;
        std::string path = j.get<std::string>();
        // Tested after the null and empty cases, so data without assets can be read with no loader
        // set.
        if (!ctx.loadAsset) return ctx.Error("no asset loader while reading " + path), false;
        std::string err;
        auto a = ctx.loadAsset(slot_.assetType, path, err);
        if (!a) {
            // The resources' own message already names the path ("missing Sprite "x" in Resources").
            std::string what = std::string("missing ") + slot_.assetType + " \"" + path + "\"";
            // There are three outcomes: a loader message that already contains the phrase is used
            // alone, an empty one is replaced by the phrase, and any other is appended to it after
            // a colon.
            return ctx.Error(err.find(what) != std::string::npos ? err
                             : err.empty()                       ? what
                                                                 : what + ": " + err),
                   false;
        }
        // The slot has the last word on the type: the loader may return an asset that this field
        // cannot hold.
        if (!slot_.set(f, a)) return ctx.Error("\"" + path + "\" is not a " + slot_.assetType), false;
        return true;
    }
    void Write(const void* f, json& j, WriteContext&) const override {
        auto a = slot_.get(f);
        j = a ? json(a->path()) : json(nullptr);
    }
    // Unlike object references, assets are not remapped: the copy is given the same asset as the
    // source.
    void Copy(const void* src, void* dst, CopyContext&) const override { slot_.set(dst, slot_.get(src)); }

  private:
    const AssetSlot& slot_;
};

// Handles a vector of any element type: ops_ does the sizing and element access without knowing
// the type here, and e_ treats each element as a field of its own. Arrays of arrays work because
// e_ may itself be an ArrayC.
class ArrayC : public FieldCodec {
  public:
    ArrayC(const FieldCodec& e, const VectorOps& ops) : e_(e), ops_(ops) {}
    FieldKind kind() const override { return FieldKind::Array; }
    std::string expected() const override { return "an array of " + e_.expected(); }
    bool Read(const json& j, void* f, ReadContext& ctx) const override {
        if (!j.is_array()) return ctx.Error("expected " + expected()), false;
        // The full size is set before any element is read. Reference elements hand their addresses
        // to DeferRef, and growing the vector afterwards could move them and leave those addresses
        // dangling.
        ops_.resize(f, j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            // Pushed and popped around each element so that an error raised inside names the index
            // it belongs to.
            ctx.PushIndex(i);
            // Read stands on the left of && on purpose: with ok first, one bad element would stop
            // the later ones from being read and their errors from being reported.
            ok = e_.Read(j[i], ops_.at(f, i), ctx) && ok;
            ctx.Pop();
        }
        return ok;
    }
    void Write(const void* f, json& j, WriteContext& ctx) const override {
        j = json::array();
        for (size_t i = 0, n = ops_.size(f); i < n; ++i) {
            json e;
            e_.Write(ops_.cat(f, i), e, ctx);
            j.push_back(std::move(e));
        }
    }
    void Copy(const void* src, void* dst, CopyContext& ctx) const override {
        size_t n = ops_.size(src);
        // The destination takes the source's length first, so that each at(dst, i) below refers to
        // an existing element.
        ops_.resize(dst, n);
        for (size_t i = 0; i < n; ++i) e_.Copy(ops_.cat(src, i), ops_.at(dst, i), ctx);
    }
    // Passes on the element's type, so that an array of component references still tells which
    // component it takes.
    const TypeInfo* targetType() const override { return e_.targetType(); }

  private:
    const FieldCodec& e_;
    const VectorOps& ops_;
};

// Returns one codec per key, made on the first request. The codec class is a template parameter,
// so ComponentRefC, EnumC and AssetC have separate maps although all three use plain addresses as
// keys.
template <class K, class C, class... Args>
const FieldCodec& Cached(const K& key, Args&&... args) {
    // The map owns the codecs through pointers, so references handed out earlier stay valid as
    // entries are added.
    static std::map<K, std::unique_ptr<FieldCodec>> cache;
    auto& slot = cache[key];
    if (!slot) slot = std::make_unique<C>(std::forward<Args>(args)...);
    return *slot;
}

}  // namespace

// The codecs of fixed types have no state of their own, so one instance serves all fields. Being a
// local static, it is built on the first call, which lets code that runs before main ask for it.
// The same holds for the getters below that take no arguments.
const FieldCodec& BoolCodec() {
    static BoolC c;
    return c;
}
const FieldCodec& IntCodec() {
    static IntC c;
    return c;
}
const FieldCodec& FloatCodec() {
    static FloatC c;
    return c;
}
const FieldCodec& StringCodec() {
    static StringC c;
    return c;
}
const FieldCodec& Vector2Codec() {
    static Vector2C c;
    return c;
}
const FieldCodec& Vector3Codec() {
    static Vector3C c;
    return c;
}
const FieldCodec& ColorCodec() {
    static ColorC c;
    return c;
}
const FieldCodec& RotationCodec() {
    static RotationC c;
    return c;
}
const FieldCodec& RectCodec() {
    static RectC c;
    return c;
}
const FieldCodec& ObjectRefCodec() {
    static ObjectRefC c;
    return c;
}
const FieldCodec& TransformRefCodec() {
    static TransformRefC c;
    return c;
}

// The slot's address is both the key and what the codec refers to, so it must be a long-lived
// object and not a temporary. The same goes for the enum and asset descriptors below.
const FieldCodec& ComponentRefCodec(const ComponentSlot& slot) {
    return Cached<const void*, ComponentRefC>(&slot, slot);
}
const FieldCodec& EnumCodec(const EnumInfo& info) {
    return Cached<const void*, EnumC>(&info, info);
}
const FieldCodec& AssetRefCodec(const AssetSlot& slot) {
    return Cached<const void*, AssetC>(&slot, slot);
}
// The element codec is part of the key because it decides how elements are read. Element codecs
// are shared instances themselves, so asking again with the same codec and ops finds the same
// array codec.
const FieldCodec& ArrayCodec(const FieldCodec& e, const VectorOps& ops) {
    return Cached<std::pair<const void*, const void*>, ArrayC>({&e, &ops}, e, ops);
}

// Splits at commas and numbers the names by position: "Dynamic, Kinematic, Static" gives 0, 1 and
// 2. The text between two commas is taken whole as the name, so this suits only enums that count
// up from zero without explicit values.
std::vector<std::pair<std::string, int>> ParseEnumNames(const char* list) {
    std::vector<std::pair<std::string, int>> out;
    std::string cur;
    auto flush = [&] {
        size_t a = cur.find_first_not_of(" \t\n"), b = cur.find_last_not_of(" \t\n");
        // A piece of nothing but blanks is dropped and uses up no number, because the value is the
        // count of names so far: "A,,B" gives A = 0 and B = 1.
        if (a != std::string::npos) out.emplace_back(cur.substr(a, b - a + 1), static_cast<int>(out.size()));
        cur.clear();
    };
    for (const char* p = list; *p; ++p) {
        if (*p == ',')
            flush();
        else
            cur += *p;
    }
    // The last name has no comma after it and would be lost without this call.
    flush();
    return out;
}

// Deferred references are resolved against the ids of the file, by the kind of the field. "#id/a/b"
// is the object "a/b" inside the object "#id" (a template copy's inner objects have no ids here).
void ReadContext::ResolveRefs() {
    for (auto& fx : fixups_) {
        // For "door/hinge/pin" head becomes "door" and the inner path "hinge/pin". Without a
        // slash, find returns npos and substr takes the whole id.
        size_t slash = fx.id.find('/');
        std::string head = fx.id.substr(0, slash);
        auto it = ids_.find(head);
        // Errors are collected and the loop goes on, so one pass reports every bad reference. The
        // field of a failed one stays null, as Read left it.
        auto fail = [&](const std::string& m) { errors_.push_back(file_ + ": " + fx.path + ": " + m); };
        if (it == ids_.end()) {
            fail("dangling reference \"#" + fx.id + "\" (no object with the id \"" + head +
                 "\" in this file)");
            continue;
        }
        SceneObject* o = it->second;
        if (slash != std::string::npos) {
            std::string inner = fx.id.substr(slash + 1);
            // An id that ends in its slash, such as "#door/", counts as dangling and does not fall
            // back to the object itself.
            Transform* t = inner.empty() ? nullptr : o->transform().Find(inner);
            if (!t) {
                fail("dangling reference \"#" + fx.id + "\" (\"" + o->name() + "\" has no object \"" + inner +
                     "\")");
                continue;
            }
            o = &t->gameObject();
        }
        // For a reference inside an array, the codec noted is that of the element, not of the
        // array, so these cases cover arrays as well.
        switch (fx.codec->kind()) {
            case FieldKind::ObjectRef:
                *static_cast<Ref<SceneObject>*>(fx.field) = o;
                break;
            case FieldKind::TransformRef:
                *static_cast<Ref<Transform>*>(fx.field) = &o->transform();
                break;
            // Whatever is neither an object nor a Transform is taken to be a ComponentRefC and is
            // cast to it unchecked below. Another codec that calls DeferRef would need a case of
            // its own.
            default: {
                const TypeInfo* want = fx.codec->targetType();
                Component* found = nullptr;
                // The first component that is of the wanted type or derives from it is taken, so
                // when an object has several the component order decides.
                for (auto& c : o->components())
                    if (c->type() && want && c->type()->IsA(*want)) {
                        found = c.get();
                        break;
                    }
                if (!found)
                    fail("\"#" + fx.id + "\" has no " + (want ? want->name() : "component"));
                else
                    static_cast<const ComponentRefC*>(fx.codec)->Assign(fx.field, found);
            }
        }
    }
    // Emptied so that a later call does not report the same errors again or write through
    // addresses whose fields may be gone.
    fixups_.clear();
}

}  // namespace dino
