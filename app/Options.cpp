/*
 * Turns the program's argument words into an Options value, or throws OptionError with a message
 * that names the option at fault. ParseOptions walks the words once from left to right through an
 * Args cursor, which also hands out the values that follow an option. Options whose value has a
 * form of its own go to helpers that take their words from the same cursor and check them on the
 * spot. Rules that involve several options wait for Check at the end, so the order on the command
 * line does not matter to them. Only the text is judged here; whether a named file exists or can
 * be read is left to the run that uses it.
 */
#include "app/Options.hpp"

#include <charconv>
#include <cmath>

#include "app/runner/Script.hpp"

namespace homeday {
namespace {

// Counts of levels and seeds, bounded so that loops over them cannot run for ever (or past
// the largest int); time is bounded as in scenario scripts.
constexpr int kMaxLevels = 1'000'000;
constexpr int kMaxSeeds = 10'000;

// A cursor over the argument words that only moves forward: next, value and number each use up a
// word, so the order of calls decides which word goes to which option.
class Args {
 public:
  explicit Args(const std::vector<std::string>& args) : args_(args) {}
  bool more() const { return i_ < args_.size(); }
  // Does no bounds check, so callers must have seen more() or nextIsValue() return true first.
  const std::string& next() { return args_[i_++]; }
  bool nextIsValue() const { return more() && !args_[i_].starts_with("--"); }
  // Takes the next word whatever it looks like, even one starting with "--"; only nextIsValue
  // stops at those.
  const std::string& value(const std::string& option) {
    if (!more()) throw OptionError(option + " needs a value");
    return next();
  }
  // T sets both the syntax and the range: an unsigned type refuses "-1", and an int refuses
  // 3000000000.
  template <class T>
  T number(const std::string& option) {
    const std::string& text = value(option);
    T n{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The end pointer has to reach the end of the text, else "12abc" would pass as 12. Empty text
    // and values out of range for T fail through ec.
    if (ec != std::errc() || end != text.data() + text.size())
      throw OptionError(option + ": '" + text + "' is not a number");
    return n;
  }

 private:
  // A reference, not a copy, so the caller's vector must outlive the cursor and the references it
  // returns.
  const std::vector<std::string>& args_;
  std::size_t i_ = 0;
};

// An empty folder name would quietly mean the default folder; saying none is a mistake.
const std::string& NonEmpty(const std::string& option, const std::string& folder) {
  if (folder.empty()) throw OptionError(option + " needs a folder, got an empty name");
  return folder;
}

// Splits at the first 'x': "1280x720" gives w = 1280 and h = 720, while "1280x720x2" fails because
// the second number stops short of the end.
void ParseWindow(Options& o, const std::string& text) {
  const auto x = text.find('x');
  // The zeros matter: from_chars leaves its target untouched when there are no digits or the
  // number overflows, so "x720" keeps w at 0 and the w > 0 test refuses it.
  int w = 0, h = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const bool ok = x != std::string::npos && std::from_chars(begin, begin + x, w).ptr == begin + x &&
                  std::from_chars(begin + x + 1, end, h).ptr == end && w > 0 && h > 0;
  if (!ok) throw OptionError("--window: expected WIDTHxHEIGHT, got '" + text + "'");
  // Records that a size was asked for, which Check needs to refuse it for runs without a window.
  o.window = true;
  o.width = w;
  o.height = h;
}

void ParseAutoplay(Options& o, Args& a) {
  const std::string mode = a.value("--autoplay");
  if (mode != "family" && mode != "arena")
    throw OptionError("--autoplay: expected family or arena, got '" + mode + "'");
  o.autoplayMode = mode;
  // The label includes the mode, so a missing count is reported as "--autoplay family needs a
  // value".
  const std::string count = a.value("--autoplay " + mode);
  if (mode == "family" && count == "all") {
    // A marker, not a level: RunFamilyBots compares against it and then plays from level 0 to the
    // last one.
    o.autoplayCount = kAllFamilyLevels;
    return;
  }
  const char* end = count.data() + count.size();
  const auto [ptr, ec] = std::from_chars(count.data(), end, o.autoplayCount);
  // For family this bound is far above the real levels; a number with no bot file is reported
  // later, by FamilyBotLines.
  if (ec != std::errc() || ptr != end || o.autoplayCount < 0 || o.autoplayCount > kMaxLevels)
    throw OptionError(
        "--autoplay " + mode + ": expected a number from 0 to " + std::to_string(kMaxLevels) +
        (mode == "family" ? std::string(" or all") : std::string()) + ", got '" + count + "'");
}

void ParseArenaCheck(Options& o, Args& a) {
  const int from = a.number<int>("--arena-check FROM");
  const int to = a.number<int>("--arena-check TO");
  // Both ends are included, so "3 3" checks one level and "7 3" is refused.
  if (from < 1 || to < from || to > kMaxLevels)
    throw OptionError("--arena-check: expected levels FROM TO with 1 <= FROM <= TO <= " +
                      std::to_string(kMaxLevels));
  o.arenaCheck = {from, to};
}

void ParseStray(Options& o, Args& a) {
  const std::string mode = a.value("--stray");
  if (mode != "family") throw OptionError("--stray: expected family, got '" + mode + "'");
  const std::string level = a.value("--stray family");
  if (level == "all") {
    o.strayLevel = kAllFamilyLevels;
    return;
  }
  int n = -1;
  const char* end = level.data() + level.size();
  const auto [ptr, ec] = std::from_chars(level.data(), end, n);
  // The highest level is written out here, in the message and in the usage text, so a change in
  // the number of family levels has to reach all three.
  if (ec != std::errc() || ptr != end || n < 0 || n > 6)
    throw OptionError("--stray family: expected a level 0 to 6 or all, got '" + level + "'");
  o.strayLevel = n;
}

void Check(const Options& o) {
  // Slow motion has no flag of its own; any factor other than 1 counts as given, so "--slow-motion
  // 1" is accepted in a headless run.
  const bool windowOnly = o.window || o.fullscreen || o.stats || o.slowMotion != 1;
  if (windowOnly && (o.headless || o.scenario || o.autoplayMode))
    throw OptionError(
        "--window, --fullscreen, --stats and --slow-motion are for the windowed game, and "
        "--headless, --scenario and --autoplay runs have no window");
  // RunHeadless looks at the scenario first, so without this rule the bot would be dropped without
  // a word.
  if (o.scenario && o.autoplayMode)
    throw OptionError("--scenario and --autoplay exclude each other");
  if (o.arenaCheck && (o.scenario || o.autoplayMode || o.window || o.fullscreen))
    throw OptionError("--arena-check runs on its own, without a scenario, bot or window");
  if (o.strayLevel && (o.scenario || o.autoplayMode || o.arenaCheck || o.window || o.fullscreen))
    throw OptionError("--stray runs on its own, without a scenario, bot, arena check or window");
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  // 0.25 passes; 0 and 1.5 do not.
  if (!(o.slowMotion > 0 && o.slowMotion <= 1))
    throw OptionError("--slow-motion: expected a factor above 0 and at most 1");
  if (o.keepData && o.dataDir)
    throw OptionError(
        "--keep-data keeps a run's temporary data folder; a --data-dir is always kept");
  if (o.checkSeeds < 1 || o.checkSeeds > kMaxSeeds)
    throw OptionError("--seeds: expected a number from 1 to " + std::to_string(kMaxSeeds));
  // Both set the run's length, and the runs rank them differently: RunPlain prefers frames, while
  // RunWindowedGame lets seconds overwrite them. Refusing the pair avoids that difference.
  if (o.frames && o.seconds) throw OptionError("--frames and --seconds exclude each other");
  if (o.frames && (*o.frames < 0 || *o.frames > runner::kMaxScriptFrames))
    throw OptionError("--frames: expected a number from 0 to " +
                      std::to_string(runner::kMaxScriptFrames));
  if (o.seconds &&
      !(std::isfinite(*o.seconds) && *o.seconds >= 0 && *o.seconds <= runner::kMaxScriptSeconds))
    throw OptionError("--seconds: expected a number of seconds from 0 to " +
                      std::to_string(static_cast<long long>(runner::kMaxScriptSeconds)) +
                      " (one day)");
}

}  // namespace

// A repeated option replaces its earlier value, except --validate, which adds to the list. Parsing
// goes on after --help, so a mistake elsewhere on the line is still reported instead of the help.
Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  Args a(args);
  while (a.more()) {
    const std::string opt = a.next();
    if (opt == "--help" || opt == "-h")
      o.help = true;
    else if (opt == "--headless")
      o.headless = true;
    else if (opt == "--window")
      ParseWindow(o, a.value(opt));
    else if (opt == "--fullscreen")
      o.fullscreen = true;
    else if (opt == "--stats")
      o.stats = true;
    else if (opt == "--slow-motion")
      o.slowMotion = a.number<double>(opt);
    else if (opt == "--transcript")
      o.transcript = true;
    else if (opt == "--seed")
      o.seed = a.number<std::uint64_t>(opt);
    else if (opt == "--data-dir")
      o.dataDir = NonEmpty(opt, a.value(opt));
    else if (opt == "--keep-data")
      o.keepData = true;
    else if (opt == "--verbose")
      o.verbose = true;
    else if (opt == "--profile")
      o.profile = a.value(opt);
    else if (opt == "--assets")
      o.assets = a.value(opt);
    else if (opt == "--media")
      o.media = a.value(opt);
    else if (opt == "--scenario")
      o.scenario = a.value(opt);
    else if (opt == "--autoplay")
      ParseAutoplay(o, a);
    else if (opt == "--arena-check")
      ParseArenaCheck(o, a);
    else if (opt == "--stray")
      ParseStray(o, a);
    else if (opt == "--seeds")
      o.checkSeeds = a.number<int>(opt);
    else if (opt == "--frames")
      o.frames = a.number<long long>(opt);
    else if (opt == "--seconds")
      o.seconds = a.number<double>(opt);
    else if (opt == "--validate") {
      while (a.nextIsValue()) o.validate.push_back(a.next());
      if (o.validate.empty()) throw OptionError("--validate needs at least one file");
    } else {
      // Words that belong to no option end up here as well, such as a file name given on its own.
      throw OptionError("unknown option '" + opt + "'");
    }
  }
  Check(o);
  return o;
}

// Goes to standard output for --help and to standard error after an OptionError. The limits and
// defaults in it are plain text, to be kept in step with the checks above by hand.
const char* Usage() {
  return "usage: homeday [--window WxH] [--fullscreen] [--stats] [--slow-motion F]\n"
         "       homeday --headless [--seconds S | --frames N] [--transcript] [--verbose]\n"
         "       homeday --headless --scenario FILE [--transcript] [--verbose]\n"
         "       homeday --headless --autoplay family N|all [--transcript] [--verbose]\n"
         "       homeday --headless --autoplay arena N [--transcript] [--verbose]\n"
         "       homeday --arena-check FROM TO [--seeds K]\n"
         "       homeday --headless --stray family N|all [--seeds K]\n"
         "       homeday --validate FILE...\n"
         "common: [--seed N] [--data-dir DIR | --keep-data] [--profile FILE] [--assets DIR]\n"
         "        [--media FILE]\n"
         "\n"
         "Without --headless the game opens a window where a display can be opened\n"
         "(and stops after --frames N, or --seconds S at 60 frames a second, if given);\n"
         "without a display it runs headless with the readable transcript instead.\n"
         "--slow-motion F (0 < F <= 1) runs the window's game time at F of real time,\n"
         "for play-testing a level step by step.\n"
         "A headless run without a scenario plays the start-up flow for --seconds S\n"
         "(default 60) of simulated time and prints its transcript. Scenarios and bots\n"
         "always run headless. --autoplay family N plays family level N (0 to 6, shown\n"
         "as 1 to 7 in the game); --autoplay family all plays the seven one after the\n"
         "other from the current store. --arena-check builds arena levels FROM to TO for\n"
         "seeds 1 to K (default 5) and prints which layouts have a winning shot.\n"
         "--stray plays family level N (or all) once per seed 1 to K as a player who\n"
         "strays from the story, prints a table of its checks and exits 1 on any\n"
         "violation.\n"
         "--transcript prints one readable line per event instead of JSON lines; the ad,\n"
         "consent, analytics and push stand-ins' messages show there with --verbose.\n"
         "\n"
         "Data: the windowed game keeps the player's progress in --data-dir DIR, else\n"
         "$XDG_DATA_HOME/homeday, else ~/.local/share/homeday. Every other run (headless,\n"
         "scenario, bot, stray, check) uses a fresh temporary data folder unless --data-dir\n"
         "is given, and removes it at the end unless --keep-data keeps it.\n";
}

}  // namespace homeday
