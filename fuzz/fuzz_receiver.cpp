// Feeds arbitrary bytes through the frame receiver and everything that runs after a complete
// frame that needs no window: the screen fields and the decoder. Any crash, sanitizer report,
// or failure box on a stream is a finding... except the failure path itself, which is allowed:
// what matters is that it is reached without undefined behaviour.

#include "console/screen_fields.h"
#include "link/frame_receiver.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace {

class FuzzHost : public kv::ReceiverHost {
public:
    explicit FuzzHost(kv::ConsoleState& state) : state_(state) {}
    void DisarmWatchdog() override {}
    void ShowInnerBlockProgress(std::size_t) override {}
    void BlinkReceiveLed() override {}
    void ShowRawRefsText(const std::string&) override {}
    void EcuLogArrived() override {}
    void UpdateProgrammerScreen() override {
        kv::TakeScreenFields(state_.receiver.LastDataFrame, state_.live);
    }
    void UpdateFunctionPage() override { state_.page.PageLayoutDone = true; }
    void Beep() override {}
    void ShowCommError(const std::string&) override {}

private:
    kv::ConsoleState& state_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kv::ConsoleState state;
    FuzzHost host(state);
    kv::FrameReceiver receiver(state, host);
    for (std::size_t i = 0; i < size; ++i) {
        receiver.ReceiveChar(static_cast<char>(data[i]));
    }
    return 0;
}
