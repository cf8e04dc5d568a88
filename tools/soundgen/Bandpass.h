#pragma once

namespace dino::soundgen {

// A two-pole band-pass (the RBJ cookbook's, 0 dB at the centre) in transposed direct form II, which
// stays well behaved while its centre glides: formants and whooshes retune it every sample.
class Bandpass {
  public:
    explicit Bandpass(int rate) : rate_(rate) {}

    void Set(double centreHz, double q);
    float Process(float x);

  private:
    int rate_;
    double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

}  // namespace dino::soundgen
