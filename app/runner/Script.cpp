/*
 * Turns scenario text into Line records, checking the form of every line before anything is
 * played. ParseScript reads the text line by line; Tokenizer cuts each one into words with their
 * offsets, and LineParser picks the kind from the first word, then checks and converts the rest.
 * Both stages report errors as ScriptError with the file and line number, and the first error ends
 * the parse. Whether the named objects, members or scenes exist is not checked here.
 */
#include "app/runner/Script.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/core/BoundedJson.hpp"

namespace homeday::runner {
namespace {

// A word with its place in the raw line, `end` being one past its last character. The offsets let
// query() quote a stretch of the line exactly as it was written.
struct Token {
  std::string text;
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Splits a line into words; a double-quoted string or a bracketed JSON value
// is one word even with blanks inside. `#` outside them ends the line.
class Tokenizer {
 public:
  // Keeps references to the text and the file name, so both must outlive the tokenizer.
  Tokenizer(const std::string& text, const std::string& file, int number)
      : s_(text), file_(file), number_(number) {}

  // Quotes stay part of the word: `tap "Big Door" # x` gives `tap` and `"Big Door"`. Later steps
  // need them to tell a JSON string from a bare word. A blank line or a pure comment gives an
  // empty list.
  std::vector<Token> run() {
    std::vector<Token> out;
    while (true) {
      while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
      if (pos_ >= s_.size() || s_[pos_] == '#') return out;
      Token t;
      t.begin = pos_;
      // The character here is neither blank nor `#`, so word() either moves on by at least one
      // character or throws, and the loop cannot stall.
      word();
      t.end = pos_;
      t.text = s_.substr(t.begin, t.end - t.begin);
      out.push_back(std::move(t));
    }
  }

 private:
  // Only the nesting depth is counted, not which bracket closes which: `[1}` passes as one word,
  // and the JSON parser turns it down when the word is read as a value.
  void word() {
    int depth = 0;
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      // Strings are skipped whole before the other tests, so blanks, brackets and `#` inside them
      // have no effect. A quote may also open in the middle of a word, as in `["a b", 1]`.
      if (c == '"') {
        quoted();
        continue;
      }
      if (depth == 0 && (std::isspace(static_cast<unsigned char>(c)) || c == '#')) break;
      if (c == '[' || c == '{') ++depth;
      if ((c == ']' || c == '}') && --depth < 0)
        throw ScriptError(file_, number_, "unbalanced brackets");
      ++pos_;
    }
    if (depth != 0) throw ScriptError(file_, number_, "unbalanced brackets");
  }
  // Enters on the opening quote and leaves just past the closing one. The character after a
  // backslash is stepped over, so `"a\"b"` does not end at the inner quote; a backslash at the
  // very end of the line runs out of text and throws.
  void quoted() {
    for (++pos_; pos_ < s_.size(); ++pos_) {
      if (s_[pos_] == '\\') {
        ++pos_;
      } else if (s_[pos_] == '"') {
        ++pos_;
        return;
      }
    }
    throw ScriptError(file_, number_, "unterminated string");
  }

  const std::string& s_;
  const std::string& file_;
  int number_;
  std::size_t pos_ = 0;
};

// The word a line starts with, and the form shown when its arguments do not fit.
struct KindInfo {
  Line::Kind kind;
  const char* name;
  const char* usage;
};

// Every kind needs a row here, because usage() and LineKindName look it up. "set pref" and "set
// static" hold a blank and so never equal a single word; kindOf() tells them apart itself. The
// table is built once and not changed, so references into it stay valid.
const std::vector<KindInfo>& Kinds() {
  static const std::vector<KindInfo> kinds = {
      {Line::Kind::Scene, "scene", "scene NAME"},
      {Line::Kind::Wait, "wait", "wait SECONDS"},
      {Line::Kind::Frames, "frames", "frames N"},
      {Line::Kind::Until, "until", "until QUERY == VALUE [within TOLERANCE] [max SECONDS]"},
      {Line::Kind::Call, "call", "call [OBJECT:]Component.Operation [ARGS...]"},
      {Line::Kind::Tap, "tap", "tap OBJECT"},
      {Line::Kind::Press, "press", "press OBJECT"},
      {Line::Kind::Release, "release", "release OBJECT"},
      {Line::Kind::Slider, "slider", "slider OBJECT VALUE"},
      {Line::Kind::Place, "place", "place OBJECT TARGET"},
      {Line::Kind::Walk, "walk", "walk TARGET"},
      {Line::Kind::Drive, "drive", "drive TARGET"},
      {Line::Kind::Drag, "drag", "drag OBJECT DX DY"},
      {Line::Kind::Key, "key", "key down|up KEY"},
      {Line::Kind::Type, "type", "type TEXT"},
      {Line::Kind::Profile, "profile", "profile KEY VALUE"},
      {Line::Kind::SetPref, "set pref", "set pref int|float|string KEY VALUE"},
      {Line::Kind::SetStatic, "set static", "set static Class.field VALUE"},
      {Line::Kind::SetField, "set", "set [OBJECT:]Component.field VALUE"},
      {Line::Kind::Screen, "screen", "screen WIDTHxHEIGHT"},
      {Line::Kind::Screenshot, "screenshot", "screenshot FILE"},
      {Line::Kind::Print, "print", "print QUERY"},
      {Line::Kind::Expect, "expect", "expect QUERY == VALUE [within TOLERANCE]"},
  };
  return kinds;
}

const KindInfo& InfoOf(Line::Kind kind) {
  for (const auto& k : Kinds())
    if (k.kind == kind) return k;
  // A missing row is a mistake in the program, not in the script, hence no ScriptError.
  throw std::logic_error("unlisted line kind");
}

// Parses a single line and is used once, since parse() appends to line_. The token list must not
// be empty: kindOf() reads the first word unasked.
class LineParser {
 public:
  LineParser(const std::string& text, std::vector<Token> tokens, const std::string& file,
             int number)
      : text_(text), t_(std::move(tokens)), file_(file), number_(number) {}

  Line parse() {
    line_.number = number_;
    // Has to be set before any argument is checked, because usage() takes its text from
    // line_.kind.
    line_.kind = kindOf();
    switch (line_.kind) {
      case Line::Kind::Scene:
      case Line::Kind::Tap:
      case Line::Kind::Press:
      case Line::Kind::Release:
      case Line::Kind::Walk:
      case Line::Kind::Drive:
      case Line::Kind::Screenshot:
      case Line::Kind::Type:
        count(2);
        line_.words.push_back(name(1));
        break;
      case Line::Kind::Wait:
        count(2);
        line_.seconds = seconds(1);
        break;
      case Line::Kind::Frames:
        count(2);
        line_.frames = frameCount(1);
        break;
      case Line::Kind::Until:
        comparison(true);
        break;
      case Line::Kind::Expect:
        comparison(false);
        break;
      case Line::Kind::Print:
        if (t_.size() < 2) usage();
        // No count() here: the number of words depends on the query, and query() checks it.
        line_.query = query(1, t_.size());
        break;
      case Line::Kind::Call:
        if (t_.size() < 2) usage();
        line_.words.push_back(path(1));
        // Each argument is a JSON value of its own; a call without any leaves `values` empty.
        for (std::size_t i = 2; i < t_.size(); ++i) line_.values.push_back(literal(i));
        break;
      case Line::Kind::Slider:
        count(3);
        line_.words.push_back(name(1));
        line_.values.push_back(number(2));
        break;
      case Line::Kind::Place:
        count(3);
        line_.words = {name(1), name(2)};
        break;
      case Line::Kind::Drag:
        count(4);
        line_.words.push_back(name(1));
        line_.values = {number(2), number(3)};
        break;
      case Line::Kind::Key:
        count(3);
        if (t_[1].text != "down" && t_[1].text != "up") usage();
        line_.down = t_[1].text == "down";
        line_.words.push_back(name(2));
        break;
      case Line::Kind::Profile:
        count(3);
        line_.words.push_back(name(1));
        line_.values.push_back(profileValue(2));
        break;
      case Line::Kind::Screen:
        count(2);
        screenSize(1);
        break;
      case Line::Kind::SetPref:
        setPref();
        break;
      case Line::Kind::SetStatic:
        count(4);
        line_.words.push_back(path(2));
        line_.values.push_back(literal(3));
        break;
      case Line::Kind::SetField:
        count(3);
        line_.words.push_back(path(1));
        line_.values.push_back(literal(2));
        break;
    }
    return line_;
  }

 private:
  [[noreturn]] void fail(const std::string& message) const {
    throw ScriptError(file_, number_, message);
  }
  [[noreturn]] void usage() const { fail(std::string("expected: ") + InfoOf(line_.kind).usage); }
  // `n` includes the leading keywords: `set static A.b 1` is 4 words. With too many, the message
  // names the first surplus word, t_[n].
  void count(std::size_t n) const {
    if (t_.size() < n) usage();
    if (t_.size() > n) fail("unexpected '" + t_[n].text + "'");
  }

  Line::Kind kindOf() const {
    const std::string& head = t_[0].text;
    // A plain `set` falls through to the table and becomes SetField, also when it stands alone,
    // which then fails with that kind's usage text.
    if (head == "set" && t_.size() > 1 && (t_[1].text == "pref" || t_[1].text == "static"))
      return t_[1].text == "pref" ? Line::Kind::SetPref : Line::Kind::SetStatic;
    for (const auto& k : Kinds())
      if (head == k.name) return k.kind;
    fail("unknown line '" + head + "'");
  }

  // JSON written in the script; discarded when it is not JSON. Nesting is limited as in every
  // file the game reads.
  Json json(const std::string& text) const {
    try {
      return engine::ParseBoundedJson(text);
    } catch (const engine::JsonTooDeep& e) {
      // Deep nesting is an error at once. Other bad JSON comes back as a discarded value, so the
      // caller decides: literal() refuses it, profileValue() takes the text as it stands.
      fail(std::string("a value ") + e.what());
    } catch (const Json::exception&) {
      return Json(Json::value_t::discarded);
    }
  }
  // A name is a bare word or a JSON string (for names with blanks).
  // A name of an object, scene, key or file; a NUL in it would cut it short wherever it goes.
  std::string name(std::size_t i) const {
    const std::string& s = t_[i].text;
    // A bare word is taken letter for letter, with no escapes decoded.
    if (!s.starts_with('"')) return s;
    const Json j = json(s);
    // Also catches a discarded value, such as the word `"a"b`.
    if (!j.is_string()) fail("bad string " + s);
    if (j.get_ref<const std::string&>().find('\0') != std::string::npos)
      fail("a name cannot hold a NUL character");
    return j.get<std::string>();
  }
  // Component.member, Class.field or OBJECT:Component.member.
  std::string path(std::size_t i) const {
    const std::string s = name(i);
    // The last dot counts, so an object name may hold dots itself: in `Lamp.1:Light.on` the member
    // is `on`. Only the form is checked; the runner resolves the names later.
    const auto dot = s.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size() || s.back() == ':')
      fail("expected Type.member, got '" + s + "'");
    return s;
  }
  Json literal(std::size_t i) const {
    Json j = json(t_[i].text);
    if (j.is_discarded())
      fail("'" + t_[i].text + "' is not a JSON value (text needs double quotes)");
    return j;
  }
  Json number(std::size_t i) const {
    Json j = literal(i);
    if (!j.is_number()) fail("expected a number, got '" + t_[i].text + "'");
    return j;
  }
  double seconds(std::size_t i) const {
    // The upper limit also keeps small the frame count that the runner's FramesFor later works out
    // from this value.
    const double s = number(i).get<double>();
    if (!std::isfinite(s) || s < 0 || s > kMaxScriptSeconds)
      fail("expected a number of seconds from 0 to " +
           std::to_string(static_cast<long long>(kMaxScriptSeconds)) + " (one day), got '" +
           t_[i].text + "'");
    return s;
  }
  long long frameCount(std::size_t i) const {
    const Json j = literal(i);
    // `10.0` is refused although it is whole, because JSON reads it as a floating-point number.
    if (!j.is_number_integer() || j < 0 || j > kMaxScriptFrames)
      fail("expected a whole number of frames from 0 to " + std::to_string(kMaxScriptFrames) +
           ", got '" + t_[i].text + "'");
    return j.get<long long>();
  }
  // Device profile values may be written bare: `profile network off`.
  Json profileValue(std::size_t i) const {
    // `off` becomes false, `0.5` a number, and a word that is not JSON, such as `slow`, a string.
    const std::string& s = t_[i].text;
    if (s == "on") return true;
    if (s == "off") return false;
    Json j = json(s);
    return j.is_discarded() ? Json(s) : j;
  }

  // WIDTHxHEIGHT in pixels, each from 1 to kMaxScreenSide.
  void screenSize(std::size_t i) {
    const std::string& s = t_[i].text;
    const auto x = s.find('x');
    const char* begin = s.data();
    const char* end = begin + s.size();
    int w = 0, h = 0;
    // The test for `x` comes first because the pointers after it are built from its position. For
    // `1280x720` it is 4, and each number must end exactly at its border, so `1280x720p` fails. A
    // side that is empty or too big for an int leaves its 0 in place and fails the lower limit.
    const bool ok = x != std::string::npos &&
                    std::from_chars(begin, begin + x, w).ptr == begin + x &&
                    std::from_chars(begin + x + 1, end, h).ptr == end && w >= 1 && h >= 1 &&
                    w <= kMaxScreenSide && h <= kMaxScreenSide;
    if (!ok)
      fail("expected WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kMaxScreenSide) +
           ", got '" + s + "'");
    line_.width = w;
    line_.height = h;
  }

  void setPref() {
    count(5);
    const std::string& type = t_[2].text;
    Json v = literal(4);
    if (type != "int" && type != "float" && type != "string") usage();
    // `2.0` and 3000000000 are both refused as int, while float also takes a whole number such as
    // `1`.
    const bool fits = type == "int"     ? v.is_number_integer() && v >= INT32_MIN && v <= INT32_MAX
                      : type == "float" ? v.is_number()
                                        : v.is_string();
    if (!fits) fail("'" + t_[4].text + "' is not a " + type + " value");
    // Runner::setPref relies on this order: type, then key.
    line_.words = {type, name(3)};
    line_.values.push_back(std::move(v));
  }

  // In `expect pref int coins == 3 within 1` the `==` is word 4, so the query is words 1 to 3, the
  // expected value word 5 and the tolerance word 7; `next` ends at 8, the word count, and nothing
  // is left over. Since strings keep their quotes, a text `"=="` in a query is not taken for the
  // operator.
  void comparison(bool withMax) {
    std::size_t eq = 1;
    while (eq < t_.size() && t_[eq].text != "==") ++eq;
    // Covers an empty query, nothing after `==`, and no `==` at all, where eq stops at the word
    // count.
    if (eq == 1 || eq + 1 >= t_.size()) usage();
    line_.query = query(1, eq);
    line_.expected = literal(eq + 1);
    std::size_t next = eq + 2;
    if (next < t_.size() && t_[next].text == "within") {
      if (next + 1 >= t_.size()) usage();
      line_.tolerance = number(next + 1).get<double>();
      if (!std::isfinite(line_.tolerance) || line_.tolerance < 0)
        fail("expected a tolerance >= 0, got '" + t_[next + 1].text + "'");
      next += 2;
    }
    // The time limit of an `until` that has no `max`. An expect gets it too, but the runner does
    // not read it there.
    line_.seconds = 60;
    if (withMax && next < t_.size() && t_[next].text == "max") {
      if (next + 1 >= t_.size()) usage();
      line_.seconds = seconds(next + 1);
      next += 2;
    }
    // The order is fixed: `within` after `max` ends up here, and so does `max` on an expect line.
    if (next < t_.size()) fail("unexpected '" + t_[next].text + "'");
  }

  // Reads words `from` up to but not including `to`, which must hold at least the query's name.
  // The number in the table is how many arguments must follow that name.
  Query query(std::size_t from, std::size_t to) const {
    static const std::map<std::string, std::pair<Query::Kind, int>> kinds = {
        {"pref", {Query::Kind::Pref, 2}},
        {"active", {Query::Kind::Active, 1}},
        {"text", {Query::Kind::Text, 1}},
        {"fill", {Query::Kind::Fill, 1}},
        {"field", {Query::Kind::Field, 1}},
        {"static", {Query::Kind::Static, 1}},
        {"timescale", {Query::Kind::TimeScale, 0}},
        {"scene", {Query::Kind::Scene, 0}},
        {"time", {Query::Kind::Time, 0}},
        {"playing", {Query::Kind::Playing, 1}},
        {"state", {Query::Kind::State, 1}},
        {"count", {Query::Kind::Count, 1}},
        {"log", {Query::Kind::Log, 1}}};
    const auto it = kinds.find(t_[from].text);
    if (it == kinds.end()) fail("unknown query '" + t_[from].text + "'");
    Query q;
    q.kind = it->second.first;
    // Cut from the raw line rather than joined from the words, so the transcript shows the query
    // with its own blanks and quotes.
    q.written = text_.substr(t_[from].begin, t_[to - 1].end - t_[from].begin);
    const std::size_t given = to - from - 1;
    if (given != static_cast<std::size_t>(it->second.second))
      fail("query '" + t_[from].text + "' takes " + std::to_string(it->second.second) +
           " argument(s), got " + std::to_string(given));
    if (q.kind == Query::Kind::Pref) {
      q.prefType = t_[from + 1].text;
      if (q.prefType != "int" && q.prefType != "float" && q.prefType != "string")
        fail("expected: pref int|float|string KEY");
      q.subject = name(from + 2);
    } else if (q.kind == Query::Kind::Log) {
      // The text must be a quoted string; unlike a name it may not be a bare word. Runner::run
      // collects it before play so that matching log lines are counted.
      const Json j = literal(from + 1);
      if (!j.is_string()) fail("expected: log \"TEXT\"");
      q.subject = j.get<std::string>();
    } else if (given == 1) {
      // Queries without an argument, such as `scene` or `time`, leave the subject empty.
      q.subject = name(from + 1);
    }
    return q;
  }

  const std::string& text_;
  std::vector<Token> t_;
  const std::string& file_;
  int number_;
  Line line_;
};

}  // namespace

const char* LineKindName(Line::Kind kind) {
  return InfoOf(kind).name;
}

// Returns nothing unless the whole script parses, so a mistake on the last line shows up before
// the first one is played. Skipped blank and comment lines still count towards the line numbers.
std::vector<Line> ParseScript(const std::string& text, const std::string& file) {
  std::vector<Line> lines;
  std::istringstream in(text);
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    // getline removes only the newline, so the carriage return of a CRLF file is dropped here.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    auto tokens = Tokenizer(raw, file, number).run();
    if (tokens.empty()) continue;
    // Gets the same `raw` the tokenizer read, because the token offsets point into it.
    lines.push_back(LineParser(raw, std::move(tokens), file, number).parse());
  }
  return lines;
}

}  // namespace homeday::runner
