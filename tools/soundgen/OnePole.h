#pragma once

namespace dino::soundgen {

// The gentlest filter there is: 6 dB per octave, no resonance, cheap to retune every sample.
class OnePole {
  public:
    explicit OnePole(int rate) : rate_(rate) {}

    void SetCutoff(double hz);
    float Lowpass(float x);
    float Highpass(float x) { return x - Lowpass(x); }

  private:
    int rate_;
    double a_ = 1.0;
    double y_ = 0.0;
};

}  // namespace dino::soundgen
