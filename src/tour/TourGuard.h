#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "tour/TourCondition.h"

namespace dino {

// A check a tour makes at the end of every frame, from where it is declared on. Written in JSON:
//   {"maxStep": path, "axis": "y", "perFrame": 0.05}  the object's world position moves no more than
//       perFrame between two frames in a row, along "x", "y" or "xy" (the default: the distance)
//   {"always": COND}                                   COND holds on every frame
// Both take "while": COND (only the frames on which COND holds are checked) and "name" (for messages).
class TourGuard {
  public:
    virtual ~TourGuard() = default;

    const std::string& name() const { return name_; }
    // Forgets what earlier frames saw: the guard starts watching afresh.
    virtual void Reset() {}
    // Called once at the end of every frame; false with `why` when the guard is broken on this frame.
    bool Check(std::string& why);

    // Null with `error` naming the JSON path when the text is not a guard.
    static std::unique_ptr<TourGuard> Parse(const nlohmann::json& j, const std::string& path,
                                            std::string& error);

  protected:
    // `watched`: the frame is one to check (its while-condition holds). A guard that compares frames
    // is called on every frame, so that it always compares with the frame just before.
    virtual bool Frame(bool watched, std::string& why) = 0;

  private:
    std::string name_;
    std::unique_ptr<TourCondition> while_;
};

}  // namespace dino
