#pragma once
// The German locale many of the program's users run it under: "," as decimal
// separator, and GTK's own texts (its stock buttons) in German. A fresh
// machine has no compiled locale but the C one; glibc's localedef builds one
// from the sources of Debian's "locales" package into a private directory,
// which setlocale then reads through LOCPATH.
#include <cstdlib>
#include <optional>
#include <string>

namespace germanlocale {

inline constexpr const char* kName = "de_DE.UTF-8";

// The directory to give as LOCPATH, the locale built there unless it already
// is; nothing when localedef fails. Processes running at once share it: each
// builds aside and renames, the first one in wins.
inline std::optional<std::string> build(const std::string& dir) {
    const std::string target = dir + "/" + kName;
    const std::string command = "mkdir -p '" + dir + "' && { [ -d '" + target + "' ] || { t=$(mktemp -d '" + dir +
                                "/.building.XXXXXX') && localedef -i de_DE -f UTF-8 \"$t/l\"; mv -T \"$t/l\" '" +
                                target + "'; rm -rf \"$t\"; [ -d '" + target + "' ]; }; } >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    return dir;
}

} // namespace germanlocale
