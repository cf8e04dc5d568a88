#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/object/Script.h"

namespace dino {

class IConsoleGui;

// The debug console's panel: every captured line, in arrival order (never trimmed), listed in a
// scroll view over the top left of the screen on each GUI pass. The lists are process-wide and may be
// added to from any thread that logs.
class MyDebug : public Script {
    DINO_COMPONENT(MyDebug)
  public:
    static void Add(std::string name, std::string message);
    // Copies of the two parallel lists.
    static std::vector<std::string> names();
    static std::vector<std::string> messages();
    static size_t count();

    static inline bool isShow = false;  // kept for the scenes that set it; not consulted
    Vector2 ScrollPos;

    // The panel for a screen `screenWidth` x `screenHeight` pixels: the scroll view at (0, 0) of 0.8 x
    // 0.5 of the screen, and label i (from 1) " <i> name : message" at y = 50 + the heights above it,
    // wrapped at 600 k pixels in a font of 10 k pixels, k = screenWidth / 720 rounded down (0 on a
    // narrow screen: the GUI's defaults).
    void DrawPanel(IConsoleGui& gui, int screenWidth, int screenHeight);

    // nullptr restores the default, the immediate-mode GUI (GuiConsoleGui).
    static void SetGui(std::shared_ptr<IConsoleGui> gui);
    static IConsoleGui& gui();

  protected:
    void OnGUI() override;
};

}  // namespace dino
