#pragma once
#include <deque>
#include <memory>
#include <string>

#include "core/ConsoleLog.h"
#include "platform/math/Vector2.h"
#include "platform/object/Script.h"

namespace dino {

class IConsoleGui;

// The debug console's panel: the newest captured lines (ConsoleLog, at most ConsoleLog::kCapacity),
// in arrival order, listed in a scroll view over the top left of the screen on each GUI pass. Lines
// may be added from any thread; they reach the panel on the main thread.
class MyDebug : public Script {
    DINO_COMPONENT(MyDebug)
  public:
    // Any thread.
    static void Add(std::string name, std::string message);
    // Main thread: the lines kept, oldest first.
    static const std::deque<ConsoleLog::Line>& lines();

    static inline bool isShow = false;  // kept for the scenes that set it; not consulted
    Vector2 ScrollPos;

    // The panel for a screen `screenWidth` x `screenHeight` pixels: the scroll view at (0, 0) of 0.8 x
    // 0.5 of the screen, and each line's label " <number> name : message" at y = 50 + the heights
    // above it (measured once, again only when the layout changes), wrapped at 600 k pixels in a font
    // of 10 k pixels, k = screenWidth / 720 rounded down (0 on a narrow screen: the GUI's defaults).
    void DrawPanel(IConsoleGui& gui, int screenWidth, int screenHeight);

    // nullptr restores the default, the immediate-mode GUI (GuiConsoleGui).
    static void SetGui(std::shared_ptr<IConsoleGui> gui);
    static IConsoleGui& gui();

  protected:
    void OnGUI() override;
};

}  // namespace dino
