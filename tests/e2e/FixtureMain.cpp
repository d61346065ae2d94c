// `homeday` with the fixture components of the end-to-end tests.
#include "app/App.hpp"
#include "tests/e2e/FixtureComponents.hpp"

int main(int argc, char** argv) {
  return homeday::RunApp(argc, argv, homeday::fixture::RegisterFixtureComponents);
}
