#include "ui/adapters/sound.h"

#include <QApplication>

namespace kv {

void QtSound::beep() {
    QApplication::beep();
}

} // namespace kv
