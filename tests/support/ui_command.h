#pragma once
// Asking another process, or a tool, through the shell: what the process tests
// learn of the started program (its window by xdotool, the clipboard by xclip).
#include <string>

namespace uitest {

// What a shell command prints, without the trailing newline and blanks.
std::string commandOutput(const std::string& command);

} // namespace uitest
