#pragma once
// Opens the help file with the platform's viewer.

#include <string>

namespace kv {

class HelpViewer {
  public:
    virtual ~HelpViewer() = default;
    virtual void openHelpFile(const std::string& path) = 0;
};

// The desktop's default program for the file.
class DesktopHelpViewer : public HelpViewer {
  public:
    void openHelpFile(const std::string& path) override;
};

class FakeHelpViewer : public HelpViewer {
  public:
    void openHelpFile(const std::string& path) override {
        opened_ = path;
        ++count_;
    }
    const std::string& opened() const { return opened_; }
    int count() const { return count_; }

  private:
    std::string opened_;
    int count_ = 0;
};

} // namespace kv
