// A broken source is refused with its file, line and column, the JSON path and what was wrong.
#include "Fixture.h"

namespace dino::animsrc {
namespace {

using SourceErrors = AnimSrcFixture;

// Each case feeds one faulty source to the fixture's Error and looks for a fragment of the
// message. The rows cover malformed JSON, unknown names and keys, a missing or out-of-range value,
// a step with no kind or two kinds, and a track that outruns its state.
TEST_F(SourceErrors, NameTheFilePlaceAndFault) {
    struct Case {
        std::string source, expected;
    };
    // Columns count from 1. The first text is 14 characters long, so its fault is at column 15,
    // just past the end. In the second, 1e400 is too large for a double, and the place given is
    // the number's last character, column 19.
    const Case cases[] = {
        {"{ \"template\": ", "assets/anim/hop.json:1:15: not valid JSON"},
        {"{ \"template\": 1e400 }", "assets/anim/hop.json:1:19: not valid JSON"},
        {Source(R"({"a": [{"pose": "nod", "for": 1}]})"),
         "states.Hop.tracks.a[0].pose: no pose \"nod\" (poses: rest)"},
        {Source(R"({"a": [{"move": "Neck", "to": [0, 0], "for": 1}]})"),
         "states.Hop.tracks.a[0].move: the template has no part \"Neck\""},
        {Source(R"({"a": [{"hold": 1.5}, {"pose": "rest", "for": 1}]})"),
         "states.Hop.tracks.a[1]: runs from 1.5 s to 2.5 s, past the state's length of 2 s"},
        {Source(R"({"a": [{"move": "Dino", "to": [0, 0]}]})"), "states.Hop.tracks.a[0]: missing \"for\""},
        {Source(R"({"a": [{"move": "Dino", "to": [0, 0], "for": 1, "speed": 2}]})"),
         "states.Hop.tracks.a[0].speed: unknown key"},
        {Source(R"({"a": [{"pose": "rest", "for": 1, "ease": "wobbly"}]})"),
         "states.Hop.tracks.a[0].ease: expected an easing: linear, in"},
        {Source(R"({"a": [{"jump": "Dino"}]})"),
         "states.Hop.tracks.a[0]: expected a step: an object with one of pose"},
        {Source(R"({"a": [{"swap": "Dino/Head", "to": "x", "event": "Land"}]})"),
         "a step is one kind; this one says both \"swap\" and \"event\""},
        {Source(R"({"a": [{"squash": "Dino", "by": 2, "for": 1}]})"),
         "states.Hop.tracks.a[0].by: 2 is out of range"},
    };
    for (const Case& k : cases) {
        const std::string message = Error(k.source);
        EXPECT_NE(message.find(k.expected), std::string::npos) << message << "\n  wanted: " << k.expected;
        // rfind with position 0 can match only at the very start, so this requires the message to
        // begin with the file name.
        EXPECT_EQ(message.rfind("assets/anim/hop.json:", 0), 0u) << message;
    }
}

// The line and column are those of the faulty value in the text.
TEST_F(SourceErrors, PointAtTheLineAndColumn) {
    const std::string source = Source(
        "{\n  \"a\": [\n    {\"hold\": 0.5},\n    {\"swing\": \"Tail\", \"rot\": 10, \"period\": 0.4, "
        "\"for\": -1}\n  ]\n}");
    const std::string message = Error(source);
    const std::string place = "assets/anim/hop.json:5:";
    EXPECT_EQ(message.rfind(place, 0), 0u) << message;
    // Column 56 is the minus sign of -1, so the place is that of the value and not of its key at
    // column 49.
    EXPECT_NE(message.find(":5:56: states.Hop.tracks.a[1].for:"), std::string::npos) << message;
}

// The template must have the double; a missing template names the file it looked for.
TEST_F(SourceErrors, NameAMissingTemplateOrDouble) {
    std::string noTemplate = Source(R"({"a": []})");
    // 16 is the length of "Prefabs/hop_load", so exactly the template's name is exchanged and the
    // quotes around it stay.
    noTemplate.replace(noTemplate.find("Prefabs/hop_load"), 16, "Prefabs/gone");
    EXPECT_NE(Error(noTemplate).find("cannot read the template \"Prefabs/gone\""), std::string::npos);
    std::string noFigure = Source(R"({"a": []})");
    // Index 1 is just behind the opening brace; the trailing comma lets the source's own first key
    // follow.
    noFigure.insert(1, R"("figure": "Baby", )");
    EXPECT_NE(Error(noFigure).find("no child \"Baby\""), std::string::npos) << Error(noFigure);
}

}  // namespace
}  // namespace dino::animsrc
