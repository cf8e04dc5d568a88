#pragma once
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/gui/GuiCommand.h"
#include "platform/gui/GuiPointer.h"
#include "platform/gui/GuiRenderer.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace dino {

// The immediate-mode GUI pass. Scripts issue draws from their OnGUI hooks through the Gui facade;
// this module collects them and, after the scripts' pass, draws them over the frame (the world
// and the UI are already drawn), ordered by depth and then by issue. Without a picture (no render
// module, or its none back end) the commands are collected all the same and then dropped, so
// tests read them from lastPass().
//
// The frame must be shown after the GUI pass for the GUI to appear on a window; offscreen the
// picture stays readable after presenting, so screenshots taken after the frame include it.
class GuiModule : public EngineModule {
  public:
    // The module of the current engine, or null.
    static GuiModule* Find();

    void OnTouchDispatch() override;
    void OnGUI() override;
    void OnShutdown() override;

    // Commands of the pass in progress and of the last finished pass, in drawing order for the
    // latter (sorted by depth).
    const std::vector<GuiCommand>& pending() const { return pending_; }
    const std::vector<GuiCommand>& lastPass() const { return last_; }
    const GuiRenderer& renderer() const { return renderer_; }

    // --- used by the Gui facade ---
    // `local` is in the coordinates of the innermost scroll view's content (screen pixels outside
    // any); commands entirely outside the visible area are left out.
    void Add(GuiCommand command, const Rect& local);
    // The visible area and where local coordinates land on screen.
    Rect clip() const;
    Rect ToScreen(const Rect& local) const;
    Vector2 BeginScrollView(const Rect& position, Vector2 scroll, const Rect& view);
    void EndScrollView();
    bool Clicked(const Rect& local) const;

    int depth = 0;  // of the commands issued from now on; back to 0 before each pass

  private:
    struct ScrollFrame {
        Vector2 offset;  // local -> screen
        Rect clip;
    };
    void FinishPass();

    std::vector<GuiCommand> pending_;
    std::vector<GuiCommand> last_;
    std::vector<ScrollFrame> scrolls_;
    int viewsThisPass_ = 0;
    bool warnedUnbalanced_ = false;
    GuiPointer pointer_;
    GuiRenderer renderer_;
};

}  // namespace dino
