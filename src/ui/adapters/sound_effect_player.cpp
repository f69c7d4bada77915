// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/sound_player.h"

#include <QSoundEffect>
#include <QString>
#include <QUrl>

namespace kv {

namespace {

class SoundEffectPlayer : public SoundPlayer {
  public:
    void play(const std::string& path, std::function<void()> ended) override {
        effect_ = std::make_unique<QSoundEffect>();
        QSoundEffect* effect = effect_.get();
        // The effect says it plays as soon as it is asked to; the end is its playing turning
        // false, or an error while loading the file.
        QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect, ended] {
            if (!effect->isPlaying()) {
                ended();
            }
        });
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect, ended] {
            if (effect->status() == QSoundEffect::Error) {
                ended();
            }
        });
        effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
        effect->play();
    }

    void stop() override {
        if (effect_ != nullptr) {
            effect_->stop();
            effect_.reset();
        }
    }

  private:
    std::unique_ptr<QSoundEffect> effect_;
};

} // namespace

std::unique_ptr<SoundPlayer> MakeSoundEffectPlayer() {
    return std::make_unique<SoundEffectPlayer>();
}

} // namespace kv
