/*
 * Checks, for several languages and screen sizes, that translated captions fit their boxes and do
 * not leave the screen sideways. Each case loads the canvas, switches the language, fills the
 * texts that code composes with their widest values, then walks the whole object tree and refills
 * each labelled text from its key. Misfit and OffScreen return a description of the problem or an
 * empty string, so a failed comparison prints the measured sizes next to the object's path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIModule.h"
#include "game/app/LangLabelHelper.h"
#include "game/app/LangManager.h"
#include "game/app/LangSpriteHelper.h"
#include "game/app/Managers.h"
#include "tests/game/screens/MenuWorld.h"

namespace tw::testing {
namespace {

// A caption may reach this far past its box's height: the line advance includes room under
// the glyphs that a box drawn tight around one line does not need.
constexpr float kHeightSlack = 0.3f;

// The shipped canvas with every panel, its texts measured by the shipped fonts.
class FontWorld : public MenuWorld {
  public:
    FontWorld(int width, int height) : MenuWorld(width, height) {
        engine::UIModule::Get().SetTextMetrics(nullptr, nullptr);
    }
    // The text metrics belong to the shared UIModule and outlast this world, so the fixed ones are
    // put back for the tests that follow.
    ~FontWorld() { UseFixedTextMetrics(); }

    template <typename F>
    void ForEach(F&& fn) {
        // Walks with its own stack instead of recursion. Hidden objects are visited too, since
        // nothing here asks whether an object is active, so closed panels are also checked.
        std::vector<engine::GameObject*> stack;
        for (auto& r : rt.Roots()) stack.push_back(r.get());
        while (!stack.empty()) {
            engine::GameObject* go = stack.back();
            stack.pop_back();
            fn(*go);
            for (int i = 0; i < go->ChildCount(); ++i) stack.push_back(go->GetChild(i));
        }
    }
};

std::string PathOf(const engine::GameObject& go) {
    std::string path = go.name;
    for (const engine::GameObject* p = go.Parent(); p; p = p->Parent()) path = p->name + "/" + path;
    return path;
}

// Pages of a scroll view lie outside the screen by design.
bool InScrollView(const engine::GameObject& go) {
    // The search starts at the object itself, so the scroll view's own object counts as inside.
    for (const engine::GameObject* p = &go; p; p = p->Parent())
        if (p->GetComponent<engine::ScrollRect>()) return true;
    return false;
}

// What is wrong with the caption as laid out in its box; empty when it fits.
std::string Misfit(const engine::Text& text) {
    const auto* rect = text.gameObject().GetComponent<engine::RectTransform>();
    // An object without a rectangle, or a text with nothing in it, counts as fitting.
    if (!rect || text.text.empty()) return "";
    const engine::Vector2 box = rect->Size();
    const auto lines = text.LayoutLines();
    float widest = 0;
    for (const auto& line : lines) widest = std::max(widest, line.width);
    const float height = static_cast<float>(lines.size()) * text.LineHeight();
    std::ostringstream why;
    // Width is judged first, with one unit for rounding. A wrapped text that is still too wide
    // holds a word that could not be broken, hence the different wording. For the height at font
    // size 40 the slack is 12: in a box 40 tall, one line of 46 passes and two lines, 92, do not.
    if (widest > box.x + 1)
        why << (text.wrap ? "a word " : "") << widest << " wide in a box " << box.x << " wide";
    else if (height > box.y + kHeightSlack * static_cast<float>(text.fontSize))
        why << lines.size() << " lines " << height << " tall in a box " << box.y << " tall";
    return why.str();
}

// Whether the rectangle leaves the screen sideways (pixels of slack for rounding).
std::string OffScreen(const engine::RectTransform& rect, const engine::Canvas& canvas) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal opposites, so they give the left and right edges. Height is not
    // looked at.
    const float left = canvas.WorldToScreen(corners[0]).x;
    const float right = canvas.WorldToScreen(corners[2]).x;
    const float width = static_cast<float>(engine::Screen::width());
    if (left >= -1 && right <= width + 1) return "";
    std::ostringstream why;
    why << "spans x " << left << " to " << right << " on a screen " << width << " wide";
    return why.str();
}

struct Layout {
    const char* lang;
    int width, height;
};

std::string LayoutName(const Layout& l) {
    std::string name =
        std::string(l.lang) + "_" + std::to_string(l.width) + "x" + std::to_string(l.height);
    // GoogleTest allows only letters, digits and underscores in these names, so pt-br at 1080 by
    // 1920 becomes pt_br_1080x1920.
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

class CaptionFitTest : public ::testing::TestWithParam<Layout> {};

// Every translated caption of every panel, and the texts the screens build from the table.
TEST_P(CaptionFitTest, EveryCaptionFitsItsBoxAndTheScreen) {
    const Layout layout = GetParam();
    FontWorld w(layout.width, layout.height);
    LangManager* lm = Managers::Lang();
    ASSERT_NE(lm, nullptr);
    // Has to come before the lookups below, which read the table of the current language.
    lm->ChangeLang(layout.lang);
    auto* canvas = w.Find("Canvas")->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);

    // Texts filled in code: the object, the key, and the widest value the code appends.
    struct Built {
        const char* path;
        const char* key;
        const char* tail;
    };
    const Built built[] = {
        {"MainMenuPanel/ChallengeButton/Caption", "main_6", ""},
        {"UILevel/LevelText", "main_4", " 999"},
        {"SucceedMenuPanel/ScoreImage/PanelImage/LevelText", "complete_2", " 999"},
        {"DefeatedMenuPanel/ScoreBGImage/BestScoreText", "fail_1", " 99999"},
        {"DefeatedMenuPanel/ScoreBGImage/LevelPlate/Text", "main_4", " 999"},
    };
    for (const Built& b : built) {
        engine::GameObject* go = w.Panel(b.path);
        ASSERT_NE(go, nullptr) << b.path;
        auto* text = go->GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr) << b.path;
        // The longest number is added to the translation, so shorter levels and scores need no
        // check of their own.
        text->text = lm->GetTranslation(b.key) + b.tail;
        EXPECT_EQ(Misfit(*text), "")
            << layout.lang << " " << b.path << ": \"" << text->text << "\"";
    }

    int captions = 0;
    w.ForEach([&](engine::GameObject& go) {
        if (auto* helper = go.GetComponent<LangLabelHelper>()) {
            auto* text = go.GetComponent<engine::Text>();
            // Leaves the lambda for this object only; the walk goes on with the next one.
            if (!text) return;
            text->text = lm->GetTranslation(helper->key);
            ++captions;
            EXPECT_EQ(Misfit(*text), "")
                << layout.lang << " " << PathOf(go) << ": \"" << text->text << "\"";
        }
        // Translated pictures have no text to measure, but they must stay on the screen like the
        // captions.
        const bool lettering = go.GetComponent<LangSpriteHelper>() != nullptr;
        if ((go.GetComponent<LangLabelHelper>() || lettering) && !InScrollView(go)) {
            if (auto* rect = go.GetComponent<engine::RectTransform>()) {
                EXPECT_EQ(OffScreen(*rect, *canvas), "")
                    << layout.lang << " " << layout.width << "x" << layout.height << " "
                    << PathOf(go);
            }
        }
    });
    // Guards against an empty pass: with no captions found, none of the checks above would run.
    EXPECT_GT(captions, 50) << "the canvas lost its panels";
}

// The screens differ in shape as well as size: 1536 by 2048 is wider for its height than the
// others. The size is part of each name because en and pt-br appear twice and test names must be
// unique.
INSTANTIATE_TEST_SUITE_P(Languages, CaptionFitTest,
                         ::testing::Values(Layout{"en", 1080, 1920}, Layout{"cn", 1080, 1920},
                                           Layout{"jp", 1080, 1920}, Layout{"pt-br", 1080, 1920},
                                           Layout{"pt-br", 1536, 2048}, Layout{"en", 720, 1280}),
                         [](const auto& p) { return LayoutName(p.param); });

}  // namespace
}  // namespace tw::testing
