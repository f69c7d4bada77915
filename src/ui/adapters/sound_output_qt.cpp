#include "ui/adapters/sound_output_qt.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>
#include <limits>

namespace kv {

QtSoundOutput::~QtSoundOutput() {
    stop();
}

bool QtSoundOutput::available() const {
    return !QMediaDevices::audioOutputs().isEmpty();
}

bool QtSoundOutput::start(const std::string& path) {
    stop();
    thread_.start();
    host_ = new QObject;
    host_->moveToThread(&thread_);
    const QUrl source = QUrl::fromLocalFile(QString::fromStdString(path));
    QMetaObject::invokeMethod(
        host_,
        [this, source] {
            effect_ = new QSoundEffect(host_);
            // The effect says it plays as soon as it is asked to; the end is its playing
            // turning false, or an error while loading the file.
            QObject::connect(effect_, &QSoundEffect::playingChanged, effect_, [this] {
                if (!effect_->isPlaying()) {
                    ended_.release();
                }
            });
            QObject::connect(effect_, &QSoundEffect::statusChanged, effect_, [this] {
                if (effect_->status() == QSoundEffect::Error) {
                    ended_.release();
                }
            });
            effect_->setSource(source);
            effect_->play();
        },
        Qt::BlockingQueuedConnection);
    return true;
}

bool QtSoundOutput::waitForEnd(std::chrono::milliseconds limit) {
    const auto longest = std::chrono::milliseconds(std::numeric_limits<int>::max());
    return ended_.tryAcquire(1, static_cast<int>(std::min(limit, longest).count()));
}

void QtSoundOutput::stop() {
    if (host_ == nullptr) {
        return;
    }
    // The effect is stopped and destroyed on its own thread; the host goes when the thread
    // ends.
    QMetaObject::invokeMethod(
        host_,
        [this] {
            if (effect_ != nullptr) {
                effect_->stop();
                delete effect_;
                effect_ = nullptr;
            }
            host_->deleteLater();
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    host_ = nullptr;
    ended_.acquire(ended_.available());
}

} // namespace kv
