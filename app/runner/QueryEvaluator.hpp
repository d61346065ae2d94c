#pragma once
// Reads the value a scenario query asks for, as JSON.

#include <nlohmann/json.hpp>

#include "app/runner/Capabilities.hpp"
#include "app/runner/Feeds.hpp"
#include "app/runner/Script.hpp"

namespace homeday::runner {

class QueryEvaluator {
 public:
  QueryEvaluator(const Feeds& feeds, const Capabilities& capabilities)
      : feeds_(feeds), capabilities_(capabilities) {}
  // Throws RunError when the query names nothing in the current game.
  nlohmann::json evaluate(const Query& query) const;

 private:
  const Feeds& feeds_;
  const Capabilities& capabilities_;
};

}  // namespace homeday::runner
