#pragma once
// Runs a parsed scenario against the live game at a fixed simulated frame
// time and writes what happens to the transcript.

#include <vector>

#include "app/runner/Capabilities.hpp"
#include "app/runner/Feeds.hpp"
#include "app/runner/QueryEvaluator.hpp"
#include "app/runner/Script.hpp"
#include "app/runner/Transcript.hpp"

namespace homeday::runner {

// Headless runs advance the game by 1/60 s of simulated real time per frame.
inline constexpr double kFrameSeconds = 1.0 / 60.0;

// Advances the game one frame.
void StepFrame();
// Frames needed for `seconds` of simulated real time.
long long FramesFor(double seconds);

class Runner {
 public:
  Runner(Transcript& transcript, const Capabilities& capabilities);
  // Exit status: 0 when every line ran and every expect held, 1 otherwise.
  int run(const std::vector<Line>& lines);

 private:
  int finish(int status);
  void execute(const Line& line);
  void startPlay(const Line& line);
  void loadScene(const std::string& name);
  bool until(const Line& line);
  void expect(const Line& line);
  void call(const Line& line);
  void place(const Line& line);
  void move(const Line& line, const std::vector<Mover>& movers, const char* need);
  void setPref(const Line& line);
  void setStatic(const Line& line);
  void setField(const Line& line);
  void screenshot(const Line& line);
  void reportFailure(const char* event, const Line& line, const nlohmann::json& value);

  Transcript& transcript_;
  const Capabilities& capabilities_;
  Feeds feeds_;
  QueryEvaluator queries_;
  bool playing_ = false;
  int failures_ = 0;
};

}  // namespace homeday::runner
