/*
 * Checks a draggable piece whose movement is limited by how far its size exceeds the camera's
 * view. The fixture fixes the screen's shape so that the limits are round numbers, sets the
 * piece's fields while it is inactive, then activates it. Tests check where it stands after that,
 * drag it and check where it is stopped. They also cover enabling it again, sending it back to its
 * starting place and running without a main camera.
 */
#include <gtest/gtest.h>

#include "DragFixture.h"
#include "behaviours/DragRangeObject.h"
#include "platform/device/Device.h"
#include "platform/object/World.h"

namespace dino::test {
namespace {

// A 2:1 screen: the camera (orthographic size 5) sees 20 x 10 units.
class DragRangeObjectTest : public DragTest {
  protected:
    void SetUp() override {
        // Set before the base class places the camera, which then works with the 2:1 screen from
        // the start.
        Device::OverrideScreenSize(ScreenSize{1280, 640});
        DragTest::SetUp();
    }
    // The override is static, so it is cleared here to keep it out of later tests in the same
    // process.
    void TearDown() override { Device::OverrideScreenSize(std::nullopt); }

    struct Piece {
        Vector2 moveRange;
        Side side = Side::Center;
        Vector2 fixCenter{};
        Vector3 centre{};  // (0, 0, 0): not authored
        Vector3 at{};
    };
    // As a scene makes it: the fields are set before the script is first enabled.
    DragRangeObject& Place(const Piece& p) {
        SceneObject& o = Prop("Backdrop", p.at, {2, 2});
        // Adding the script to an active object would enable it before its fields are filled in,
        // and the limits would come from the defaults.
        o.SetActive(false);
        auto* d = o.AddComponent<DragRangeObject>();
        d->_MoveRange = p.moveRange;
        d->_Side = p.side;
        d->_FixCenter = p.fixCenter;
        d->_CenterPos = p.centre;
        o.SetActive(true);
        return *d;
    }
    // A drag from the piece's position: an anchoring step, then `by`.
    void DragBy(DragRangeObject& d, Vector3 by) { Drag(0, d.transform().position(), {{0.5f, 0.5f, 0}, by}); }
};

TEST_F(DragRangeObjectTest, ThePieceStaysWhereTheViewNeverRunsOffIt) {
    // The room each way is half of what the piece has over the view: (30 - 20) / 2 = 5 across, and
    // (12 - 10) / 2 = 1 for the tall one. A drag of 8 therefore stops at 5, and its 3 upward is
    // lost where the heights are equal. A piece smaller than the view has no room and goes to its
    // centre when dragged.
    struct Case {
        const char* what;
        Piece piece;
        Vector3 start;  // where it stands once enabled
        Vector3 by;     // the drag after the anchoring step
        Vector3 end;
    } cases[] = {
        {"30 wide under a 20 wide view: 5 each way", {{30, 10}}, {0, 0, 0}, {8, 3, 0}, {5, 0, 0}},
        {"... and to the left end", {{30, 10}}, {0, 0, 0}, {-8, 0, 0}, {-5, 0, 0}},
        {"starting on the right side: 5 to the left",
         {{30, 10}, Side::Right},
         {-5, 0, 0},
         {2, 0, 0},
         {-3, 0, 0}},
        {"starting on the left side: 5 to the right",
         {{30, 10}, Side::Left},
         {5, 0, 0},
         {-2, 0, 0},
         {3, 0, 0}},
        {"narrower: snaps to the authored centre and stays",
         {{10, 10}, Side::Right, {}, {1, 0, 0}, {3, 0, 0}},
         {3, 0, 0},
         {4, 0, 0},
         {1, 0, 0}},
        {"12 high under a 10 high view: 1 up and down", {{10, 12}}, {0, 0, 0}, {0, 3, 0}, {0, 1, 0}},
        // Without an authored centre the piece is centred where it stands (plus the offset), not
        // on the world's origin.
        {"unset centre: its own place plus the offset",
         {{10, 10}, Side::Center, {0.5f, -1}, {}, {4, 2, 0}},
         {4, 2, 0},
         {-3, 0, 0},
         {4.5f, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DragRangeObject& d = Place(c.piece);
        ExpectNear(d.transform().position(), c.start, "once enabled");
        DragBy(d, c.by);
        ExpectNear(d.transform().position(), c.end, "after the drag");
        ExpectNear(d.m_Pos, c.end, "m_Pos");
        // The next piece may stand in the same place, and the finger must find that one.
        DestroyImmediate(&d.gameObject());
    }
}

TEST_F(DragRangeObjectTest, EnablingAgainKeepsTheSideShiftOnceAndRePosReturns) {
    DragRangeObject& d = Place({{30, 10}, Side::Right, {}, {}, {2, 0, 0}});
    // Centred on 2 with 5 each way, the range is -3 to 7, and the right side begins at its low
    // end.
    ExpectNear(d.transform().position(), {-3, 0, 0}, "pushed to the right side once");
    for (int i = 0; i < 2; ++i) {
        d.setEnabled(false);
        d.setEnabled(true);
    }
    ExpectNear(d.transform().position(), {-3, 0, 0}, "enabling again does not push it further");
    // Had enabling again taken the shifted place as a new centre, the range would now be -8 to 2.
    EXPECT_NEAR(d.m_XMoveRange.x, -3, 1e-3f);
    EXPECT_NEAR(d.m_XMoveRange.y, 7, 1e-3f);
    ExpectNear(d.m_RePos, {-3, 0, 0});

    // Far more than the 10 units available, so the piece stops at 7.
    DragBy(d, {20, 0, 0});
    ExpectNear(d.transform().position(), {7, 0, 0}, "the right end of the range");
    d.RePos();
    ExpectNear(d.transform().position(), {-3, 0, 0}, "back at the place of the last Init");
}

TEST_F(DragRangeObjectTest, WithoutAMainCameraItSaysSoAndMovesOverItsOwnSize) {
    // The camera stays in the scene but no longer counts as the main one.
    camera->setTag("Untagged");
    DragRangeObject& d = Place({{4, 0}});
    EXPECT_EQ(log.Count(LogLevel::Warning, "DragRangeObject on 'Backdrop': no main camera"), 1);
    // With no view to subtract, the whole width is the range: 4 / 2 = 2 to each side.
    EXPECT_NEAR(d.m_XMoveRange.x, -2, 1e-3f);
    EXPECT_NEAR(d.m_XMoveRange.y, 2, 1e-3f);
}

}  // namespace
}  // namespace dino::test
