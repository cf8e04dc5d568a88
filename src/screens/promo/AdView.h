#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/time/Sequence.h"
#include "screens/promo/AdMessage.h"
#include "screens/promo/AdServer.h"

namespace dino {

class Template;
class UITexture;

// The promotion panel (packaged template "Ad/AdView"): the background in the config's colour and
// one banner per listed app, stacked in the scrolling container, or a single one in the middle of
// the screen. The button fills the process-wide state below before the panel can open.
class AdView : public Script {
    DINO_COMPONENT(AdView)
  public:
    static constexpr const char* kTemplate = "Ad/AdView";

    // Base address of the service, ending in "/"; set by every button start.
    static inline std::string AdUrlRoot = AdServer::kDefaultRoot;
    static inline int MaxNum = 0;                    // random mode: how many apps this edition shows
    static inline std::optional<AdMessage> Message;  // the last config read in this process
    static inline std::vector<int> RandomList;       // random mode: the apps chosen

    Ref<UITexture> _BG;
    Ref<SceneObject> _MoveView;  // the scrolling container the banners go in
    std::shared_ptr<Template> _AdItem;
    std::shared_ptr<Template> _AdSpace;
    Ref<SceneObject> _Close;
    int pos = 0;  // vertical layout cursor, in UI units, moving down

    // The list this edition shows: RandomList in random mode, the store's fixed list otherwise.
    static const std::vector<int>& ShownList();

  protected:
    void Start() override;

  private:
    void Layout(const std::vector<int>& list);
    void LayoutSingle(int appId);
    Co IE_LayoutList(std::vector<int> list);
    // A copy of `t` under _MoveView at (0, y); null without a template or a container.
    SceneObject* AddUnderMoveView(const std::shared_ptr<Template>& t, float y);
    void InitItem(SceneObject& banner, const AdItemMessage& message);
    void OnClosePress(bool pressed);
};

}  // namespace dino
