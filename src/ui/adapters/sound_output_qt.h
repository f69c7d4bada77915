#pragma once
// The audio system's sound output: a QSoundEffect on a thread of its own, so the window thread
// can wait for the end of the sound without handling any event meanwhile, as the program does
// while its sounds play.

#include "ui/adapters/sound_play.h"

#include <QSemaphore>
#include <QThread>

class QObject;
class QSoundEffect;

namespace kv {

class QtSoundOutput : public SoundOutput {
  public:
    QtSoundOutput() = default;
    ~QtSoundOutput() override;
    QtSoundOutput(const QtSoundOutput&) = delete;
    QtSoundOutput& operator=(const QtSoundOutput&) = delete;

    bool available() const override;
    bool start(const std::string& path) override;
    bool waitForEnd(std::chrono::milliseconds limit) override;
    void stop() override;

  private:
    QThread thread_;
    QObject* host_ = nullptr;        // lives on thread_
    QSoundEffect* effect_ = nullptr; // child of host_
    QSemaphore ended_;
};

} // namespace kv
