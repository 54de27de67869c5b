// GLib's warnings and criticals as test failures: caught by a log writer in this
// process, and read back from a child's standard error in GLib's own format.
#include "tests/support/toolkit_messages.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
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

} // namespace

void failTests() {
    g_log_set_writer_func(writer, nullptr, nullptr);
}

std::vector<std::string> faults(const std::string& stderrText) {
    // GLib's own format: "(program:pid): Domain-CRITICAL **: 12:34:56.789: message".
    static const std::regex line(R"(^(?:\*\* )?\([^()]*:\d+\): (?:(.*)-)?(WARNING|CRITICAL) \*\*: (?:\d\d:\d\d:\d\d\.\d+: )?(.*)$)");
    std::vector<std::string> found;
    std::istringstream in(stderrText);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (std::regex_match(text, m, line)) found.push_back(text);
    }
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
