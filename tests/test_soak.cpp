// Long random use of the real window with real key and pointer events, checked
// against a small model of what each action must do.
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calc/errors.h"
#include "calc/numentry.h"
#include "calc/fixednotation.h"
#include "calc/presets.h"
#include "calc/resulttexts.h"
#include "calc/scalestate.h"
#include "tests/support/extended_values.h"
#include "tests/support/window_fixture.h"

namespace {

// The build's count (tests/CMakeLists.txt), or the environment's SOAK_ACTIONS.
std::size_t actionCount() {
    const char* value = std::getenv("SOAK_ACTIONS");
    return value ? std::strtoul(value, nullptr, 10) : SOAK_ACTIONS;
}

std::uint32_t seed() {
    const char* value = std::getenv("SOAK_SEED");
    return value ? static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10)) : 20240611u;
}

// What the window must hold after each action: the calculation state, the
// four input texts, the text each value came from and which edits are marked,
// the chosen camera, the shown scale with its own tooltip and the diagonal's,
// and the error boxes seen.
struct Model {
    calc::ScaleState state;
    // Pixel size, focal length, width, height: the start texts.
    std::string texts[4] = {calc::kStartTexts.pxsize, calc::kStartTexts.focallength, calc::kStartTexts.pxwidth,
                            calc::kStartTexts.pxheight};
    std::string accepted[4] = {texts[0], texts[1], texts[2], texts[3]};
    bool marked[4] = {};
    int camera = 0;
    std::string scaleText, fieldOfView, scaleDetails;  // calculated at start, as the window does
    std::size_t boxes = 0;

    Model() {
        state.setStartValues();
        calculate();
    }

    // One change notification of edit i with its new text: an empty text stores
    // nothing, anything else converts or raises an error box. Until a text
    // converts, the edit is marked.
    void changed(int i, const std::string& text) {
        if (text == texts[i]) return;  // nothing really changed: no notification
        texts[i] = text;
        marked[i] = true;
        if (text.empty()) return;
        try {
            switch (i) {
            case 0: state.pxsize = calc::strToFloat(text); break;
            case 1: state.focallength = calc::strToFloat(text); break;
            case 2: state.pxwidth = calc::strToInt(text); break;
            case 3: state.pxheight = calc::strToInt(text); break;
            }
            accepted[i] = text;
            marked[i] = false;
        } catch (const std::exception&) {
            ++boxes;
        }
    }
    // The cursor at the end: each character is one insertion.
    void typeAtEnd(int i, const std::string& typed) {
        for (char c : typed) changed(i, texts[i] + c);
    }
    // All selected: the first character replaces the selection (deletion, then
    // insertion), the rest are insertions.
    void typeOverAll(int i, const std::string& typed) {
        changed(i, "");
        typeAtEnd(i, typed);
    }
    void pasteOverAll(int i, const std::string& pasted) {
        changed(i, "");
        changed(i, pasted);
    }
    // Deletes the last character, which pasted text may have made several bytes of UTF-8.
    void backspaceAtEnd(int i) {
        std::string text = texts[i];
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        if (!text.empty()) text.pop_back();
        if (!texts[i].empty()) changed(i, text);
    }
    // The camera's values go into the state, then each edit whose text differs
    // takes the camera's text and rereads it; the camera already chosen too.
    void pick(int index) {
        camera = index;
        const calc::TCamRec& c = calc::cameras[static_cast<std::size_t>(index)];
        state.pxsize = c.pxsizex;
        state.pxwidth = c.pxwidth;
        state.pxheight = c.pxheight;
        changed(0, calc::pixelSizeText(c.pxsizex));
        changed(2, std::to_string(c.pxwidth));
        changed(3, std::to_string(c.pxheight));
    }
    void calculate() {
        calc::ScaleState s = state;
        try {
            s.calculate();
            scaleText = calc::resultTexts(s).scale;
            fieldOfView = calc::resultTexts(s).fieldofview;
            scaleDetails = calc::resultTexts(s).scaledetails;
        } catch (const calc::OverflowError&) {
            ++boxes;
        }
    }
};

class Soak : public MainWindow {
protected:
    widgets::LabeledEdit& edit(int i) {
        widgets::LabeledEdit* edits[] = {&f->le_pxsize, &f->le_focallength, &f->le_pxwidth, &f->le_pxheight};
        return *edits[i];
    }
    void pickCamera(int index) { pickFromList(f->cb_cameras, index); }
    // Every field and text the window holds against the model.
    void expectAsModelled(const Model& m, const uitest::BoxAnswerer& answerer, const std::string& where) {
        // Bit for bit: == takes a -0 for a +0, and the scale shows "-0.0000" for one of them.
        const struct {
            const char* name;
            calc::Extended want, got;
        } reals[] = {{"pixel size", m.state.pxsize, f->pxsize},
                     {"focal length", m.state.focallength, f->focallength},
                     {"binning", m.state.binning, f->binning}};
        for (const auto& r : reals)
            EXPECT_TRUE(xt::sameBits(r.want, r.got))
                << r.name << ": " << xt::bits(r.got) << ", modelled " << xt::bits(r.want) << ", " << where;
        EXPECT_EQ(m.state.pxwidth, f->pxwidth) << where;
        EXPECT_EQ(m.state.pxheight, f->pxheight) << where;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(m.texts[i], edit(i).text()) << "edit " << i << ", " << where;
            EXPECT_EQ(m.marked[i], edit(i).marked()) << "edit " << i << ", " << where;
            const std::string tooltip = edit(i).tooltip();
            EXPECT_EQ(m.marked[i], tooltip.ends_with("\nCalculate uses " + m.accepted[i]))
                << "edit " << i << ": " << tooltip << ", " << where;
        }
        EXPECT_EQ(m.camera, f->cb_cameras.itemIndex()) << where;
        EXPECT_EQ(m.scaleText, f->le_corvantile.text()) << where;
        EXPECT_EQ(m.fieldOfView, f->l_imgdiagonal.tooltip()) << where;
        EXPECT_EQ(m.scaleDetails, f->le_corvantile.tooltip()) << where;
        EXPECT_EQ(m.boxes, answerer.seen.size()) << where;
    }
};

// Characters typed with real keys: mostly digits, so that many texts are
// numbers, and everything else the conversions must refuse or accept.
const std::string kKeys = "0123456789012345678901234567890123456789-+.,eEax$%& ";
// Pasted texts, UTF-8 included (it comes through the clipboard, not the keyboard).
const char* const kPasteBits[] = {"7.8", "560", "1e3", "-2.5E-1", "$1F", "0x1f", "%101", "&17", " 42", "4.65\t",
                                  "1e5000", "1e-5000", "7,8", "µm", "½", "ä", "NaN", "inf", "12a", "9999999999",
                                  "2147483647", "-2147483648", ".", "-", "e", "-0"};

} // namespace

TEST_F(Soak, RandomActionsDoWhatTheModelSays) {
    const std::uint32_t s = seed();
    const std::size_t count = actionCount();
    SCOPED_TRACE("seed " + std::to_string(s) + " (SOAK_SEED), " + std::to_string(count) + " actions");
    std::mt19937 random(s);
    auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };

    uitest::BoxAnswerer answerer;
    Model m;
    std::vector<std::string> log;  // the last actions, for a failure message
    for (std::size_t step = 0; step < count; ++step) {
        const int i = static_cast<int>(below(4));
        std::ostringstream what;
        switch (below(20)) {
        case 0: case 1: case 2: case 3: case 4: case 5: {
            std::string typed;
            for (std::size_t n = 1 + below(4); n > 0; --n) typed += kKeys[below(kKeys.size())];
            uitest::click(edit(i).widget());
            if (below(2)) {
                what << "type over all of edit " << i << ": \"" << typed << '"';
                uitest::pressKey("a", true);
                m.typeOverAll(i, typed);
            } else {
                what << "type at the end of edit " << i << ": \"" << typed << '"';
                uitest::pressKey("End");
                m.typeAtEnd(i, typed);
            }
            uitest::typeText(typed);
            break;
        }
        case 6: case 7: case 8: {
            uitest::click(edit(i).widget());
            const char* key = below(2) ? "BackSpace" : "Delete";
            if (below(3) == 0) {
                what << key << " over all of edit " << i;
                uitest::pressKey("a", true);
                m.changed(i, "");
            } else {
                what << key << " at the end of edit " << i;
                uitest::pressKey("End");
                if (key[0] == 'B') m.backspaceAtEnd(i);  // Delete at the end deletes nothing
            }
            uitest::pressKey(key);
            break;
        }
        case 9: case 10: case 11: {
            std::string pasted;
            for (std::size_t n = 1 + below(2); n > 0; --n) pasted += kPasteBits[below(std::size(kPasteBits))];
            what << "paste over all of edit " << i << ": \"" << pasted << '"';
            m.pasteOverAll(i, pasted);
            pasteOverAll(edit(i), pasted, [&] { return edit(i).text() == pasted; });
            break;
        }
        case 12: case 13: case 14: case 15: {
            const int index = static_cast<int>(below(calc::cameras.size()));
            what << "pick camera " << index;
            m.pick(index);
            pickCamera(index);
            break;
        }
        default:
            what << "Calculate";
            m.calculate();
            uitest::click(f->b_calculate.widget());
            break;
        }
        log.push_back(what.str());
        if (log.size() > 12) log.erase(log.begin());
        if (step % 250 == 249 || step + 1 == count) {
            std::string recent;
            for (const std::string& line : log) recent += "\n  " + line;
            expectAsModelled(m, answerer, "after action " + std::to_string(step + 1) + ", the last ones:" + recent);
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(m.boxes, 0u) << "no action raised an error box: the action mix is off";
}
