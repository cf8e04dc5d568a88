#pragma once
#include <regex>
#include <string>
#include <vector>

#include "validator/Finding.h"

namespace dino::validate {

// A member call whose string-literal argument names an asset: `receiver->Method("name", ...)` or
// `receiver.Method(...)`. The receiver is the expression before the arrow or dot, spaces removed
// ("App::MgrAudio()", "m_PlayerControl->_PlayerAnimator", "go->GetComponent<Animator>()").
struct CallShape {
    NameKind kind;
    std::regex receiver;               // searched in the receiver text
    std::vector<std::string> methods;  // any of these method names
    int firstArgs = 1;                 // the name is the first string literal among the first N arguments
    bool list = false;                 // the argument is a braced list of literals, every one a name
};

// A string literal that names an asset wherever it stands (a constant, a helper's argument).
struct LiteralShape {
    NameKind kind;
    std::regex whole;  // matched against the whole literal
};

// The table the source scan works from; CallShapes.cpp lists every shape and why. To teach the
// scan a new helper, add a row there.
class CallShapes {
  public:
    static const std::vector<CallShape>& Calls();
    static const std::vector<LiteralShape>& Literals();
    // Animator receivers that are the dinosaur's animator: its states are checked against the
    // controllers on the objects tagged "Player".
    static const std::regex& DinosaurReceiver();
    // Arguments of a scene load that make it come from a scene bundle in a bundle build.
    static const std::regex& StreamedLoadType();
};

}  // namespace dino::validate
