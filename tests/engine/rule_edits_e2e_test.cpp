// Rule edits: what each does to config.txt and to the windows.
#include "engine/eligibility.h"
#include "engine/rule_edits.h"
#include "rules/pattern.h"
#include "rules/settings_format.h"
#include "tests/engine/engine_fixture.h"
#include "tests/rules/rule_fixtures.h"

#include <random>

namespace tovalin::test {
namespace {

// Each test writes config.txt, loads it, makes edits through the engine, and then checks the file
// text, the loaded rules and the real windows. An edit acts on the windows itself, so no applyAll
// is needed after it.
class RuleEdits : public EngineTest {
protected:
    // The rule lines of the file, without header and master switch.
    std::string ruleLines() {
        const std::string text = config();
        const size_t start = text.find("\n@enabled=");
        return start == std::string::npos ? text : text.substr(text.find('\n', start) + 1);
    }
    // Brings only the rule set up to date with the file. Tests that need the windows pinned before
    // the first edit call applyAll as well.
    void load() { reloadRuleSet(engine); }
    // A title alone: no rule here names a program.
    RuleTarget target(const wchar_t* suffix) { return RuleTarget(title(suffix)); }
    // True when some rule gives the target this feature, be it the window's own rule or a broader
    // one.
    bool has(const RuleTarget& t, Feature feature) {
        return ruleFor(engine, t, feature) != nullptr;
    }
    POINT topLeft(size_t i) { return POINT{rect(i).left, rect(i).top}; }
};

// A line holding just a title means always on top, so the first toggle writes no flag. The second
// leaves the rule with nothing to hold, and the line is deleted.
TEST_F(RuleEdits, ToggleTopmostAddsAWholeTitleRuleAndRemovesItAgain) {
    writeConfig("");
    open({{title(L"toggle"), 10, 10, 200, 100}});
    load();
    EXPECT_EQ(toggleTopmost(engine, target(L"toggle")), EditOutcome::Saved);
    EXPECT_EQ(ruleLines(), titleUtf8("toggle") + "\n");
    EXPECT_TRUE(topmost(0));
    EXPECT_EQ(toggleTopmost(engine, target(L"toggle")), EditOutcome::Saved);
    EXPECT_EQ(ruleLines(), "") << "nothing else was registered, so the rule goes";
    EXPECT_FALSE(topmost(0));
}

// A rule that also holds a size, a region or a position must survive losing its pin. It gets
// @notop right after the title, since the line would otherwise still mean always on top.
TEST_F(RuleEdits, ToggleTopmostOffKeepsARuleThatHoldsMore) {
    writeConfig(titleUtf8("sized") + "\t300\t200\n" + titleUtf8("region") +
                "\t0\t0\t0\t0\t1280\t720\n" + titleUtf8("init") + "\t@init\t5\t5\n");
    open({{title(L"sized"), 10, 10, 200, 100}, {title(L"region"), 20, 20, 200, 100}});
    load();
    applyAll(engine);
    ASSERT_TRUE(topmost(0) && topmost(1));
    EXPECT_EQ(toggleTopmost(engine, target(L"sized")), EditOutcome::Saved);
    EXPECT_FALSE(topmost(0)) << "released at once";
    EXPECT_TRUE(topmost(1)) << "other rules' windows stay on top";
    EXPECT_EQ(toggleTopmost(engine, target(L"region")), EditOutcome::Saved);
    // No window with this title is open; the edit works on the rules and is saved all the same.
    EXPECT_EQ(toggleTopmost(engine, target(L"init")), EditOutcome::Saved);
    EXPECT_EQ(ruleLines(), titleUtf8("sized") + "\t@notop\t300\t200\n" + titleUtf8("region") +
                               "\t@notop\t0\t0\t0\t0\t1280\t720\n" + titleUtf8("init") +
                               "\t@notop\t@init\t5\t5\n");
    EXPECT_EQ(toggleTopmost(engine, target(L"sized")), EditOutcome::Saved);
    EXPECT_TRUE(topmost(0)) << "switched back on";
}

// The steps build on each other: each one starts from the rectangle and the rule that the one
// before it left behind.
TEST_F(RuleEdits, SetAndClearEachFeature) {
    writeConfig("");
    open({{title(L"w"), 300, 200, 200, 100}});
    load();
    const RuleTarget t = target(L"w");

    // The height 10000 is stored as 8192, the upper limit, and the width 0 stays 0. The new rule
    // carries @notop because setting a size must not pin the window.
    EXPECT_EQ(setMinimumSize(engine, t, 0, 10000), EditOutcome::Saved);
    EXPECT_EQ(ruleLines(), titleUtf8("w") + "\t@notop\t0\t8192\n");
    EXPECT_EQ(clearMinimumSize(engine, t), EditOutcome::Saved);
    EXPECT_EQ(ruleLines(), "") << "emptied rules are deleted";

    // The top left corner stays put: 200 x 100 at (300, 200) shrinks to 150 x 80, so the right
    // edge becomes 450 and the bottom 280.
    EXPECT_EQ(setMaximumSize(engine, t, 150, 80), EditOutcome::Saved);
    EXPECT_EQ(rect(0), (RECT{300, 200, 450, 280})) << rectText(rect(0));
    EXPECT_TRUE(has(t, Feature::MaximumSize));

    // The window reaches 50 past the region's right edge and 30 past its bottom. It is shifted
    // from (300, 200) to (250, 170) and keeps its size.
    ASSERT_EQ(setMoveRegion(engine, t, RECT{0, 0, 400, 250}), EditOutcome::Saved);
    EXPECT_EQ(rect(0), (RECT{250, 170, 400, 250})) << rectText(rect(0));
    // Left and right are both 10, so the width is zero. The refused call leaves the earlier region
    // in place.
    EXPECT_EQ(setMoveRegion(engine, t, RECT{10, 10, 10, 500}), EditOutcome::Unchanged)
        << "an empty region is refused";
    EXPECT_TRUE(has(t, Feature::MoveRegion));

    // The position is the corner the region step produced, (250, 170). In the saved line the unset
    // minimum still takes two zeros, because the four region numbers are read after it.
    ASSERT_EQ(setInitialPosition(engine, t, topLeft(0)), EditOutcome::Saved);
    EXPECT_EQ(ruleLines(),
              titleUtf8("w") + "\t@notop\t0\t0\t0\t0\t400\t250\t@max\t150\t80\t@init\t250\t170\n");
    EXPECT_TRUE(has(t, Feature::InitialPosition));
    EXPECT_FALSE(has(t, Feature::AlwaysOnTop));

    // The first two calls leave a rule that still holds something; the third empties it, and the
    // line goes.
    EXPECT_EQ(clearMaximumSize(engine, t), EditOutcome::Saved);
    EXPECT_EQ(clearMoveRegion(engine, t), EditOutcome::Saved);
    EXPECT_EQ(clearInitialPosition(engine, t), EditOutcome::Saved);
    EXPECT_EQ(ruleLines(), "");
    EXPECT_FALSE(has(t, Feature::InitialPosition));
}

// A registration changes only the window's own rule, so no other window's
// features change; a removal takes the feature from the rule that gives it.
TEST_F(RuleEdits, RegistrationsGoToTheWindowsOwnRuleRemovalsToTheRuleThatGivesIt) {
    // The order of these lines fixes the indexes used below: the broad title rule is 0, the
    // program's rule is 1.
    writeConfig(narrowTag() + "\t@notop\t@max\t900\t900\n" +    // every window of the test
                "*\t@notop\t@init\t5\t5\t@exe\ttestwin.exe\n"); // every window of testwin.exe
    open({{title(L"a"), 300, 200, 200, 100}, {title(L"b"), 320, 220, 200, 100}});
    TestWindows other = openTestWindows({{title(L"c"), 340, 240, 200, 100}}, kOtherTestProgram);
    ASSERT_EQ(other.windows.size(), 1u);
    load();
    // Unlike target(), these are built from the window itself and so carry its program, which lets
    // rules with @exe apply to a and b but not to c.
    const RuleTarget a = windowTarget(engine, windows[0], title(L"a"));
    const RuleTarget b = windowTarget(engine, windows[1], title(L"b"));
    const RuleTarget c = windowTarget(engine, other[0], title(L"c"));
    EXPECT_TRUE(has(a, Feature::InitialPosition));
    EXPECT_TRUE(has(a, Feature::MaximumSize)) << "the program's rule holds no maximum";
    EXPECT_FALSE(has(c, Feature::InitialPosition));
    const std::string broad = narrowTag() + "\t@notop\t@max\t900\t900\n";

    // No rule of the program gives a minimum, so a title rule without @exe is enough. The edit
    // also places both windows at (5, 5) by the program's rule: a grows to 250 x 150 and ends at
    // (255, 155), b stays 200 x 100.
    EXPECT_EQ(setMinimumSize(engine, a, 250, 150), EditOutcome::Saved);
    EXPECT_EQ(ruleLines(), broad + "*\t@notop\t@init\t5\t5\t@exe\ttestwin.exe\n" + titleUtf8("a") +
                               "\t@notop\t250\t150\n");
    EXPECT_EQ(rect(0), (RECT{5, 5, 255, 155})) << rectText(rect(0));
    EXPECT_EQ(rect(1), (RECT{5, 5, 205, 105})) << "b keeps its size: " << rectText(rect(1));

    // The program's rule holds the initial position: a's own rule names the
    // program too, or it would not count.
    EXPECT_EQ(setInitialPosition(engine, a, POINT{400, 300}), EditOutcome::Saved);
    // The same title now has two lines. The one with the minimum is left as it was, and the
    // position goes to a second one that names the program.
    const std::string aPlaced = titleUtf8("a") + "\t@notop\t@init\t400\t300\t@exe\ttestwin.exe\n";
    EXPECT_EQ(ruleLines(), broad + "*\t@notop\t@init\t5\t5\t@exe\ttestwin.exe\n" + titleUtf8("a") +
                               "\t@notop\t250\t150\n" + aPlaced);
    // With the rules now broad, program, a's minimum and a's position, b falls back to index 1
    // while a takes its position from index 3.
    EXPECT_EQ(givingRuleIndex(engine.ruleSet, b, Feature::InitialPosition), 1);
    EXPECT_EQ(givingRuleIndex(engine.ruleSet, a, Feature::InitialPosition), 3);

    // Removed where it comes from: the program's rule, emptied, goes; a keeps its own.
    EXPECT_EQ(clearInitialPosition(engine, b), EditOutcome::Saved);
    EXPECT_EQ(ruleLines(), broad + titleUtf8("a") + "\t@notop\t250\t150\n" + aPlaced);
    EXPECT_FALSE(has(b, Feature::InitialPosition));
    EXPECT_TRUE(has(a, Feature::InitialPosition));

    // b has no rule of its own at this point, so the toggle adds one; the second toggle empties
    // and removes it, as the file check further down confirms.
    EXPECT_EQ(toggleTopmost(engine, b), EditOutcome::Saved);
    EXPECT_TRUE(topmost(1));
    EXPECT_FALSE(topmost(0)) << "a pin for b pins only b";
    EXPECT_FALSE(windowState(other[0]).topmost);
    EXPECT_EQ(toggleTopmost(engine, b), EditOutcome::Saved);
    EXPECT_FALSE(topmost(1));

    // The maximum comes from the broad rule, for every window it matches.
    EXPECT_TRUE(has(c, Feature::MaximumSize));
    // The target is made from the rule itself, not from a window, so the edit reaches the broad
    // rule directly. It held only the maximum, so its line goes and c loses the maximum too.
    EXPECT_EQ(clearMaximumSize(engine, ruleItemTarget(engine.ruleSet.rules[0], 0)),
              EditOutcome::Saved);
    EXPECT_EQ(ruleLines(), titleUtf8("a") + "\t@notop\t250\t150\n" + aPlaced);
    EXPECT_FALSE(has(c, Feature::MaximumSize));
}

// A whole program is the pattern * together with @exe. The calc.exe rule has the same pattern and
// comes first, so a lookup by pattern alone would change the wrong rule.
TEST_F(RuleEdits, AWholeProgramHasOneRule) {
    writeConfig("*\t@notop\t@exe\tcalc.exe\n" + titleUtf8("w") + "\t@notop\t@max\t900\t900\n");
    open({{title(L"w"), 300, 200, 200, 100}});
    load();
    EXPECT_EQ(setMinimumSize(engine, wholeProgramTarget(L"testwin.exe"), 260, 160),
              EditOutcome::Saved);
    EXPECT_EQ(rect(0).right - rect(0).left, 260);
    // Updated, not added again, whatever the case of the name.
    EXPECT_EQ(setMinimumSize(engine, wholeProgramTarget(L"TestWin.exe"), 270, 170),
              EditOutcome::Saved);
    EXPECT_EQ(toggleTopmost(engine, wholeProgramTarget(L"testwin.exe")), EditOutcome::Saved);
    EXPECT_EQ(ruleLines(), "*\t@notop\t@exe\tcalc.exe\n" + titleUtf8("w") +
                               "\t@notop\t@max\t900\t900\n*\t270\t170\t@exe\ttestwin.exe\n");
    // The title rule for w still says @notop, yet the window is on top: the program's rule gives
    // the pin.
    EXPECT_TRUE(topmost(0));
    // The rule still holds the pin after this, so it stays; only the toggle that follows empties
    // it.
    EXPECT_EQ(clearMinimumSize(engine, wholeProgramTarget(L"testwin.exe")), EditOutcome::Saved);
    EXPECT_EQ(toggleTopmost(engine, wholeProgramTarget(L"testwin.exe")), EditOutcome::Saved);
    EXPECT_EQ(ruleLines(),
              "*\t@notop\t@exe\tcalc.exe\n" + titleUtf8("w") + "\t@notop\t@max\t900\t900\n")
        << "emptied, the program's rule goes";
    EXPECT_FALSE(topmost(0));
}

TEST_F(RuleEdits, ClearingAMissingFeatureWritesNothing) {
    const std::string file =
        "# a hand comment that any save would drop\n" + titleUtf8("x") + "\t300\t200\n";
    writeConfig(file);
    load();
    EXPECT_EQ(clearMaximumSize(engine, target(L"x")), EditOutcome::Unchanged);
    EXPECT_EQ(clearMoveRegion(engine, target(L"x")), EditOutcome::Unchanged);
    EXPECT_EQ(clearInitialPosition(engine, target(L"x")), EditOutcome::Unchanged);
    EXPECT_EQ(clearMinimumSize(engine, target(L"no such window")), EditOutcome::Unchanged);
    // The whole text is compared. Had one of the calls rewritten the file with the same rules, the
    // missing comment line would show it.
    EXPECT_EQ(config(), file);
}

TEST_F(RuleEdits, DeletingAnEmptiedRuleShiftsTheLaterRulesUp) {
    writeConfig(titleUtf8("a") + "\t@notop\t0\t0\t0\t0\t1280\t720\n" + titleUtf8("b") + "\n" +
                titleUtf8("c") + "\n");
    open({{title(L"b"), 10, 10, 200, 100}, {title(L"c"), 20, 20, 200, 100}});
    load();
    applyAll(engine);
    ASSERT_TRUE(waitForStacking({windows[0], windows[1]}))
        << stackingText({windows[0], windows[1]});
    EXPECT_EQ(clearMoveRegion(engine, target(L"a")), EditOutcome::Saved);
    EXPECT_EQ(ruleLines(), titleUtf8("b") + "\n" + titleUtf8("c") + "\n");
    EXPECT_TRUE(waitForStacking({windows[0], windows[1]}))
        << stackingText({windows[0], windows[1]});
}

TEST_F(RuleEdits, TheHundredRuleLimit) {
    std::string file;
    for (int i = 0; i < 100; ++i) {
        file += titleUtf8("rule") + " " + std::to_string(i) + " x\n";
    }
    writeConfig(file);
    open({{title(L"rule 7 x"), 10, 10, 200, 100}});
    load();
    ASSERT_EQ(engine.ruleSet.rules.size(), 100u);
    EXPECT_EQ(setMinimumSize(engine, target(L"rule 7 x"), 300, 200), EditOutcome::Saved);
    EXPECT_EQ(rect(0), (RECT{10, 10, 310, 210})) << "a matched rule is still updated";
    // Each of these edits would need a rule number 101 and is refused without saving. Loading
    // again afterwards shows that the file still holds exactly 100.
    EXPECT_EQ(setMoveRegion(engine, target(L"unmatched"), RECT{0, 0, 10, 10}),
              EditOutcome::Unchanged);
    EXPECT_EQ(setMinimumSize(engine, target(L"unmatched"), 300, 200), EditOutcome::Unchanged);
    EXPECT_EQ(toggleTopmost(engine, target(L"unmatched")), EditOutcome::Unchanged);
    EXPECT_EQ(setInitialPosition(engine, target(L"unmatched"), POINT{10, 10}),
              EditOutcome::Unchanged);
    load();
    EXPECT_EQ(engine.ruleSet.rules.size(), 100u);
}

TEST_F(RuleEdits, LongTitlesBecome512UnitPatterns) {
    writeConfig("");
    load();
    // The tag and 600 more characters exceed the limit, so the stored pattern is cut to 512 units.
    // The load before the check makes sure the length is that of the rule in the file.
    EXPECT_EQ(toggleTopmost(engine, RuleTarget(tag + std::wstring(600, L'x'))), EditOutcome::Saved);
    load();
    ASSERT_EQ(engine.ruleSet.rules.size(), 1u);
    EXPECT_EQ(engine.ruleSet.rules[0].pattern.size(), 512u);
}

TEST_F(RuleEdits, AFailedSaveFailsRegionAndPositionAndChangesNothing) {
    writeConfig("");
    open({{title(L"nosave"), 10, 10, 200, 100}});
    load();
    // With no path to write to, every save fails from here on, while the rules loaded so far stay
    // in memory.
    engine.settingsPath.clear();
    EXPECT_EQ(setMoveRegion(engine, target(L"nosave"), RECT{0, 0, 500, 500}),
              EditOutcome::NotSaved);
    EXPECT_EQ(setInitialPosition(engine, target(L"nosave"), topLeft(0)), EditOutcome::NotSaved);
    EXPECT_EQ(setMinimumSize(engine, target(L"nosave"), 600, 400), EditOutcome::NotSaved);
    EXPECT_TRUE(engine.ruleSet.rules.empty()) << "the pass reloads: the unsaved change is gone";
    // Only the minimum of 600 x 400 could have changed this rectangle: the window already lies
    // inside the region and at the given position.
    EXPECT_EQ(rect(0), (RECT{10, 10, 210, 110}));
}

// Titles that the file cannot hold as they are. Each is registered for every
// feature through the rule edits, alone and all together; after the save and
// the reload, the title's best rule is the one just stored.
class RuleEditTitles : public RuleEdits {
protected:
    // Checks the rule as it comes back from the file. There must be exactly one, since a line
    // break in the title could otherwise split it, and it must still match the title it was made
    // from.
    void expectStored(const std::wstring& t, const Rule& expected, const char* step) {
        load();
        ASSERT_EQ(engine.ruleSet.rules.size(), 1u)
            << step << " " << testing::PrintToString(t) << "\n"
            << config();
        const Rule* best = bestRule(engine.ruleSet, t);
        ASSERT_NE(best, nullptr) << step << " " << testing::PrintToString(t) << "\n" << config();
        Rule same = *best;
        // The stored pattern may differ from the title where the format cannot hold a character,
        // so it is taken out of the comparison. That it matches is already shown by bestRule
        // finding it.
        same.pattern = expected.pattern;
        EXPECT_EQ(same, expected) << step << " " << testing::PrintToString(t) << "\n" << config();
    }
    // Keeps an expected rule in step with the edits: after each one the same field is set here and
    // the whole rule compared, so an edit that damages an earlier field fails at once.
    void registerEveryFeature(const std::wstring& t) {
        const RuleTarget target(t);
        // The negative left edge checks that a minus sign survives the save and the reload.
        const RECT region{-10, 0, 1280, 720};
        Rule rule{.topmost = true};
        writeConfig("");
        load();
        EXPECT_EQ(toggleTopmost(engine, target), EditOutcome::Saved);
        expectStored(t, rule, "always on top");
        EXPECT_EQ(setMinimumSize(engine, target, 300, 200), EditOutcome::Saved);
        rule.minWidth = 300, rule.minHeight = 200;
        expectStored(t, rule, "+ minimum size");
        EXPECT_EQ(setMaximumSize(engine, target, 900, 700), EditOutcome::Saved);
        rule.maxWidth = 900, rule.maxHeight = 700;
        expectStored(t, rule, "+ maximum size");
        ASSERT_EQ(setMoveRegion(engine, target, region), EditOutcome::Saved);
        rule.moveRegion = region;
        expectStored(t, rule, "+ move region");
        ASSERT_EQ(setInitialPosition(engine, target, POINT{40, 30}), EditOutcome::Saved);
        rule.initialPosition = POINT{40, 30}, rule.hasInitialPosition = true;
        expectStored(t, rule, "+ initial position");
        EXPECT_EQ(toggleTopmost(engine, target), EditOutcome::Saved);
        rule.topmost = false;
        expectStored(t, rule, "- always on top");

        // Starts from an empty file each time, so the edit has to create the rule itself. The
        // outcomes are dropped because expectStored fails anyway when no rule was saved.
        const auto alone = [&](const char* step, const std::function<void()>& run,
                               const Rule& expected) {
            writeConfig("");
            load();
            run();
            expectStored(t, expected, step);
        };
        alone(
            "minimum size alone", [&] { (void)setMinimumSize(engine, target, 300, 200); },
            Rule{.topmost = false, .minWidth = 300, .minHeight = 200});
        alone(
            "maximum size alone", [&] { (void)setMaximumSize(engine, target, 900, 700); },
            Rule{.topmost = false, .maxWidth = 900, .maxHeight = 700});
        alone(
            "move region alone", [&] { (void)setMoveRegion(engine, target, region); },
            Rule{.topmost = false, .moveRegion = region});
        alone(
            "initial position alone",
            [&] {
                (void)setInitialPosition(engine, target, POINT{40, 30});
            },
            Rule{.topmost = false, .initialPosition = {40, 30}, .hasInitialPosition = true});
    }
    // The test's tag in the middle keeps every rule away from other windows.
    std::wstring tagged(std::wstring_view front, std::wstring_view back) {
        return std::wstring(front) + tag + L"|" + std::wstring(back);
    }

public:
    // Public because registerGeneratedTitles is a free function and cannot reach the protected
    // members.
    void registerTitle(std::wstring_view front, std::wstring_view back) {
        registerEveryFeature(tagged(front, back));
    }
};

// Each pair puts text with a meaning in the format around the tag. Written as it is, "Foo ", the
// tag and "\n@enabled=0" would become a rule line and a second line that turns the master switch
// off; " 1280 720 " at the end would read as a size.
TEST_F(RuleEditTitles, TitlesTheFormatCannotHoldAsTheyAre) {
    const std::pair<const wchar_t*, const wchar_t*> titles[] = {
        {L"A\t", L"B"},
        {L"A\t", L"\t800\t600"},
        {L"Foo ", L"\n@enabled=0"},
        {L"Foo ", L"\r\nBar"},
        {L"Video ", L" 1280 720 "},
        {L"@enabled=0 ", L""},
        {L"@enabled=", L""},
        {L"Build ", L" @notop x"},
        {L"@notop ", L""},
        {L"What? ", L" "},
        {L"  ", L"  "},
        {L"# ", L"not a comment"},
        {L"Array[*] ", L""},
        {L"[?] ", L" [[] x"},
        {L"50% * 2 = ? ", L"\t10\t10"},
    };
    // A failed assertion leaves only the helper it is in, so the remaining titles are still tried.
    for (const auto& [front, back] : titles) {
        registerEveryFeature(tagged(front, back));
    }
}

// Two hundred drawn titles, in four tests of fifty (each well inside the time
// one test may run): every part draws the whole sequence and registers its own.
void registerGeneratedTitles(RuleEditTitles& test, int part) {
    const wchar_t* const units[] = {L"\t",   L"\r", L"\n",     L" ",         L"  ", L"0", L"7",
                                    L"1280", L"@",  L"@notop", L"@enabled=", L"#",  L"*", L"?",
                                    L"[",    L"]",  L"MAX",    L"@max",      L"x"};
    // The fixed seed gives every part and every run the same titles. The raw values are reduced
    // with %, because the standard library distributions may differ between implementations.
    std::mt19937 random(1313);
    const auto draw = [&] {
        std::wstring text;
        // Zero to four units, so either side of the title can be empty.
        for (size_t n = random() % 5; n > 0; --n) {
            text += units[random() % std::size(units)];
        }
        return text;
    };
    for (int i = 0; i < 200; ++i) {
        // Two statements fix the order of the draws. As arguments of one call they could be
        // evaluated in either order, giving other titles.
        const std::wstring front = draw();
        const std::wstring back = draw();
        // Titles outside the part are drawn but not registered; skipping the draw would shift the
        // sequence. Part 1, for example, registers titles 50 to 99.
        if (i / 50 == part) {
            test.registerTitle(front, back);
            // A fatal failure only returns from the helper that met it, so the loop has to ask for
            // it to stop at the first bad title.
            if (testing::Test::HasFatalFailure()) {
                return;
            }
        }
    }
}

TEST_F(RuleEditTitles, GeneratedTitlesFirstFifty) {
    registerGeneratedTitles(*this, 0);
}

TEST_F(RuleEditTitles, GeneratedTitlesSecondFifty) {
    registerGeneratedTitles(*this, 1);
}

TEST_F(RuleEditTitles, GeneratedTitlesThirdFifty) {
    registerGeneratedTitles(*this, 2);
}

TEST_F(RuleEditTitles, GeneratedTitlesLastFifty) {
    registerGeneratedTitles(*this, 3);
}

TEST_F(RuleEdits, MasterSwitch) {
    writeConfig(titleUtf8("m") + "\n");
    open({{title(L"m"), 10, 10, 200, 100}});
    load();
    applyAll(engine);
    ASSERT_TRUE(topmost(0));
    const std::string before = config();
    // Switching off keeps the rules in the file and releases the windows at once; switching on
    // pins them again without a call to applyAll.
    EXPECT_EQ(toggleMasterSwitch(engine), EditOutcome::Saved);
    EXPECT_NE(config().find("@enabled=0\n"), std::string::npos);
    EXPECT_FALSE(topmost(0));
    EXPECT_EQ(toggleMasterSwitch(engine), EditOutcome::Saved);
    EXPECT_TRUE(topmost(0));
    EXPECT_EQ(readFileBytes(engine.settingsPath), before)
        << "the switch line added above the rules goes again when the switch is back on";
}

// The pass reads config.txt again only when it may have changed.
TEST_F(RuleEdits, TheFileIsReadAgainOnlyWhenItMayHaveChanged) {
    // Reloads and returns the first pattern, which tells the file versions apart. It is empty when
    // there are no rules.
    const auto pattern = [&] {
        load();
        return engine.ruleSet.rules.empty() ? std::wstring() : engine.ruleSet.rules[0].pattern;
    };
    // Sets only the last write time. The tests call it after a write, since writing the file would
    // move the time forward again.
    const auto setLastWrite = [&](const FILETIME& time) {
        HANDLE file =
            CreateFileW(engine.settingsPath.c_str(), FILE_WRITE_ATTRIBUTES,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
        CloseHandle(file);
    };
    writeConfig("A 10 20\n");
    EXPECT_EQ(pattern(), L"A");
    // Two writes of one size within one timestamp tick are both seen.
    writeConfig("B 10 20\n");
    EXPECT_EQ(pattern(), L"B");
    // An hour old: settled, read once and then kept while nothing changes.
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // File times count units of 100 ns, so an hour is 3600 times 10,000,000. Joining the two
    // halves into 64 bits lets the subtraction borrow across them.
    ULARGE_INTEGER old{{now.dwLowDateTime, now.dwHighDateTime}};
    old.QuadPart -= 3600ull * 10'000'000;
    const FILETIME hourAgo{old.LowPart, old.HighPart};
    setLastWrite(hourAgo);
    // This read is needed for the next step: it makes the engine remember the file with the
    // hour-old time.
    EXPECT_EQ(pattern(), L"B");
    writeConfig("C 10 20\n"); // in place, same size, and the time put back:
    setLastWrite(hourAgo);    // nothing tells it from the last read
    EXPECT_EQ(pattern(), L"B");
    // One byte longer than before, so the size gives the change away although the time is the
    // same.
    writeConfig("C 10 200\n"); // another size
    setLastWrite(hourAgo);
    EXPECT_EQ(pattern(), L"C");
    // Another file of the same size and time in its place (an editor's save).
    ASSERT_TRUE(writeFileBytes(engine.settingsPath + L".new", "D 10 200\n"));
    ASSERT_TRUE(MoveFileExW((engine.settingsPath + L".new").c_str(), engine.settingsPath.c_str(),
                            MOVEFILE_REPLACE_EXISTING));
    // Size and time now equal those of the last read; what is left to tell is that a different
    // file lies at the path.
    setLastWrite(hourAgo);
    EXPECT_EQ(pattern(), L"D");
    // Gone: no rules.
    DeleteFileW(engine.settingsPath.c_str());
    // A missing file must empty the rule set instead of keeping the rules read last.
    EXPECT_EQ(pattern(), L"");
}

} // namespace
} // namespace tovalin::test
