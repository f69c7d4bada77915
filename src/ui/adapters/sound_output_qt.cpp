// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/sound_output_qt.h"

#include <QAudioDevice>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <QObject>
#include <QSemaphore>
#include <QThread>
#include <algorithm>
#include <limits>

namespace kv {

struct QtSoundOutput::Shared {
    QSemaphore ended;
    std::unique_ptr<SoundPlayer> player; // made, used and destroyed on the sound thread
};

namespace {

int Milliseconds(std::chrono::milliseconds limit) {
    const auto longest = std::chrono::milliseconds(std::numeric_limits<int>::max());
    return static_cast<int>(std::clamp(limit, std::chrono::milliseconds(0), longest).count());
}

} // namespace

QtSoundOutput::QtSoundOutput(PlayerFactory makePlayer, SoundCallLimits limits)
    : makePlayer_(std::move(makePlayer)), limits_(limits) {}

QtSoundOutput::~QtSoundOutput() {
    stop();
}

bool QtSoundOutput::available() const {
    return !QMediaDevices::audioOutputs().isEmpty();
}

bool QtSoundOutput::start(const std::string& path) {
    stop();
    shared_ = std::make_shared<Shared>();
    thread_ = new QThread;
    // A thread left to finish on its own goes once it has; one that ended in time is deleted
    // by stop() at once, which also drops this call.
    QObject::connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
    host_ = new QObject;
    host_->moveToThread(thread_);
    thread_->start();

    // The call holds what it works on, so nothing it touches goes away while it runs late.
    const auto answered = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        host_,
        [shared = shared_, makePlayer = makePlayer_, path, answered] {
            shared->player = makePlayer();
            Shared* ending = shared.get(); // the player, and so its callback, lives in it
            shared->player->play(path, [ending] { ending->ended.release(); });
            answered->release();
        },
        Qt::QueuedConnection);
    return answered->tryAcquire(1, Milliseconds(limits_.start));
}

bool QtSoundOutput::waitForEnd(std::chrono::milliseconds limit) {
    return shared_ != nullptr && shared_->ended.tryAcquire(1, Milliseconds(limit));
}

void QtSoundOutput::stop() {
    if (thread_ == nullptr) {
        return;
    }
    // The player stops and goes on its own thread, then the thread ends.
    QObject* host = host_;
    QMetaObject::invokeMethod(
        host,
        [shared = shared_, host] {
            if (shared->player != nullptr) {
                shared->player->stop();
                shared->player.reset();
            }
            host->deleteLater(); // deleted as the thread finishes
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    if (thread_->wait(QDeadlineTimer(Milliseconds(limits_.stop)))) {
        delete thread_;
    }
    // Otherwise the thread is left to finish on its own and deletes itself when it has.
    thread_ = nullptr;
    host_ = nullptr;
    shared_.reset();
}

} // namespace kv
