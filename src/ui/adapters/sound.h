#pragma once
// The console's sounds.

namespace kv {

class Sound {
  public:
    virtual ~Sound() = default;
    virtual void beep() = 0;
};

class QtSound : public Sound {
  public:
    void beep() override;
};

class FakeSound : public Sound {
  public:
    void beep() override { ++beeps_; }
    int beeps() const { return beeps_; }
    void clear() { beeps_ = 0; }

  private:
    int beeps_ = 0;
};

} // namespace kv
