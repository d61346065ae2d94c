#pragma once
// Tells subscribers when the app goes to the background or comes back to the
// foreground. The device profile's "app.foreground" (true / false) is the
// app's state; a change is reported at the next SDK dispatch point, delivered
// like every other ad event (worker thread unless main-thread events were
// asked for).

#include <functional>

namespace sdk::ads {

enum class AppState { Background = 0, Foreground = 1 };
// "Background" / "Foreground".
const char* AppStateName(AppState state);

class AppStateEventNotifier {
 public:
  using Handler = std::function<void(AppState)>;
  // Returns the id Unsubscribe takes.
  static int Subscribe(Handler handler);
  static void Unsubscribe(int id);
};

}  // namespace sdk::ads
