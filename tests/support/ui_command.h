#pragma once
// Asking another process, or a tool, through the shell: what the process tests
// learn of the started program (its window by xdotool, the clipboard by xclip).
#include <string>

namespace uitest {

// What a shell command prints, without the trailing newline and blanks. A
// command that cannot be started, or that ends with any status but 0, throws
// std::runtime_error naming it, its status and what it printed: a tool that
// failed never reads as one that found nothing. A caller to whom a failure is
// an answer says so in its command (`xclip … || [ $? = 1 ]`).
std::string commandOutput(const std::string& command);

} // namespace uitest
