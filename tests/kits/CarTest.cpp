// The drivable car: throttle, top speed, steering, brakes and the enable
// switch, the frozen (kinematic) car, and the runner's StepToward.

#include <cmath>

#include "KitFixture.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "kits/car/CarChaseCamera.hpp"
#include "kits/car/CarWheel.hpp"
#include "kits/car/VehicleController.hpp"

namespace kits::testing {
namespace {

using engine::InputInjector;
using engine::KeyCode;

class CarTest : public KitTest {
 protected:
  CarTest() {
    ground(0);
    car = &box("Car", {0, 0.6f, 0}, {1.8f, 1.2f, 4}, 0);
    body = car->AddComponent<engine::Rigidbody>();
    body->mass = 1000;
    body->constraints = engine::RigidbodyConstraints::FreezeRotationX |
                        engine::RigidbodyConstraints::FreezeRotationZ;
    drive = car->AddComponent<VehicleController>();
    frames(10);  // settle on the ground
  }
  void press(KeyCode key) { InputInjector::KeyDown(key); }
  void lift(KeyCode key) { InputInjector::KeyUp(key); }
  void speedUp(float s) {
    press(KeyCode::W);
    seconds(s);
    lift(KeyCode::W);
  }

  GameObject* car;
  engine::Rigidbody* body;
  VehicleController* drive;
};

TEST_F(CarTest, AcceleratesUpToMaxSpeedAndNoFurther) {
  press(KeyCode::W);
  seconds(1);
  // The pedal as the key is held: full throttle at once.
  EXPECT_NEAR(drive->speed(), drive->acceleration, 0.15f);
  EXPECT_NEAR(car->transform().position().x, 0, 1e-3f) << "straight ahead";
  float fastest = 0;
  for (int i = 0; i < 300; ++i) {
    frames(1);
    fastest = std::max(fastest, drive->speed());
  }
  EXPECT_LE(fastest, drive->maxSpeed + 1e-3f);
  EXPECT_NEAR(drive->speed(), drive->maxSpeed, 0.05f);
  EXPECT_NEAR(engine::Magnitude(body->velocity), drive->maxSpeed, 0.05f) << "no sideways slide";
}

TEST_F(CarTest, SteersTheWayTheWheelsPoint) {
  struct Case {
    KeyCode key;
    float side;  // +1 right (+x), -1 left
  };
  for (const Case c : {Case{KeyCode::D, 1}, Case{KeyCode::A, -1}}) {
    car->transform().SetPositionAndRotation({0, 0.6f, 0}, engine::IdentityQuat());
    drive->Stop();
    // The car needs speed before it steers, as it does not turn at a stand.
    speedUp(1.5f);
    press(c.key);
    press(KeyCode::W);
    seconds(1);
    lift(KeyCode::W);
    lift(c.key);
    const Vec3 heading = car->transform().forward();
    // Multiplying by the side folds both cases into one check: a left turn with heading.x = -0.5
    // and side -1 gives 0.5. The bound of 0.3 is a turn of about 17 degrees.
    EXPECT_GT(heading.x * c.side, 0.3f) << "turned towards the steering side";
    EXPECT_GT(car->transform().position().x * c.side, 0.5f);
    EXPECT_NEAR(heading.y, 0, 1e-3f) << "stays upright";
    // Going straight: the turn stops with the steering.
    seconds(0.5f);
    // Taken half a second after the keys went up, so the steering has had time to return; the next
    // half second may then change the heading by roughly half a degree at most.
    const Vec3 after = car->transform().forward();
    frames(30);
    EXPECT_NEAR(glm::distance(car->transform().forward(), after), 0, 0.01f);
    seconds(4);  // rolls to a stand
  }
}

TEST_F(CarTest, DoesNotTurnStandingStill) {
  press(KeyCode::D);
  seconds(1);
  EXPECT_NEAR(glm::distance(car->transform().forward(), Vec3(0, 0, 1)), 0, 1e-3f);
}

TEST_F(CarTest, StopsAndStays) {
  struct Case {
    const char* what;
    KeyCode key;  // held after the speed-up; None for no key
    bool control;
    float within;  // seconds to a stand from about 9 m/s
  };
  const Case cases[] = {
      {"handbrake", KeyCode::Space, true, 0.8f},
      {"nobody drives", KeyCode::None, false, 0.8f},
      {"foot brake", KeyCode::S, true, 1.2f},
  };
  for (const Case& c : cases) {
    car->transform().SetPositionAndRotation({0, 0.6f, 0}, engine::IdentityQuat());
    drive->Stop();
    drive->canControl = true;
    speedUp(2.5f);
    ASSERT_GT(drive->speed(), 8) << c.what;
    drive->canControl = c.control;
    if (c.key != KeyCode::None) press(c.key);
    int frame = 0;
    for (; drive->speed() > 0.05f && frame < 600; ++frame) frames(1);
    EXPECT_LE(frame / 60.f, c.within) << c.what;
    if (c.key == KeyCode::S) {
      seconds(1);
      EXPECT_LT(drive->speed(), -1) << "holding the brake at a stand reverses";
      EXPECT_GE(drive->speed(), -drive->maxReverseSpeed - 1e-3f);
    } else {
      const Vec3 stood = car->transform().position();
      seconds(1);
      EXPECT_NEAR(glm::distance(car->transform().position(), stood), 0, 0.01f) << c.what;
    }
    if (c.key != KeyCode::None) lift(c.key);
    frames(1);
  }
}

TEST_F(CarTest, FrozenCarIsNotDriven) {
  body->isKinematic = true;
  press(KeyCode::W);
  seconds(1);
  EXPECT_NEAR(car->transform().position().z, 0, 1e-3f);
}

TEST_F(CarTest, StepTowardDrivesToTheTargetAndStops) {
  const Vec3 target{15, 0.6f, 30};
  int frame = 0;
  // StepToward is asked again before every frame, and its true result ends the loop. The target is
  // about 33.5 m away and some 27 degrees off the starting heading, so the car has to steer as
  // well; 1800 frames allow 30 s.
  while (!drive->StepToward(target) && frame < 60 * 30) {
    frames(1);
    ++frame;
  }
  ASSERT_LT(frame, 60 * 30) << "never arrived";
  Vec3 to = target - car->transform().position();
  to.y = 0;
  EXPECT_LE(engine::Magnitude(to), drive->arriveDistance);
  // Calls go on for 2 s after arrival because the car may still be rolling when it is reported as
  // arrived; hence the extra 1.5 m allowed below.
  for (int i = 0; i < 120; ++i) {
    drive->StepToward(target);
    frames(1);
  }
  EXPECT_NEAR(drive->speed(), 0, 0.05f) << "held on the handbrake";
  to = target - car->transform().position();
  to.y = 0;
  EXPECT_LE(engine::Magnitude(to), drive->arriveDistance + 1.5f) << "stopped near the target";
}

// At speed the same steering input turns the car through a wider circle:
// the wheels' widest angle narrows as the car goes faster.
TEST_F(CarTest, SteeringNarrowsWithSpeed) {
  EXPECT_FLOAT_EQ(drive->steerLimit(0), drive->maxSteerAngle);
  EXPECT_FLOAT_EQ(drive->steerLimit(drive->maxSpeed), drive->steerAngleAtMaxSpeed);
  EXPECT_FLOAT_EQ(drive->steerLimit(-drive->maxSpeed), drive->steerAngleAtMaxSpeed);
  drive->rollingDeceleration = 0;  // the turns are measured coasting
  float radius[2];
  const float runUp[2] = {0.8f, 2.5f};  // seconds of full throttle: about 3 m/s and top speed
  for (int i = 0; i < 2; ++i) {
    car->transform().SetPositionAndRotation({0, 0.6f, 0}, engine::IdentityQuat());
    drive->Stop();
    speedUp(runUp[i]);
    press(KeyCode::D);
    seconds(0.5f);  // to full lock, coasting
    const float yaw0 = car->transform().eulerAngles().y, v0 = drive->speed();
    frames(15);
    const float turned =
        engine::DeltaAngle(yaw0, car->transform().eulerAngles().y) * engine::kDeg2Rad;
    radius[i] = (v0 + drive->speed()) / 2 * 0.25f / turned;
    EXPECT_NEAR(drive->steerAngle(), drive->steerLimit(drive->speed()), 1) << "full lock";
    lift(KeyCode::D);
    seconds(0.5f);
  }
  // The turning circle of a car: wheelBase / tan(angle).
  EXPECT_NEAR(radius[0], drive->wheelBase / std::tan(drive->steerLimit(3) * engine::kDeg2Rad), 1);
  EXPECT_GT(radius[1], radius[0] * 1.3f) << "wider at speed";
}

TEST_F(CarTest, FrontWheelsSteerAndAllWheelsRollWithTheCar) {
  GameObject& front = *GameObject::Create("WheelFL");
  GameObject& rear = *GameObject::Create("WheelRL");
  for (GameObject* w : {&front, &rear}) w->transform().SetParent(&car->transform(), false);
  auto* steering = front.AddComponent<CarWheel>();
  steering->car = drive;
  steering->steers = true;
  auto* rolling = rear.AddComponent<CarWheel>();
  rolling->car = drive;
  speedUp(2);
  const float speed = drive->speed();
  const float before = rolling->rollAngle();
  // The interval is short because only the difference between two angles is seen, not whole turns.
  // At about 9 m/s the car covers 0.9 m, and that length over the radius is the expected roll in
  // radians.
  frames(6);  // a tenth of a second
  const float rolled = engine::DeltaAngle(before, rolling->rollAngle());
  EXPECT_NEAR(rolled, speed * 0.1f / rolling->radius * engine::kRad2Deg, 8) << "rolls with the car";
  press(KeyCode::A);
  seconds(0.5f);
  // Rolling spins a wheel about its own x axis and leaves that axis where it is, so any z part
  // comes from steering. A left turn swings the right-hand end forwards, to +z; 0.1 is nearly 6
  // degrees.
  const Vec3 frontAxle = front.transform().localRotation() * Vec3(1, 0, 0);
  const Vec3 rearAxle = rear.transform().localRotation() * Vec3(1, 0, 0);
  EXPECT_GT(frontAxle.z, 0.1f) << "the front wheel turns left with the steering";
  EXPECT_NEAR(rearAxle.z, 0, 1e-4f) << "the rear wheel only rolls";
  lift(KeyCode::A);
}

// What a first-time player feels: a tap of gas moves the car a little and it
// stops; from top speed, letting go of the gas stops it within about its own
// length (4 m here), the brakes sooner; the top speed suits a small town.
TEST_F(CarTest, StopsWithinACarLengthOffTheGasAndSoonerOnTheBrakes) {
  EXPECT_GE(drive->maxSpeed, 7);
  EXPECT_LE(drive->maxSpeed, 11);
  struct Case {
    const char* what;
    KeyCode key;
    float within;  // metres from top speed to a stand
  };
  const Case cases[] = {
      {"gas let go", KeyCode::None, 4.5f},
      {"foot brake", KeyCode::S, 3.5f},
      {"handbrake", KeyCode::Space, 3},
  };
  for (const Case& c : cases) {
    car->transform().SetPositionAndRotation({0, 0.6f, 0}, engine::IdentityQuat());
    drive->Stop();
    speedUp(3);
    ASSERT_NEAR(drive->speed(), drive->maxSpeed, 0.05f) << c.what << ": at top speed within 3 s";
    const float from = car->transform().position().z;
    if (c.key != KeyCode::None) press(c.key);
    for (int frame = 0; drive->speed() > 0.05f && frame < 600; ++frame) frames(1);
    EXPECT_LE(car->transform().position().z - from, c.within) << c.what;
    if (c.key != KeyCode::None) lift(c.key);
    seconds(0.5f);
  }
  car->transform().SetPositionAndRotation({0, 0.6f, 0}, engine::IdentityQuat());
  drive->Stop();
  speedUp(0.5f);
  seconds(2);
  EXPECT_NEAR(drive->speed(), 0, 0.01f) << "a tap of gas: the car has stopped again";
  EXPECT_GT(car->transform().position().z, 0.2f);
  EXPECT_LT(car->transform().position().z, 1.5f) << "and moved a little, to edge into a bay";
}

// Held against a wall with the gas down, the car still answers the steering
// as its nose scrapes round, so the player turns away without reversing; and
// the brake pedal backs it off.
TEST_F(CarTest, TurnsAwayFromAWallItIsHeldAgainst) {
  box("Wall", {0, 1.5f, 8}, {20, 3, 0.4f});
  press(KeyCode::W);
  seconds(3);
  ASSERT_LT(car->transform().position().z, 6) << "stopped by the wall";
  ASSERT_NEAR(drive->speed(), 0, 0.5f);
  press(KeyCode::D);
  seconds(2);
  const float turned = car->transform().eulerAngles().y;
  EXPECT_GT(engine::DeltaAngle(0, turned), 20) << "scraped round towards the steering";
  seconds(1.5f);
  EXPECT_GT(car->transform().position().x, 0.5f) << "drives off along the wall";
  lift(KeyCode::D);
  lift(KeyCode::W);
  press(KeyCode::S);
  seconds(1.5f);
  EXPECT_LT(drive->speed(), -1) << "the brake pedal reverses away";
  lift(KeyCode::S);
}

// The chase camera is placed from the car every frame: it keeps up at any
// speed, trails the car's heading a little in a turn (never more than
// maxTrail) and so is always behind the car, never in front of it.
TEST_F(CarTest, ChaseCameraStaysBehindTheCarAndKeepsUp) {
  GameObject* camera = GameObject::Create("CarCamera");
  camera->SetActive(false);
  auto* chase = camera->AddComponent<CarChaseCamera>();
  chase->target = &car->transform();
  camera->SetActive(true);
  const auto behind = [&] {
    return car->transform().position() - car->transform().forward() * chase->distance +
           Vec3(0, chase->height, 0);
  };
  EXPECT_NEAR(glm::distance(camera->transform().position(), behind()), 0, 1e-3f)
      << "shown in place";
  speedUp(3);
  press(KeyCode::W);
  EXPECT_NEAR(glm::distance(camera->transform().position(), behind()), 0, 0.05f)
      << "keeps up at top speed";
  press(KeyCode::D);
  float widest = 0;
  for (int i = 0; i < 240; ++i) {  // four seconds of circling
    frames(1);
    const float yaw = std::atan2(car->transform().forward().x, car->transform().forward().z);
    const float trail = std::abs(engine::DeltaAngle(chase->heading(), yaw * engine::kRad2Deg));
    widest = std::max(widest, trail);
    Vec3 toCar = car->transform().position() - camera->transform().position();
    toCar.y = 0;
    ASSERT_GT(glm::dot(engine::Normalized(toCar), car->transform().forward()), 0.8f)
        << "behind the car, frame " << i;
  }
  EXPECT_GT(widest, 3) << "trails a little in the turn";
  EXPECT_LE(widest, chase->maxTrail + 1e-3f);
  lift(KeyCode::D);
  lift(KeyCode::W);
  seconds(2);
  EXPECT_NEAR(glm::distance(camera->transform().position(), behind()), 0, 0.05f)
      << "settled behind the car";
  const Vec3 look = camera->transform().forward();
  EXPECT_GT(glm::dot(look, engine::Normalized(car->transform().position() -
                                              camera->transform().position())),
            0.99f)
      << "looks at the car";
}

}  // namespace
}  // namespace kits::testing
