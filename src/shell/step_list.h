// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An ordered list of steps that the main window runs at one moment (after each frame, at each
// display tick, when it shows its disconnected look). Each step stands at a place from
// step_places.h; steps run by place, and steps at the same place in the order they were added.

#include "shell/registrations.h"

#include <functional>
#include <string>
#include <vector>

namespace kv {

// What a step that throws does to the run.
enum class StepFailure {
    // The console's own steps: the failure goes on to the caller (after a frame, that is the
    // receiver's one failure path: a beep, the link reset and "ON Comm Error # 2").
    StopsTheRun,
    // An add-on's step: the failure is its own. The step is skipped for this run and the other
    // steps go on; the link is not touched.
    StaysWithTheStep,
};

class StepList {
  public:
    // Adds `step` at `place`; `owner` takes it out again.
    void Add(int place, std::string name, StepFailure failure, std::function<void()> step,
             Registrations& owner);

    // Runs every step in order.
    void Run();

    // The names of the steps in the order they run (for tests and the documentation).
    std::vector<std::string> Names() const;
    // How many times a step that keeps its failure has failed, all steps together.
    int IsolatedFailures() const { return isolatedFailures_; }

  private:
    struct Step {
        int place;
        long id;
        std::string name;
        StepFailure failure;
        std::function<void()> run;
    };
    void Remove(long id);

    std::vector<Step> steps_;
    long nextId_ = 0;
    int isolatedFailures_ = 0;
};

} // namespace kv
