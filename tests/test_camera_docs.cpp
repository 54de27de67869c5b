// The camera tables of the README and the man page against the program's own:
// the same cameras in the same order, with the pixel-size texts the window
// shows. The README's is written by hand, a camera's values once more, and
// gives cameras with the same values one row; the man page's is made from the
// table by the build (packaging/cameradocs), and so is the count in a word in
// the package's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "calc/fixednotation.h"
#include "calc/presets.h"

namespace {

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in.is_open()) << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// "name pixel width x height", a camera a line, in the camera box's order.
std::vector<std::string> programCameras() {
    std::vector<std::string> cameras;
    for (const calc::TCamRec& c : calc::cameras)
        cameras.push_back(std::string(c.name) + " " + calc::pixelSizeText(c.pxsizex) + " " +
                          std::to_string(c.pxwidth) + " x " + std::to_string(c.pxheight));
    return cameras;
}

} // namespace

TEST(CameraDocs, ReadmeListsTheProgramsCameras) {
    const std::vector<std::string> lines = linesOf(CORVANTILE_SOURCE_DIR "/README.md");
    auto row = std::ranges::find(lines, "| camera | pixel | sensor |");
    ASSERT_NE(lines.end(), row) << "no camera table in the README";
    std::vector<std::string> listed;
    for (row += 2; row != lines.end() && row->starts_with('|'); ++row) {
        const std::vector<std::string> cells = split(row->substr(1, row->size() - 2), "|");
        ASSERT_EQ(3u, cells.size()) << *row;
        const std::vector<std::string> sides = split(trimmed(cells[2]), " × ");
        ASSERT_EQ(2u, sides.size()) << *row;
        for (const std::string& name : split(trimmed(cells[0]), ", "))
            listed.push_back(name + " " + trimmed(cells[1]) + " " + sides[0] + " x " + sides[1]);
    }
    EXPECT_EQ(programCameras(), listed);
}

TEST(CameraDocs, ManPageListsTheProgramsCameras) {
    const std::vector<std::string> lines = linesOf(CORVANTILE_BINARY_DIR "/packaging/corvantile.1");
    auto row = std::ranges::find_if(lines, [](const std::string& line) { return line.starts_with("Camera\t"); });
    ASSERT_NE(lines.end(), row) << "no camera table in the man page";
    std::vector<std::string> listed;
    for (++row; row != lines.end() && *row != ".TE"; ++row) {
        const std::vector<std::string> cells = split(*row, "\t");
        ASSERT_EQ(3u, cells.size()) << *row;
        const std::vector<std::string> sides = split(cells[2], " \\(mu ");
        ASSERT_EQ(2u, sides.size()) << *row;
        listed.push_back(cells[0] + " " + cells[1] + " " + sides[0] + " x " + sides[1]);
    }
    EXPECT_EQ(programCameras(), listed);
}

// The package's description and the AppStream metadata say how many cameras
// the program knows, in a word: the table's count.
TEST(CameraDocs, DescriptionsCountTheProgramsCameras) {
    const char* const words[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                                 "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen"};
    ASSERT_LT(calc::cameras.size(), std::size(words));
    const std::string phrase = std::string(words[calc::cameras.size()]) + " camera presets";
    for (const char* file : {"/packaging/description", "/packaging/io.github.corvantile.Corvantile.metainfo.xml"}) {
        std::string text;
        for (const std::string& line : linesOf(std::string(CORVANTILE_BINARY_DIR) + file)) text += line + " ";
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_NE(std::string::npos, text.find(phrase)) << file << " does not speak of " << phrase;
    }
}
