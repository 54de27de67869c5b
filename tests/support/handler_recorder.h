#pragma once
// Recorder: what an edit's handler leaves behind after each of its runs, for
// the tests that check every step of a typed text, not only the last.
#include <functional>
#include <vector>

#include "widgets/labelededit.h"

// Wraps an edit's bound handler and records, after each run, what see()
// reads; a run that throws is recorded too before its error goes on to the box.
template <class Step>
class Recorder {
public:
    Recorder(widgets::LabeledEdit& edit, std::function<Step()> see) : edit_(edit), handler_(edit.onEvent) {
        edit.onEvent = [this, see = std::move(see)](widgets::Control* sender) {
            try {
                handler_(sender);
            } catch (...) {
                steps.push_back(see());
                throw;
            }
            steps.push_back(see());
        };
    }
    ~Recorder() { edit_.onEvent = handler_; }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    std::vector<Step> steps;

private:
    widgets::LabeledEdit& edit_;
    widgets::Event handler_;
};
