#pragma once
// A GLib or GTK warning or critical in a window or process test is a failure,
// not noise: a new Gtk-CRITICAL must not slip in unseen. There is no list of
// messages let through: every test run, under the C and the German locale,
// logs none.
#include <string>
#include <vector>

namespace toolkitmessages {

// Makes every warning or critical logged in this process fail the running
// test; they are still printed. Call once, before GTK starts.
void failTests();

// The warnings and criticals GLib wrote into a process's standard error, one
// line each.
std::vector<std::string> faults(const std::string& stderrText);

// A file to take a child process's standard error; when this goes, each fault
// in it fails the running test.
class ChildStderr {
public:
    ChildStderr();
    ~ChildStderr();
    ChildStderr(const ChildStderr&) = delete;
    ChildStderr& operator=(const ChildStderr&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace toolkitmessages
