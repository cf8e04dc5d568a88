#pragma once
#include <functional>
#include <string>

namespace dino {

class App;

// The store page that a rating prompt opens, and the opening itself. The character prompt opens the
// page of this very edition; the dialog sends the paid Amazon and HuaWei editions to their free
// pages. In the Apple edition a page leaves the game only through the parental number gate, for
// both prompts.
class RateLink {
  public:
    enum class Prompt { Character, Dialog };

    // The rating address of `app`'s edition for that prompt (App::_RateUrl...; may be empty).
    static std::string Address(const App& app, Prompt prompt);

    // Opens the prompt's address with the device's allow-listed call, then runs `opened`. In the
    // Apple edition both wait until the number gate is passed, and a gate closed or failed runs
    // neither. While a gate is up a further call does nothing, whichever prompt it comes from.
    // Nothing happens without an application root (logged by App).
    static void Open(Prompt prompt, std::function<void()> opened);
};

}  // namespace dino
