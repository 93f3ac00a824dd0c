#pragma once
// Random numbers: uniform in [0, 1), reseeded where the program seeds from the
// time of day. Tests give a generator with a known sequence.
#include <random>

namespace qv {

class Random {
 public:
  virtual ~Random() = default;
  virtual void Randomize(double seed) = 0;
  virtual double Rnd() = 0;  // [0, 1)
};

class RealRandom : public Random {
 public:
  void Randomize(double seed) override {
    engine_.seed(static_cast<std::mt19937::result_type>(seed * 1000.0));
  }
  double Rnd() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937 engine_{std::random_device{}()};
};

}  // namespace qv
