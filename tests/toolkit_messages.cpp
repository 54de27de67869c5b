#include "tests/toolkit_messages.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace toolkitmessages {
namespace {

struct Harmless {
    const char* domain;
    const char* message;
};

// Known harmless messages from outside the program, by exact domain and text,
// each with a one-line reason. None has been needed: every test run so far,
// under the C and the German locale, logged none.
constexpr std::array<Harmless, 0> kHarmless{};

bool harmless(std::string_view domain, std::string_view message) {
    for (const Harmless& h : kHarmless)
        if (domain == h.domain && message == h.message) return true;
    return false;
}

// GLib calls this for every message; a failure is recorded, never thrown through GLib.
GLogWriterOutput writer(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer) noexcept {
    if (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL)) {
        std::string_view domain, message;
        for (gsize i = 0; i < count; ++i) {
            if (g_strcmp0(fields[i].key, "GLIB_DOMAIN") == 0) domain = static_cast<const char*>(fields[i].value);
            if (g_strcmp0(fields[i].key, "MESSAGE") == 0) message = static_cast<const char*>(fields[i].value);
        }
        if (!harmless(domain, message)) {
            try {
                ADD_FAILURE() << domain << ((level & G_LOG_LEVEL_CRITICAL) ? "-CRITICAL: " : "-WARNING: ") << message;
            } catch (...) {
                std::abort();  // not even the failure could be recorded
            }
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
        if (std::regex_match(text, m, line) && !harmless(m[1].str(), m[3].str())) found.push_back(text);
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
