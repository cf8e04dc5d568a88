#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace dino::animsrc {

// How a blend or a move spreads its change over its time: maps progress 0..1 to 0..1 (the back and
// elastic kinds leave that range on the way: "inBack" pulls back first, an anticipation; "outBack"
// overshoots and settles).
class Easing {
  public:
    enum class Kind { Linear, In, Out, InOut, InBack, OutBack, InOutBack, OutBounce, OutElastic };

    Easing() = default;
    explicit Easing(Kind k) : kind_(k) {}

    static std::optional<Easing> Parse(std::string_view name);
    static std::string Names();  // for messages

    double operator()(double u) const;
    Kind kind() const { return kind_; }

  private:
    Kind kind_ = Kind::InOut;
};

}  // namespace dino::animsrc
