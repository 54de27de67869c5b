// cameradocs: writes what the packaging texts say of the camera table
// (calc/presets.h), so that a camera is added in the table alone: fill-in.cmake
// puts these into the man page, the AppStream metadata and the package's
// description, and the install check reads the names.
//   camera-count  how many cameras there are, in a word: "eleven"
//   camera-rows   the man page's table rows (tbl), one camera a line:
//                 "Atik 314<TAB>4.65<TAB>1392 \(mu 1040", the pixel size as the window shows it
//   camera-names  the cameras' names, one a line, in the camera box's order
//
// Usage: cameradocs OUTDIR
#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calc/fixednotation.h"
#include "calc/presets.h"

namespace {

namespace fs = std::filesystem;

// A count as the texts write it: in words up to ninety-nine ("eleven",
// "twenty-one"), in digits beyond.
std::string countInWords(std::size_t n) {
    constexpr std::array<std::string_view, 20> kSmall = {
        "no",      "one",     "two",       "three",    "four",     "five",    "six",
        "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
        "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
    constexpr std::array<std::string_view, 10> kTens = {"",      "",      "twenty",  "thirty", "forty",
                                                        "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (n < kSmall.size()) return std::string(kSmall[n]);
    if (n >= 100) return std::to_string(n);
    std::string word(kTens[n / 10]);
    if (n % 10 != 0) word.append("-").append(kSmall[n % 10]);
    return word;
}

// A name as text in a tbl cell: a backslash is roff's escape character, and a
// line that starts with "." or "'" would be read as a request. A tab or a line
// break would split the row: no name may hold one.
std::string roffText(std::string_view name) {
    if (name.find_first_of("\t\n") != std::string_view::npos)
        throw std::invalid_argument("a camera name holds a tab or a line break: " + std::string(name));
    std::string text = name.starts_with('.') || name.starts_with('\'') ? "\\&" : "";
    for (char c : name) text += c == '\\' ? std::string("\\e") : std::string(1, c);
    return text;
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    f.close();
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: cameradocs OUTDIR\n";
        return 2;
    }
    try {
        const fs::path out = argv[1];
        std::string rows, names;
        for (const calc::TCamRec& camera : calc::cameras) {
            rows += roffText(camera.name) + '\t' + calc::pixelSizeText(camera.pxsizex) + '\t' +
                    std::to_string(camera.pxwidth) + " \\(mu " + std::to_string(camera.pxheight) + '\n';
            names += std::string(camera.name) + '\n';
        }
        writeFile(out / "camera-count", countInWords(calc::cameras.size()) + '\n');
        writeFile(out / "camera-rows", rows);
        writeFile(out / "camera-names", names);
    } catch (const std::exception& e) {
        std::cerr << "cameradocs: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
