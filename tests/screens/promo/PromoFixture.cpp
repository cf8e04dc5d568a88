/*
 * Builds the JSON configs and pictures for the promotion tests and runs the game and the web
 * server they use. SetUp makes a folder, serves it, starts the game and points the promotion
 * address at the server; TearDown undoes this with the game going first. Requests are answered in
 * real time while the game advances by frames, so StepUntil couples the two with short sleeps. Log
 * entries collect in a list that Warnings searches.
 */
#include "PromoFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "core/App.h"
#include "platform/net/WebRequests.h"
#include "screens/promo/AdServer.h"
#include "screens/promo/AdView.h"

namespace dino::test {

// The word "default" asks for a generated Google page, and other text is used as it stands, even
// when empty. Text goes in unescaped, so it must not contain quotes. Item(8) names btn8 and ban8
// for both languages.
std::string Item(int id, bool randomAd, int height, const std::string& google) {
    const std::string n = std::to_string(id);
    const std::string page = google == "default" ? "https://play.example/app" + n : google;
    return R"({"AppID": )" + n + R"(, "Name": "App )" + n + R"(", "RandomAd": )" +
           (randomAd ? "true" : "false") + R"(, "GoogleAdd": ")" + page +
           R"(", "AppleAdd": "itms-apps://apps.example/)" + n + R"(", "TitleButtonTexNameEn": "btn)" + n +
           R"(", "TitleButtonTexNameCn": "btn)" + n + R"(", "BigAdTexNameEn": "ban)" + n +
           R"(", "BigAdTexNameCn": "ban)" + n + R"(", "BigAdTexHeightEn": )" + std::to_string(height) +
           R"(, "BigAdTexHeightCn": )" + std::to_string(height) + "}";
}

// The Google list is pasted in as raw JSON, so callers pass text such as "[7, 8]". The
// background's alpha is 0 on purpose: the panel has to show it opaque.
std::string Config(int type, const std::vector<std::string>& items, const std::string& googleList,
                   int googleMaxNum) {
    std::string list;
    for (const auto& i : items) list += (list.empty() ? "" : ", ") + i;
    return R"({"Type": )" + std::to_string(type) + R"(, "BGColor": {"r": 10, "g": 20, "b": 30, "a": 0}, )" +
           R"("GoogleMaxNum": )" + std::to_string(googleMaxNum) + R"(, "GoogleList": )" + googleList +
           R"(, "ADItemMessages": [)" + list + "]}";
}

void PromoTest::SetUp() {
    static int counter = 0;
    // The process id separates test binaries running at once, the counter the tests within one
    // process.
    folder = std::filesystem::temp_directory_path() /
             ("dino_promo_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(folder / "ad" / "Texture");
    server = std::make_unique<TestWebServer>(folder);
    server->Start();
    // Registered before the game exists, so its start-up lines are caught too. The callback holds
    // this fixture, so TearDown must remove it.
    logListener = Log::AddListener([this](const LogEntry& e) { log.push_back(e); });
    game = std::make_unique<HeadlessGame>();
    WebRequests::OverrideReachability(true);
    // These statics outlive a game, so they are reset here to keep one test's config out of the
    // next.
    AdView::Message.reset();
    AdView::RandomList.clear();
    AdView::MaxNum = 0;
    AdView::AdUrlRoot = AdServer::kDefaultRoot;
    ASSERT_TRUE(App::ApplyOverrides({"--promo-url", server->Url("ad/")}));
}

void PromoTest::TearDown() {
    App::ApplyOverrides({});
    WebRequests::OverrideReachability(std::nullopt);
    // The game goes while the listener and the server are still there, so nothing it does on the
    // way out meets a missing one.
    game.reset();
    Log::RemoveListener(logListener);
    server->Stop();
    std::error_code ec;
    // With an error code, a folder that cannot be deleted does not throw out of TearDown.
    std::filesystem::remove_all(folder, ec);
}

void PromoTest::Serve(const std::string& relative, const std::string& content) const {
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // An existing file is replaced, which is how a test swaps the config midway.
    std::ofstream(folder / relative, std::ios::binary) << content;
}

void PromoTest::ServeImage(const std::string& name, int width, int height, bool jpeg) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
    const std::string file = (folder / "ad" / "Texture" / (name + (jpeg ? ".jpg" : ".png"))).string();
    const int result = jpeg ? IMG_SaveJPG(s, file.c_str(), 90) : IMG_SavePNG(s, file.c_str());
    // Freed before the check, because a failing ASSERT returns at once.
    SDL_FreeSurface(s);
    ASSERT_EQ(result, 0) << IMG_GetError();
}

void PromoTest::LoadButtonScene() {
    game->LoadSceneText(R"({"objects": [
      {"name": "UI Root", "layer": 5, "components": [{"type": "UIRoot"}], "children": [
        {"name": "UI Camera", "tag": "MainCamera", "layer": 5, "position": [0, 0, -10],
         "components": [{"type": "Camera", "cullingMask": 32}, {"type": "UICamera", "eventReceiverMask": 32}]},
        {"template": "Prefabs/Ad/AdButton", "name": "AdButton", "position": [400, 250]}
      ]}]})");
}

// The condition is tested before each frame and once more after the last. The default 3000 frames
// sleep for at least 6 seconds in total, 200 frames for 0.4.
bool PromoTest::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        game->StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

void PromoTest::StepFrames(int frames) {
    // The condition never holds, so all the frames are run.
    StepUntil([] { return false; }, frames);
}

// Counts log entries since SetUp, not occurrences within an entry; the total is never reset during
// a test.
int PromoTest::Warnings(const std::string& text) const {
    int n = 0;
    for (const auto& e : log)
        if (e.level != LogLevel::Info && e.message.find(text) != std::string::npos) ++n;
    return n;
}

void PromoTest::SetOwnAppId(int id) {
    App* app = App::MgrConfig();
    ASSERT_NE(app, nullptr);
    app->_AppID = id;
}

}  // namespace dino::test
