#pragma once
// Reads the value a scenario query asks for, as JSON.

#include <nlohmann/json.hpp>

#include "app/runner/Feeds.hpp"
#include "app/runner/Script.hpp"

namespace homeday::runner {

class QueryEvaluator {
 public:
  explicit QueryEvaluator(const Feeds& feeds) : feeds_(feeds) {}
  // Throws RunError when the query names nothing in the current game.
  nlohmann::json evaluate(const Query& query) const;

 private:
  const Feeds& feeds_;
};

}  // namespace homeday::runner
