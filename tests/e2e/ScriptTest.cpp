// The scenario parser: what each line becomes, and the exact message a
// malformed line gets.
#include <gtest/gtest.h>

#include "app/runner/Script.hpp"

namespace homeday::runner {
namespace {

// Parses `text` as a whole script and hands back its only line, so a case can be written as one
// line of scenario text. A ScriptError is not caught here: it leaves the calling test, and the
// cases after it in a table do not run.
Line ParseOne(const std::string& text) {
  const auto lines = ParseScript(text, "t.scenario");
  // The assertion must be a non-fatal one, because gtest's ASSERT macros return without a value
  // and this function returns a Line. Execution therefore goes on after a wrong count.
  EXPECT_EQ(lines.size(), 1u) << text;
  // With no parsed line, front() on the empty vector would be undefined behaviour, so the caller
  // compares against a default Line instead.
  return lines.empty() ? Line{} : lines.front();
}

// Pins how operands split: names go to `words` with their quotes removed, JSON operands go to
// `values` in written order. The text of `type` counts as a word, while the quoted text in
// `profile region "EEA"` is a value.
TEST(ScriptParser, EachLineKindAndItsOperands) {
  struct Case {
    const char* text;
    Line::Kind kind;
    std::vector<std::string> words;
    std::vector<Json> values;
  };
  // `set` has three forms, told apart by the word after it: `pref`, `static`, or else the target
  // field itself. The bare word `off` becomes JSON false, and the space at the end of "My Key "
  // must survive because it is inside the quotes. `key up Escape` lists only the key, since the
  // direction is kept in `down`.
  const std::vector<Case> cases = {
      {"scene MainMenu", Line::Kind::Scene, {"MainMenu"}, {}},
      {"call Menu:MainMenu.PlayBtn 1 \"two words\" [1, 2]",
       Line::Kind::Call,
       {"Menu:MainMenu.PlayBtn"},
       {1, "two words", Json::array({1, 2})}},
      {"tap \"Play Button\"", Line::Kind::Tap, {"Play Button"}, {}},
      {"press Gas", Line::Kind::Press, {"Gas"}, {}},
      {"release Gas", Line::Kind::Release, {"Gas"}, {}},
      {"slider Volume 0.25", Line::Kind::Slider, {"Volume"}, {0.25}},
      {"place Mother Game_Controller.startPoint",
       Line::Kind::Place,
       {"Mother", "Game_Controller.startPoint"},
       {}},
      {"walk Kitchen", Line::Kind::Walk, {"Kitchen"}, {}},
      {"drive School", Line::Kind::Drive, {"School"}, {}},
      {"drag Unit1 -1.5 2", Line::Kind::Drag, {"Unit1"}, {-1.5, 2}},
      {"key up Escape", Line::Kind::Key, {"Escape"}, {}},
      {"type \"Mia Lo\"", Line::Kind::Type, {"Mia Lo"}, {}},
      {"profile network off", Line::Kind::Profile, {"network"}, {false}},
      {"profile region \"EEA\"", Line::Kind::Profile, {"region"}, {"EEA"}},
      {"profile adLatency 2", Line::Kind::Profile, {"adLatency"}, {2}},
      {"set pref int Coins 200", Line::Kind::SetPref, {"int", "Coins"}, {200}},
      {"set pref string \"My Key \" \"x\"", Line::Kind::SetPref, {"string", "My Key "}, {"x"}},
      {"set static LevelSelectionHandler.Level_No 3",
       Line::Kind::SetStatic,
       {"LevelSelectionHandler.Level_No"},
       {3}},
      {"set Door:Door_Action.speed 2.5", Line::Kind::SetField, {"Door:Door_Action.speed"}, {2.5}},
      {"screenshot shot.png", Line::Kind::Screenshot, {"shot.png"}, {}},
  };
  for (const auto& c : cases) {
    const Line line = ParseOne(c.text);
    // The checks are non-fatal and carry the case text, so one bad case can report its kind, words
    // and values together, and the remaining cases still run.
    EXPECT_EQ(line.kind, c.kind) << c.text;
    EXPECT_EQ(line.words, c.words) << c.text;
    EXPECT_EQ(line.values, c.values) << c.text;
  }
}

// `wait` and `until` share the `seconds` field: for the first it is the time to wait, for the
// second the limit set by `max`.
TEST(ScriptParser, TimeLines) {
  EXPECT_DOUBLE_EQ(ParseOne("wait 1.5").seconds, 1.5);
  EXPECT_EQ(ParseOne("frames 12").frames, 12);
  EXPECT_EQ(ParseOne("frames 10000000").frames, 10'000'000);  // the caps themselves are allowed
  EXPECT_DOUBLE_EQ(ParseOne("wait 86400").seconds, 86400);
  EXPECT_DOUBLE_EQ(ParseOne("until time == 1 max 86400").seconds, 86400);
  // An `until` line fills three parts: the query (kind and subject), the value to compare with,
  // and the limit. The quotes around 100% are gone from `expected`.
  const Line until = ParseOne("until text SplashScreen.loadingText == \"100%\" max 8");
  EXPECT_EQ(until.query.kind, Query::Kind::Text);
  EXPECT_EQ(until.query.subject, "SplashScreen.loadingText");
  EXPECT_EQ(until.expected, "100%");
  EXPECT_DOUBLE_EQ(until.seconds, 8);
  // Without `max` the limit is 60 seconds, and without `within` the tolerance is
  // kDefaultTolerance.
  EXPECT_DOUBLE_EQ(ParseOne("until scene == \"Game\"").seconds, 60);
  EXPECT_DOUBLE_EQ(ParseOne("until scene == \"Game\"").tolerance, kDefaultTolerance);
  // `within` has to come before `max`; the malformed cases below expect the reverse order to be
  // refused.
  const Line near = ParseOne("until field Ball.y == 0.5 within 0.05 max 3");
  EXPECT_DOUBLE_EQ(near.tolerance, 0.05);
  EXPECT_DOUBLE_EQ(near.seconds, 3);
  // Zero is the lowest tolerance accepted; -0.1 is among the malformed cases.
  EXPECT_DOUBLE_EQ(ParseOne("expect field Ball.y == 0.5 within 0").tolerance, 0);
  EXPECT_TRUE(ParseOne("key down A").down);
  const Line screen = ParseOne("screen 1024x768");
  EXPECT_EQ(screen.kind, Line::Kind::Screen);
  EXPECT_EQ(screen.width, 1024);
  EXPECT_EQ(screen.height, 768);
}

// `written` is the query's own source text, with inner spacing and quotes untouched: the two
// spaces after `pref int` stay. It stops before a trailing comment and the blanks ahead of it, and
// before `==` in an `expect` line. `subject` is the unquoted operand, empty for queries that take
// none.
TEST(ScriptParser, QueriesKeepTheirWrittenForm) {
  struct Case {
    const char* text;
    Query::Kind kind;
    std::string subject;
    std::string written;
  };
  const std::vector<Case> cases = {
      {"print pref int  \"Total Coins\"", Query::Kind::Pref, "Total Coins",
       "pref int  \"Total Coins\""},
      {"print active Menu.panel   # why", Query::Kind::Active, "Menu.panel", "active Menu.panel"},
      {"print fill SplashScreen.loadingimg", Query::Kind::Fill, "SplashScreen.loadingimg",
       "fill SplashScreen.loadingimg"},
      {"print field Timer.seconds", Query::Kind::Field, "Timer.seconds", "field Timer.seconds"},
      {"print static Timer.timeup", Query::Kind::Static, "Timer.timeup", "static Timer.timeup"},
      {"print timescale", Query::Kind::TimeScale, "", "timescale"},
      {"print scene", Query::Kind::Scene, "", "scene"},
      {"print time", Query::Kind::Time, "", "time"},
      {"print playing Menu.music", Query::Kind::Playing, "Menu.music", "playing Menu.music"},
      {"print state Mother", Query::Kind::State, "Mother", "state Mother"},
      {"print count Coin", Query::Kind::Count, "Coin", "count Coin"},
      {"expect log \"Time's up\" == 1", Query::Kind::Log, "Time's up", "log \"Time's up\""},
  };
  for (const auto& c : cases) {
    const Line line = ParseOne(c.text);
    EXPECT_EQ(line.query.kind, c.kind) << c.text;
    EXPECT_EQ(line.query.subject, c.subject) << c.text;
    EXPECT_EQ(line.query.written, c.written) << c.text;
  }
}

TEST(ScriptParser, CommentsAndBlankLinesAreSkippedButCounted) {
  const auto lines = ParseScript("# intro\n\n  scene A # first\r\nprint log \"#1\" # count\n", "t");
  // Fatal on purpose, as the checks below index both entries.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_EQ(lines[0].words, std::vector<std::string>{"A"});
  EXPECT_EQ(lines[1].number, 4);
  // A # inside a quoted string is text; only the later, unquoted one starts a comment.
  EXPECT_EQ(lines[1].query.subject, "#1");
}

TEST(ScriptParser, MalformedLinesNameFileLineAndReason) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"tapp Button", "t:2: unknown line 'tapp'"},
      {"wait", "t:2: expected: wait SECONDS"},
      {"wait soon", "t:2: 'soon' is not a JSON value (text needs double quotes)"},
      {"wait -1", "t:2: expected a number of seconds from 0 to 86400 (one day), got '-1'"},
      {"wait 1e300", "t:2: expected a number of seconds from 0 to 86400 (one day), got '1e300'"},
      {"wait 86400.5",
       "t:2: expected a number of seconds from 0 to 86400 (one day), got '86400.5'"},
      {"wait 1e400", "t:2: '1e400' is not a JSON value (text needs double quotes)"},
      {"frames 1.5", "t:2: expected a whole number of frames from 0 to 10000000, got '1.5'"},
      {"frames 2147483648",
       "t:2: expected a whole number of frames from 0 to 10000000, got '2147483648'"},
      {"frames 18446744073709551615",
       "t:2: expected a whole number of frames from 0 to 10000000, got '18446744073709551615'"},
      {"until time == 1 max 1e15",
       "t:2: expected a number of seconds from 0 to 86400 (one day), got '1e15'"},
      {"call A.B " + std::string(100000, '[') + std::string(100000, ']'),
       "t:2: a value too deeply nested (more than 128 levels)"},
      {"set A.b {\"x\": " + std::string(200, '[') + std::string(200, ']') + "}",
       "t:2: a value too deeply nested (more than 128 levels)"},
      {"scene A B", "t:2: unexpected 'B'"},
      {"tap", "t:2: expected: tap OBJECT"},
      {"call Add 1", "t:2: expected Type.member, got 'Add'"},
      {"slider Volume loud", "t:2: 'loud' is not a JSON value (text needs double quotes)"},
      {"drag Unit 1", "t:2: expected: drag OBJECT DX DY"},
      {"key left A", "t:2: expected: key down|up KEY"},
      {"type", "t:2: expected: type TEXT"},
      {"set pref int Coins 1.5", "t:2: '1.5' is not a int value"},
      {"set pref int Coins 3000000000", "t:2: '3000000000' is not a int value"},
      {"set pref bool Coins 1", "t:2: expected: set pref int|float|string KEY VALUE"},
      {"set pref string Name Mum", "t:2: 'Mum' is not a JSON value (text needs double quotes)"},
      {"set Counter.count", "t:2: expected: set [OBJECT:]Component.field VALUE"},
      {"print", "t:2: expected: print QUERY"},
      {"print colour Menu.x", "t:2: unknown query 'colour'"},
      {"print scene Main", "t:2: query 'scene' takes 0 argument(s), got 1"},
      {"print pref bool X", "t:2: expected: pref int|float|string KEY"},
      {"print log Time", "t:2: 'Time' is not a JSON value (text needs double quotes)"},
      {"print log 3", "t:2: expected: log \"TEXT\""},
      {"expect scene", "t:2: expected: expect QUERY == VALUE [within TOLERANCE]"},
      {"expect scene == \"A\" max 3", "t:2: unexpected 'max'"},
      {"expect time == 1 within", "t:2: expected: expect QUERY == VALUE [within TOLERANCE]"},
      {"expect time == 1 within -0.1", "t:2: expected a tolerance >= 0, got '-0.1'"},
      {"expect time == 1 within near",
       "t:2: 'near' is not a JSON value (text needs double quotes)"},
      {"until time == 1 max 2 within 0.1", "t:2: unexpected 'within'"},
      {"until scene == \"A\" max",
       "t:2: expected: until QUERY == VALUE [within TOLERANCE] [max SECONDS]"},
      {"until scene == \"A\" later", "t:2: unexpected 'later'"},
      {"print text \"unterminated", "t:2: unterminated string"},
      {"call A.B [1, 2", "t:2: unbalanced brackets"},
      {"screenshot \"shot\\u0000.png\"", "t:2: a name cannot hold a NUL character"},
      {"screen 1024", "t:2: expected WIDTHxHEIGHT in pixels, each from 1 to 8192, got '1024'"},
      {"screen 0x768", "t:2: expected WIDTHxHEIGHT in pixels, each from 1 to 8192, got '0x768'"},
      {"screen 1024x9000",
       "t:2: expected WIDTHxHEIGHT in pixels, each from 1 to 8192, got '1024x9000'"},
      {"screen 1024x768px",
       "t:2: expected WIDTHxHEIGHT in pixels, each from 1 to 8192, got '1024x768px'"},
      {"screen", "t:2: expected: screen WIDTHxHEIGHT"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParseScript(std::string("scene Room\n") + text + "\n", "t");
      // Reached only when no exception was thrown. The text is cut to 80 characters because the
      // nesting case is over 200,000 long.
      ADD_FAILURE() << "accepted: " << text.substr(0, 80);
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.what(), message) << text.substr(0, 80);
      // The exception also carries the line number by itself, and it must agree with the one in
      // the message.
      EXPECT_EQ(e.line(), 2);
    }
  }
}

}  // namespace
}  // namespace homeday::runner
