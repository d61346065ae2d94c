#pragma once
// The player's car in the family levels. It reacts to the zones it drives
// into: the boarding zone at the school ("CarEnter": after 2 s the car is
// frozen and the children walk to it, once per level), the route markers
// ("target": gone a second after the car touches them) and the parking bays
// ("Parking": the meter fills over 2 s of stay, and a full meter applies what
// the level does after that parking — get out, drop the children at school,
// or complete the level). While the car is shown the level music is silent.

#include <span>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Car_Controller : public engine::Behaviour {
  HOMEDAY_COMPONENT(Car_Controller)
 public:
  static engine::Ref<Car_Controller> instance;
  static bool TaskCompleted;
  // A parking has just completed and its outcome holds the bay; stays set
  // after a level's last parking.
  static bool isParked;

  engine::Ref<engine::Image> ParkingSlider;  // the meter; its parent is the meter's frame
  engine::Ref<engine::Text> NextObjective;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void Wrong_Text();

  int parkedCount() const { return parkedcount; }

 private:
  // What a completed parking does in a level, by level index and count.
  struct Outcome {
    int level;
    int count;
    void (Car_Controller::*apply)();
    bool staysParked;
  };
  static std::span<const Outcome> Outcomes();

  engine::Sequence Level_Completed();

  void BoardingStep();
  void ParkingStep();
  void Parked();
  void ShowMeter(bool on);
  void GetOut(const char* at);
  void LeaveInPlace();
  void MusicWhileDriving(bool driving);

  void ParkedAtPark();
  void ParkedAtHome();
  void ParkedAtHospital();
  void DroppedAtSchool();
  void PickedUpAtSchool();
  void BackFromSchool();
  void FirstTestBay();
  void SecondTestBay();

  float waitngtime = 0;
  bool isWrong = false;  // flipped with the wrong-way warning; nothing reads it yet
  int parkedcount = 0;
};
