#pragma once
// A headless game that plays tours given as JSON text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/HeadlessGame.h"
#include "tour/Tour.h"
#include "tour/TourPlayer.h"

namespace dino {

class TourFixture : public ::testing::Test {
  protected:
    // Plays the tour to its end (at most 30 s of game time) and returns its failure lines.
    std::vector<std::string> Play(const std::string& text) {
        Tour tour;
        std::string err;
        EXPECT_TRUE(Tour::Parse(text, "t.json", tour, err)) << err;
        TourPlayer* p = TourPlayer::Begin(std::move(tour));
        game.StepUntil([p] { return p->finished(); }, 30);
        EXPECT_TRUE(p->finished());
        return p->failures();
    }
    HeadlessGame game;
};

// Every line of `lines`, for messages.
inline std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (auto& l : lines) all += l + "\n";
    return all;
}

}  // namespace dino
