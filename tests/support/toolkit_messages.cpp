// GLib's warnings and criticals as test failures: caught by a log writer in this
// process, and read back from a child's standard error in GLib's own format.
#include "tests/support/toolkit_messages.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace toolkitmessages {
namespace {

// GLib calls this for every message; a failure is recorded, never thrown through GLib.
GLogWriterOutput writer(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer) noexcept {
    if (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL)) {
        std::string_view domain, message;
        for (gsize i = 0; i < count; ++i) {
            if (g_strcmp0(fields[i].key, "GLIB_DOMAIN") == 0) domain = static_cast<const char*>(fields[i].value);
            if (g_strcmp0(fields[i].key, "MESSAGE") == 0) message = static_cast<const char*>(fields[i].value);
        }
        try {
            ADD_FAILURE() << domain << ((level & G_LOG_LEVEL_CRITICAL) ? "-CRITICAL: " : "-WARNING: ") << message;
        } catch (...) {
            std::abort();  // not even the failure could be recorded
        }
    }
    return g_log_writer_default(level, fields, count, nullptr);
}

// A line in GLib's own format: "(program:pid): Domain-CRITICAL **: 12:34:56.789:
// message", WARNING for CRITICAL, "** " in front and no "Domain-" for a message
// without a domain, and no time in older GLibs.
bool isFault(std::string_view line) {
    if (line.starts_with("** ")) line.remove_prefix(3);
    // "(program:pid)": no parenthesis inside, digits after the last colon.
    const std::size_t close = line.find_first_of("()", 1);
    if (!line.starts_with('(') || close == std::string_view::npos || line[close] != ')') return false;
    const std::size_t colon = line.rfind(':', close);
    if (colon == std::string_view::npos || colon + 1 == close) return false;
    for (char c : line.substr(colon + 1, close - colon - 1))
        if (c < '0' || c > '9') return false;
    std::string_view rest = line.substr(close + 1);
    if (!rest.starts_with(": ")) return false;
    rest.remove_prefix(2);
    for (std::string_view level : {"WARNING **: ", "CRITICAL **: "})
        if (rest.starts_with(level) || rest.find("-" + std::string(level)) != std::string_view::npos) return true;
    return false;
}

} // namespace

void failTests() {
    g_log_set_writer_func(writer, nullptr, nullptr);
}

std::vector<std::string> faults(const std::string& stderrText) {
    std::vector<std::string> found;
    std::istringstream in(stderrText);
    for (std::string text; std::getline(in, text);)
        if (isFault(text)) found.push_back(text);
    return found;
}

ChildStderr::ChildStderr() {
    std::string name = testing::TempDir() + "corvantile-stderr.XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) throw std::runtime_error("no file for a child's stderr");
    close(fd);
    path_ = name;
}

ChildStderr::~ChildStderr() {
    std::ifstream in(path_);
    std::ostringstream text;
    text << in.rdbuf();
    for (const std::string& fault : faults(text.str())) ADD_FAILURE() << "the program wrote: " << fault;
    unlink(path_.c_str());
}

} // namespace toolkitmessages
