#pragma once

// What one clip recipe says, after validation. Times are in seconds, frequencies in Hz, pitch offsets in
// semitones, gains linear. Contour times are fractions of the layer's held length (0 = its start,
// 1 = the moment its release begins).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace dino::soundgen {

// A value that moves over a layer's held length: one point means a constant.
struct Contour {
    std::vector<std::pair<double, double>> points;  // (time fraction, value), times ascending

    static Contour Constant(double v) { return Contour{{{0.0, v}}}; }
    bool IsConstant() const { return points.size() == 1; }
    double At(double t) const;     // straight lines between points (gains, cutoffs in a sweep feel)
    double AtLog(double t) const;  // straight lines in log space (frequencies: even semitone glides)
    Contour Scaled(double factor) const;
};

struct Envelope {
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;  // level held after the decay, 0..1
    double release = 0.02;
};

struct Filters {
    std::optional<Contour> lowpass;  // one-pole cutoffs
    std::optional<Contour> highpass;
    std::optional<Contour> bandpass;  // resonator centre
    double bandQ = 2.0;
};

struct Vibrato {
    double rate = 0.0;   // Hz
    double depth = 0.0;  // semitones, peak
};

// A sine modulator on the carrier's phase: bells, music boxes, twinkles.
struct Fm {
    double ratio = 1.0;  // modulator frequency / carrier frequency
    double index = 0.0;  // peak phase deviation, radians
    double decay = 0.0;  // seconds for the index to fall to 1/e; 0 keeps it constant
};

// Many copies of one layer: footsteps, raindrops, crackles, bubbles.
struct Repeat {
    double every = 0.0;    // spacing; 0 with scatter spreads copies at random over the clip
    int count = 0;         // 0 fills the clip from the layer's start
    double jitter = 0.0;   // random delay added to each copy, seconds
    double pitch = 0.0;    // random transposition of each copy, ± semitones
    double gain = 0.0;     // random loss of level of each copy, 0..1
    bool scatter = false;  // place copies at uniformly random times instead of a grid
};

enum class Wave { Sine, Square, Triangle, Saw };
enum class NoiseColor { White, Pink, Brown };

struct ToneParams {
    Wave wave = Wave::Sine;
    Contour freq;
    double duty = 0.5;  // square only
    Vibrato vibrato;
    Fm fm;
};

struct NoiseParams {
    NoiseColor color = NoiseColor::White;
};

struct Note {
    double beat = 0.0;         // start, in beats from the layer's start
    double beats = 1.0;        // length in beats
    std::vector<double> midi;  // MIDI note numbers (several = a chord); empty = instrument's own pitch
};

struct Layer;

struct NotesParams {
    std::vector<Note> notes;
    double tempo = 0.0;  // beats per minute
    double gate = 0.9;   // fraction of a note's length it is held
    std::shared_ptr<const Layer> instrument;
};

enum class Vowel { A, E, I, O, U, Hum };
enum class Onset { None, Breath, Plosive, Nasal, GlideU, GlideI, Liquid };

struct Syllable {
    Onset onset = Onset::None;
    Vowel vowel = Vowel::A;
    double weight = 1.0;  // relative length
};

// Babble: a pulse source through gliding formant resonators, shaped into syllables.
struct VoiceParams {
    std::vector<Syllable> syllables;
    Contour pitch;              // Hz over the whole layer
    double bend = 0.0;          // glide within each syllable, semitones from its start to its end
    double jitter = 0.0;        // random offset of each syllable's pitch, ± semitones
    double breath = 0.1;        // aspiration noise, 0..1
    double gap = 0.12;          // silent fraction at the end of each syllable
    double formantShift = 1.0;  // >1 sounds smaller
    Vibrato vibrato;
};

struct Layer {
    double start = 0.0;
    std::optional<double> dur;  // held length; default runs to the end of the clip
    double gain = 1.0;
    double transpose = 0.0;
    Envelope env;
    Filters filters;
    std::optional<Repeat> repeat;
    std::variant<ToneParams, NoiseParams, NotesParams, VoiceParams> params;
};

struct LowpassFx {
    double cutoff = 1000.0;
    int order = 1;
};
struct HighpassFx {
    double cutoff = 100.0;
    int order = 1;
};
struct EchoFx {
    double delay = 0.2;
    double feedback = 0.3;
    double mix = 0.3;
};
struct ReverbFx {
    double size = 0.5;
    double damping = 0.5;
    double mix = 0.2;
};
struct SaturateFx {
    double amount = 1.0;
};
using Effect = std::variant<LowpassFx, HighpassFx, EchoFx, ReverbFx, SaturateFx>;

struct ClipRecipe {
    std::string name;
    std::filesystem::path file;  // the recipe file it was read from
    std::vector<std::string> usedBy;
    bool abstract = false;  // only a base for other clips: checked, never written out
    double length = 1.0;
    bool loop = false;
    int rate = 22050;
    std::uint64_t seed = 0;
    double transpose = 0.0;
    // The rendered clip is scaled so its loudest sample reaches `peak`, unless that would make its RMS
    // level over the whole clip exceed `rms`: steady tones would otherwise come out far louder than
    // clicks and pops normalised the same way.
    double peak = 0.8;
    double rms = 0.22;
    std::vector<Layer> layers;
    std::vector<Effect> effects;
    std::string digest;  // canonical text of everything that shapes the sound (not the notes)
};

}  // namespace dino::soundgen
