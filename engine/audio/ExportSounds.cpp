// homeday_sounds FOLDER: writes every synthesised clip as FOLDER/<name>.wav.

#include <exception>
#include <filesystem>
#include <iostream>

#include "engine/audio/ClipSynth.hpp"
#include "engine/audio/WavFile.hpp"

// Takes exactly one argument, else returns 2 with a usage line. Existing folders are accepted, and
// each clip is synthesised and written before its path is printed. The first exception ends the
// run with 1, leaving files already written in place.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: homeday_sounds FOLDER\n";
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const std::string& name : engine::SynthesizedClipNames()) {
      engine::WriteWavFile(folder / (name + ".wav"), *engine::SynthesizeClip(name));
      std::cout << (folder / (name + ".wav")).string() << "\n";
    }
  } catch (const std::exception& e) {
    std::cerr << "homeday_sounds: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
