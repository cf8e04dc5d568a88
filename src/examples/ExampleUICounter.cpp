/*
 * Hooks a click handler to each button that is set; each handler raises its own count, then Show
 * rewrites the label from both.
 */
#include "examples/ExampleUICounter.h"

#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"

namespace dino {

void ExampleUICounter::Start() {
    if (_Yes) UIEventListener::Get(*_Yes).onClick.Add(*this, [this] { ++yes, Show(); });
    if (_No) UIEventListener::Get(*_No).onClick.Add(*this, [this] { ++no, Show(); });
    // Puts the starting counts in the label before the first tap. A missing label is skipped,
    // though the counts still rise.
    Show();
}

void ExampleUICounter::Show() {
    if (_Label) _Label->text = "Yes " + std::to_string(yes) + "  ·  No " + std::to_string(no);
}

DINO_REGISTER(ExampleUICounter, Script) {
    t.Field("_Yes", &ExampleUICounter::_Yes);
    t.Field("_No", &ExampleUICounter::_No);
    t.Field("_Label", &ExampleUICounter::_Label);
    t.Field("yes", &ExampleUICounter::yes);
    t.Field("no", &ExampleUICounter::no);
}

}  // namespace dino
