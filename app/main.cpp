/*
 * Passes the command line to RunApp, whose result becomes the exit status.
 */
#include "app/App.hpp"

int main(int argc, char** argv) {
  return homeday::RunApp(argc, argv);
}
