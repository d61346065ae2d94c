/*
 * On every enable, poses the listed figures first and hides the absent ones last.
 */
#include "game/family/LevelStaging.hpp"

#include "engine/core/Reflect.hpp"
#include "game/family/FamilyScene.hpp"

void LevelStaging::reflect(engine::Visitor& v) {
  v.field("Figures", Figures);
  v.field("Spots", Spots);
  v.field("States", States);
  v.field("Absent", Absent);
}

void LevelStaging::OnEnable() {
  // Spots needs an entry for each figure, while States may be shorter.
  for (int i = 0; i < Figures.Length(); ++i) {
    engine::GameObject& figure = *Figures[i];
    family::PlaceAt(figure, *Spots[i]);
    if (i < States.Length() && !States[i].empty()) family::PlayState(figure, States[i]);
  }
  for (int i = 0; i < Absent.Length(); ++i) family::Hide(Absent[i]);
}
