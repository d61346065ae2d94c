#pragma once
// Scenario scripts: one action or query per line, `#` starts a comment.
// The whole file is parsed before anything runs, so a malformed line stops
// the run (exit status 2) with its line number before the game starts.
//
// Lines (the usage text of each is in Script.cpp):
//   scene NAME | wait SECONDS | frames N
//   until QUERY == VALUE [within TOLERANCE] [max SECONDS]   (default 60 s)
//     SECONDS go up to one day of game time (86400), N up to ten million frames
//     (about 46 hours); a longer line is malformed
//   expect QUERY == VALUE [within TOLERANCE]   numbers match within 1e-4 unless given
//   call [OBJECT:]Component.Operation [ARGS...]
//   tap | press | release OBJECT     through the UI event system's hit test
//   slider OBJECT VALUE              as the player would drag it
//   place OBJECT TARGET | walk TARGET | drive TARGET | drag OBJECT DX DY
//   key down|up KEY | type TEXT          TEXT as typed on a keyboard (a JSON
//                                    string for blanks: type "two words")
//   profile KEY VALUE                device profile; VALUE is JSON, or on/off
//                                    for true/false (`profile network off`)
//   set pref int|float|string KEY VALUE | set static Class.field VALUE
//   set [OBJECT:]Component.field VALUE
//   screen WIDTHxHEIGHT              the screen's size in pixels from now on, as
//                                    a device of that size (headless: 1280x720
//                                    until a line says otherwise)
//   screenshot FILE                  draws the game now and writes a PNG: a
//                                    relative FILE inside the data folder (a
//                                    name that climbs out is refused), an
//                                    absolute one where it says
//   print QUERY
// Queries:
//   pref int|float|string KEY (null when absent) | active OBJECT|Component.field
//   text / fill Component.field (the Text / Image behind a reference)
//   field [OBJECT:]Component.member | static Class.field | timescale | scene | time
//   playing OBJECT|Component.field   its AudioSource is playing
//   state OBJECT|Component.field     its Animator's state on layer 0 (null: none)
//   count TAG | log "TEXT"           log lines so far that contain TEXT

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/runner/Values.hpp"

namespace homeday::runner {

using Json = nlohmann::json;

// The longest a single line may run the game: a wait, an until's max.
inline constexpr double kMaxScriptSeconds = 86400;
// The most frames a `frames` line may step.
inline constexpr long long kMaxScriptFrames = 10'000'000;
// The longest side a `screen` line may give, in pixels (what GL renders off-screen).
inline constexpr int kMaxScreenSide = 8192;

// What a query reads (see QueryEvaluator).
struct Query {
  enum class Kind {
    Pref,
    Active,
    Text,
    Fill,
    Field,
    Static,
    TimeScale,
    Scene,
    Time,
    Playing,
    State,
    Count,
    Log
  };
  Kind kind = Kind::Scene;
  std::string prefType;  // Pref: "int", "float" or "string"
  std::string subject;   // key, [OBJECT:]Component.field, Class.field, object, tag or log text
  std::string written;   // the query as written in the script
};

struct Line {
  enum class Kind {
    Scene,
    Wait,
    Frames,
    Until,
    Call,
    Tap,
    Press,
    Release,
    Slider,
    Place,
    Walk,
    Drive,
    Drag,
    Key,
    Type,
    Profile,
    SetPref,
    SetStatic,
    SetField,
    Screen,
    Screenshot,
    Print,
    Expect
  };
  Kind kind = Kind::Print;
  int number = 0;                        // 1-based line in the file
  std::vector<std::string> words;        // names, keys, file names, the operation path
  std::vector<Json> values;              // numbers, arguments and values as JSON
  Query query;                           // Until, Print, Expect
  Json expected;                         // Until, Expect
  double tolerance = kDefaultTolerance;  // Until, Expect: numbers this close are equal
  double seconds = 0;                    // Wait, Until (max)
  long long frames = 0;                  // Frames
  int width = 0, height = 0;             // Screen
  bool down = false;                     // Key
};

class ScriptError : public std::runtime_error {
 public:
  ScriptError(std::string file, int line, const std::string& message)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Parses a script; `file` names it in error messages. Throws ScriptError.
std::vector<Line> ParseScript(const std::string& text, const std::string& file);
// The text of `line` as the transcript names it ("tap", "set pref"...).
const char* LineKindName(Line::Kind kind);

}  // namespace homeday::runner
