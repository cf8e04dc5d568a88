#include "validator/CallShapes.h"

namespace dino::validate {

namespace {
// Every manager is reached through App's accessors, but a script may keep the accessor's result in
// a local ("auto* audio = App::MgrAudio();"), so a receiver whose last name ends in "Audio" or
// "audio" counts too. AudioSource's own calls take no names, so they never match.
constexpr const char* kAudioReceiver = R"(MgrAudio|(^|[^A-Za-z0-9_])[A-Za-z0-9_]*[aA]udio(\(\))?$)";
// Animators are fields and locals named after what they animate: _PlayerAnimator, m_EyeAni,
// m_DragonAni, m_Anim, or fetched on the spot with GetComponent<Animator>().
constexpr const char* kAnimatorReceiver = R"((Animator|Ani|Anim)(\(\))?$|<Animator>\(\)$)";
}  // namespace

const std::vector<CallShape>& CallShapes::Calls() {
    static const std::vector<CallShape> shapes = {
        // MgrAudio: Play(name, ...), Play(go, name, ...), DontDestroyPlay, MultPlay, and the
        // calls that look a tracked name up: a name stopped or queried must be a clip as well.
        {NameKind::AudioClip,
         std::regex(kAudioReceiver),
         {"Play", "DontDestroyPlay", "MultPlay", "GetAudio", "Pause", "Stop", "IsPlaying", "DestroyAudio"},
         2},
        // MgrAudio.RandomPlay({"a01", "a02", "a03"}, loop): every name of the list.
        {NameKind::AudioClip, std::regex(kAudioReceiver), {"RandomPlay"}, 1, true},
        // MgrPrefab: Create(parent, name, ...), Create(name, pos, ...), CreateSprite, PreLoad.
        {NameKind::Template, std::regex("MgrPrefab"), {"Create", "CreateSprite", "PreLoad"}, 2},
        // Animator.Play(state) and Play(state, normalizedTime); IsInState asks for a state too.
        {NameKind::AnimationState, std::regex(kAnimatorReceiver), {"Play", "IsInState"}, 1},
        // MgrLevel.Load(levelName, delay, type), and the engine's own scene loads.
        {NameKind::Scene, std::regex("MgrLevel"), {"Load"}, 1},
        {NameKind::Scene, std::regex("SceneManager"), {"LoadScene", "LoadSceneAsync", "LoadSceneNow"}, 1},
    };
    return shapes;
}

const std::vector<LiteralShape>& CallShapes::Literals() {
    // Load animation objects are templates named "..._load" (lower case, digits, underscores);
    // interactions often pass them through their own helpers, so the literal alone is enough.
    static const std::vector<LiteralShape> shapes = {
        {NameKind::Template, std::regex("[a-z0-9_]+_load")},
    };
    return shapes;
}

const std::regex& CallShapes::DinosaurReceiver() {
    // Player_Controller._PlayerAnimator, reached directly or through an interaction's m_PlayerControl.
    static const std::regex r("_PlayerAnimator|m_PlayerControl");
    return r;
}

const std::regex& CallShapes::StreamedLoadType() {
    // StreamAsync, StreamFadeAsync, LoadingStreamFadeAsync, LoadingCacheStreamFade(In)Async.
    static const std::regex r("Stream");
    return r;
}

}  // namespace dino::validate
