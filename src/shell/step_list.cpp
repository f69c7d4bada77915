// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/step_list.h"

#include <algorithm>
#include <exception>

namespace kv {

void StepList::Add(int place, std::string name, StepFailure failure, std::function<void()> step,
                   Registrations& owner) {
    const long id = nextId_++;
    // After every step at the same or an earlier place: equal places keep the order of adding.
    const auto at = std::upper_bound(steps_.begin(), steps_.end(), place,
                                     [](int p, const Step& s) { return p < s.place; });
    steps_.insert(at, Step{place, id, std::move(name), failure, std::move(step)});
    owner.Keep([this, id] { Remove(id); });
}

void StepList::Remove(long id) {
    std::erase_if(steps_, [id](const Step& s) { return s.id == id; });
}

void StepList::Run() {
    // A step may add or take out steps (a window it opens or closes): each step of the run is
    // looked up again before it runs, so a step taken out meanwhile is not called. The list is
    // the run's own: a step's message box runs an event loop in which the next frame's steps
    // run through this list again.
    std::vector<long> order;
    order.reserve(steps_.size());
    for (const Step& step : steps_) {
        order.push_back(step.id);
    }
    for (const long id : order) {
        const auto it =
            std::find_if(steps_.begin(), steps_.end(), [id](const Step& s) { return s.id == id; });
        if (it == steps_.end()) {
            continue;
        }
        const std::function<void()> run = it->run;
        if (it->failure == StepFailure::StopsTheRun) {
            run();
            continue;
        }
        try {
            run();
        } catch (const std::exception&) {
            ++isolatedFailures_;
        }
    }
}

std::vector<std::string> StepList::Names() const {
    std::vector<std::string> names;
    for (const Step& step : steps_) {
        names.push_back(step.name);
    }
    return names;
}

} // namespace kv
